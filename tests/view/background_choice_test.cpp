// The page background in and out of wide mode: the wide set's picture of the same design.

#include "view/core/page/background_choice.h"

#include <gtest/gtest.h>

namespace zerrin {
namespace {

// The index picks a listed picture from the default set. In wide mode the same file name is taken
// from the wide folder instead, so index 1 gives 宽屏/02.png. An index outside the list, including
// -1, and an empty list each give an empty path.
TEST(BackgroundChoiceTest, WideModeTakesTheSameDesignFromTheWideSet) {
  const std::vector<std::u16string> listed = {u"/p/control/IMG/背景/默认/01.jpg", u"/p/control/IMG/背景/默认/02.png"};
  struct Row {
    bool wide;
    int index;
    std::u16string picture;
  };
  const Row rows[] = {
      {false, 0, u"/p/control/IMG/背景/默认/01.jpg"}, {false, 1, u"/p/control/IMG/背景/默认/02.png"},
      {true, 0, u"/p/control/IMG/背景/宽屏/01.jpg"},  {true, 1, u"/p/control/IMG/背景/宽屏/02.png"},
      {false, 2, u""}, {true, 2, u""}, {true, -1, u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "wide " << row.wide << " index " << row.index);
    EXPECT_EQ(BackgroundPicture(u"/p/", row.wide, row.index, listed), row.picture);
  }
  EXPECT_EQ(BackgroundPicture(u"/p/", true, 0, {}), u"");
  // The folder is the program folder plus control/IMG/背景 and the set's name, with a trailing
  // slash.
  EXPECT_EQ(BackgroundFolder(u"/p/", false), u"/p/control/IMG/背景/默认/");
  EXPECT_EQ(BackgroundFolder(u"/p/", true), u"/p/control/IMG/背景/宽屏/");
}

}  // namespace
}  // namespace zerrin
