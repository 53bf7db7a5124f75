/*
 * Tests the store that remembers, per book folder, the chapter file and scroll position last read.
 * It covers surviving a restart, parsing damaged files line by line, and keeping a place in memory
 * when the file cannot be written. Each test goes only through the class's public calls.
 */
#include "library/reading_places.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

TEST(ReadingPlaces, EachBookKeepsItsPlaceAndTheLastReadComesFirstAfterARestart) {
  test::TempFolder folder("zerrin_places");
  std::filesystem::create_directories(folder.path() / "control");
  // The control folder is made first because the places file is written inside it.
  const std::u16string path = ReadingPlaces::PathIn(folder.folder());
  {
    ReadingPlaces places(path);
    EXPECT_FALSE(places.Last());
    ASSERT_TRUE(places.Record({u"/lib/0001_水浒", u"/lib/0001_水浒/0003_第三章.xml", 0}));
    ASSERT_TRUE(places.Record({u"/lib/0002_三国", u"/lib/0002_三国/0001_桃园.xml", 120}));
    // Recording the same book again replaces its earlier place and makes it the most recent one,
    // so after the restart Last() gives 0004 at 900 rather than 0002_三国.
    ASSERT_TRUE(places.Record({u"/lib/0001_水浒", u"/lib/0001_水浒/0004_第四章.xml", 900}));
  }
  // A second object on the same path sees only what the first one wrote to disk.
  const ReadingPlaces again(path);
  EXPECT_EQ(again.Last(), (ReadingPlace{u"/lib/0001_水浒", u"/lib/0001_水浒/0004_第四章.xml", 900}));
  EXPECT_EQ(again.Of(u"/lib/0002_三国"), (ReadingPlace{u"/lib/0002_三国", u"/lib/0002_三国/0001_桃园.xml", 120}));
  EXPECT_FALSE(again.Of(u"/lib/0003_红楼"));
  // Nothing but the file is left behind by the atomic writes.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "control"),
                          std::filesystem::directory_iterator()), 1);
}

TEST(ReadingPlaces, DamagedFilesReadAsNoPlaceOrLoseOnlyTheirBadLines) {
  struct Row {
    const char* text;
    std::size_t kept;
  };
  // Cases: empty, non-text, an unknown header and a header with no lines keep nothing. A last line
  // without a line break still counts. Lines with a non-number, a negative number, a missing field
  // or an empty book or chapter are each dropped. An overflowing scroll drops only its own line.
  for (const Row& r : {Row{"", 0}, Row{"\xFF\xFE garbage", 0}, Row{"zerrin reading places 2\n0\ta\tb\n", 0},
                       Row{"zerrin reading places 1", 0}, Row{"zerrin reading places 1\n0\ta\tb", 1},
                       Row{"zerrin reading places 1\nx\ta\tb\n-5\ta\tb\n7\ta\n12\t\tb\n3\tbook\t\n", 0},
                       Row{"zerrin reading places 1\n99999999999999\ta\tb\n4\ta\tc\n", 1}}) {
    const std::vector<ReadingPlace> places = ReadingPlaces::Parse(r.text);
    EXPECT_EQ(places.size(), r.kept) << r.text;
  }
  const std::vector<ReadingPlace> places = {{u"/a", u"/a/1.xml", 3}, {u"/b 书", u"/b 书/第 2.xml", 0}};
  // Format followed by Parse gives back the same places, including spaces in names and a zero
  // scroll.
  EXPECT_EQ(ReadingPlaces::Parse(ReadingPlaces::Format(places)), places);
}

TEST(ReadingPlaces, AFileThatCannotBeWrittenKeepsThePlaceInMemory) {
  // The folder does not exist, so every write of this file fails.
  ReadingPlaces places(u"/nonexistent-folder-zerrin/control/readingPlace.txt");
  EXPECT_FALSE(places.Record({u"/a", u"/a/1.xml", 3}));
  // Record reports false for the failed write, yet the place is already kept in memory.
  EXPECT_EQ(places.Last()->scroll, 3);
  // Names that would break the line format are refused.
  EXPECT_FALSE(places.Record({u"/a\nb", u"/a/1.xml", 3}));
  EXPECT_EQ(places.Last()->book, u"/a");
}

}  // namespace
}  // namespace zerrin
