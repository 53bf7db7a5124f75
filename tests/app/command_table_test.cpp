/*
 * Tests that CommandTable runs commands by number and lists only the named entries, in insertion
 * order, as menu entries.
 */
#include "app/command_table.h"

#include <gtest/gtest.h>

namespace zerrin {
namespace {

TEST(CommandTable, DispatchesByNumberAndOffersNamedEntriesInOrder) {
  CommandTable table;
  std::vector<int> ran;
  table.Add({1, u"甲", "Ctrl+A", [&] { ran.push_back(1); }});
  table.Add({2, {}, "F2", [&] { ran.push_back(2); }});
  table.Add({3, u"丙", {}, [&] { ran.push_back(3); }});
  // Ignored numbers count as handled but run nothing.
  table.Ignore({7, 8});
  // Adding a number again replaces its entry in place.
  table.Add({1, u"甲乙", "Ctrl+B", [&] { ran.push_back(10); }});

  EXPECT_TRUE(table.Dispatch(1));
  EXPECT_TRUE(table.Dispatch(2));
  EXPECT_TRUE(table.Dispatch(7));   // accepted, nothing runs
  EXPECT_FALSE(table.Dispatch(9));  // nobody's number
  EXPECT_EQ(ran, (std::vector<int>{10, 2}));

  const auto menu = table.MenuEntries();
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0]->name, u"甲乙");
  EXPECT_EQ(menu[0]->keys, "Ctrl+B");
  EXPECT_EQ(menu[1]->id, 3);
  // All five entries are kept: three added and two ignored, with the re-added 1 in its original
  // slot.
  EXPECT_EQ(table.entries().size(), 5u);
}

}  // namespace
}  // namespace zerrin
