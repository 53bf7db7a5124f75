// Names on disk are bytes: every byte string converts to the program's string and back unchanged.

#include "platform/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

TEST(PathBytes, ValidUtf8IsTextAndEveryOtherByteAnEscape) {
  const struct {
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {"书/0001_第一章.xml", u"书/0001_第一章.xml"},
      {"\xF0\x9F\x93\x96.txt", u"\U0001F4D6.txt"},  // outside the BMP: a surrogate pair
      {"bad\xff\xfe.txt", u"bad\xDCFF\xDCFE.txt"},
      {"\xb5\xda\xd2\xbb", u"\xDCB5\xDCDA\x04BB"},  // GBK 第一: its second half happens to be UTF-8
      {"cut\xe4\xb8", u"cut\xDCE4\xDCB8"},
      {"\xe4\xb8\xe4\xb8\x80", u"\xDCE4\xDCB8\x4E00"},  // a cut sequence, then a whole one
      {"\xc0\xaf", u"\xDCC0\xDCAF"},                     // overlong "/": never a separator
      {"\xed\xb2\x80", u"\xDCED\xDCB2\xDC80"},           // an encoded surrogate
      {"\xf4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},  // beyond U+10FFFF
      {"\x80", u"\xDC80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(PathFromBytes(c.bytes), c.expected);
    EXPECT_EQ(PathToBytes(c.expected), c.bytes);
  }
  // A lone surrogate that no name on disk gives is written as U+FFFD.
  EXPECT_EQ(PathToBytes(u"a\xD800" u"b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(ReadableName(u"bad\xDCFF.txt"), u"bad\uFFFD.txt");
}

TEST(PathBytes, RandomBytesRoundTripAndNamesOnDiskListBack) {
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes(random() % 12, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    ASSERT_EQ(PathToBytes(PathFromBytes(bytes)), bytes);
  }
  test::TempFolder folder("zerrin_path");
  const std::string name = "x\xff\xc3\x28\xe2\x82";
  ASSERT_TRUE(WriteFileAtomic(FromPath(folder.path() / name), "content"));
  const std::vector<FolderEntry> entries = ListFolderSorted(folder.folder());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(ReadFileBytes(folder.folder() + entries[0].name), "content");
  EXPECT_EQ(ToPath(entries[0].name).string(), name);
}

TEST(PathParts, JoinParentNameAndExtension) {
  EXPECT_EQ(JoinPath(u"/lib/书", u"0001_一.xml"), u"/lib/书/0001_一.xml");
  EXPECT_EQ(JoinPath(u"/lib/书//", u"a"), u"/lib/书/a");
  EXPECT_EQ(JoinPath(u"/", u"a"), u"/a");
  EXPECT_EQ(JoinPath(u"", u"a"), u"a");
  // A folder is named by its path with one "/" at the end.
  EXPECT_EQ(FolderPath(u"/lib/书"), u"/lib/书/");
  EXPECT_EQ(FolderPath(u"/lib/书//"), u"/lib/书/");
  EXPECT_EQ(FolderPath(u"/"), u"/");
  EXPECT_EQ(FolderPath(u""), u"/");
  EXPECT_EQ(WithoutTrailingSeparator(u"/lib//"), u"/lib");
  EXPECT_EQ(WithoutTrailingSeparator(u"/"), u"/");
  const struct {
    std::u16string path, parent, name, extension;
  } cases[] = {
      {u"/lib/书/0001_一.xml", u"/lib/书", u"0001_一.xml", u".xml"},
      {u"/a", u"/", u"a", u""},
      {u"name.tar.gz", u"", u"name.tar.gz", u".gz"},
      {u"dir.d/file", u"dir.d", u"file", u""},
      {u"/p/.update-abc", u"/p", u".update-abc", u""},
      {u"bad\xDCFF.txt", u"", u"bad\xDCFF.txt", u".txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParentPath(c.path), c.parent) << WideToUtf8(c.path);
    EXPECT_EQ(PathName(c.path), c.name) << WideToUtf8(c.path);
    EXPECT_EQ(PathExtension(c.path), c.extension) << WideToUtf8(c.path);
  }
}

}  // namespace
}  // namespace zerrin
