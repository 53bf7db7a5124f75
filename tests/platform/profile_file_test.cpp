/*
 * Tests ProfileFile and the free ReadProfile/WriteProfile functions on an ini file. A missing key
 * or file reads as the default, and editing one key keeps every other line. Integer values read
 * their leading digits, and UTF-16LE with or without a byte order mark and UTF-8 are all read. A
 * damaged file is never written over. The helpers write and read UTF-16LE with an FF FE mark at
 * the start.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

class ProfileFileTest : public ::testing::Test {
 protected:
  void WriteUtf16(std::u16string_view text) {
    // Puts the FF FE mark in front of the UTF-16LE bytes.
    ASSERT_TRUE(WriteFileAtomic(path_, "\xFF\xFE" + EncodeText(text, CodePage::Utf16LE)));
  }
  std::u16string ReadUtf16() {
    const std::string bytes = *ReadFileBytes(path_);
    // EXPECT instead of ASSERT, so the text is still decoded and compared when the mark is
    // missing.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    return DecodeText(std::string_view(bytes).substr(2), CodePage::Utf16LE);
  }
  test::TempFolder dir_{"zerrin_ini"};
  const std::u16string path_ = dir_.File(u"preSet.ini");
};

TEST_F(ProfileFileTest, MissingFileReadsDefaults) {
  ProfileFile f(path_);
  EXPECT_FALSE(f.exists());
  EXPECT_EQ(f.GetString(u"FontName", u"FontName", u"0"), u"0");
  EXPECT_EQ(f.GetInt(u"Size", u"TextSize", 30), 30);
}

TEST_F(ProfileFileTest, WritingOneKeyKeepsEveryOtherLine) {
  // The fixture holds a comment line, a key with spaces around '=', and a blank line between the
  // sections.
  WriteUtf16(u"; user comment\r\n[Voice]\r\nnVoice=2\r\nmine = kept\r\n\r\n[Other]\r\nx=1\r\n");
  ASSERT_TRUE(WriteProfileString(path_, u"voice", u"NVOICE", u"3"));   // case-insensitive match
  ASSERT_TRUE(WriteProfileString(path_, u"Voice", u"bMouseV", u"1"));  // new key in the section
  ASSERT_TRUE(WriteProfileString(path_, u"新", u"键", u"值"));          // new section at the end
  // nVoice keeps its spelling and gets the new value, bMouseV goes after the last key of [Voice]
  // and before the blank line, and [新] is appended after the last line.
  EXPECT_EQ(ReadUtf16(),
            u"; user comment\r\n[Voice]\r\nnVoice=3\r\nmine = kept\r\nbMouseV=1\r\n\r\n[Other]\r\nx=1\r\n[新]\r\n键=值\r\n");
  // The key written as "mine = kept" reads as "kept", with the spaces around key and value
  // dropped.
  EXPECT_EQ(ReadProfileString(path_, u"Voice", u"mine", u""), u"kept");
}

TEST_F(ProfileFileTest, IntegersReadLeadingDigits) {
  // Expected results: "12px" gives 12, "abc" and an empty value give 0 and not the default, "-1"
  // gives -1, and only a missing key gives the default 9.
  WriteUtf16(u"[S]\r\na=12px\r\nb=abc\r\nc=-1\r\nd=\r\n");
  ProfileFile f(path_);
  EXPECT_EQ(f.GetInt(u"S", u"a", 9), 12);
  EXPECT_EQ(f.GetInt(u"S", u"b", 9), 0);
  EXPECT_EQ(f.GetInt(u"S", u"c", 9), -1);
  EXPECT_EQ(f.GetInt(u"S", u"d", 9), 0);
  EXPECT_EQ(f.GetInt(u"S", u"missing", 9), 9);
}

TEST_F(ProfileFileTest, Utf16RoundTripOfChineseAndSupplementaryText) {
  // U+20000 is a surrogate pair in UTF-16, so the round trip covers text outside the BMP.
  const std::u16string value = u"默认 \U00020000 楷体";
  ASSERT_TRUE(WriteProfileString(path_, u"FontName", u"FontName", value));
  EXPECT_EQ(ReadProfileString(path_, u"FontName", u"FontName", u""), value);
}

TEST_F(ProfileFileTest, ReadsAFileWithoutByteOrderMarkAsUtf8) {
  // The file has no mark and uses bare LF line ends, and it is read as UTF-8.
  ASSERT_TRUE(WriteFileAtomic(path_, "[Line]\ncurLine=7\n"));
  EXPECT_EQ(ReadProfileInt(path_, u"Line", u"curLine", 0), 7);
}

TEST_F(ProfileFileTest, Utf16WithoutItsMarkIsReadAndADamagedFileIsNeverSavedOver) {
  // The UTF-16LE text is written without its mark and is still recognized; it is not marked
  // damaged.
  ASSERT_TRUE(WriteFileAtomic(path_, EncodeText(u"[Size]\r\nTextSize=34\r\n[书]\r\n名=甲\r\n", CodePage::Utf16LE)));
  const ProfileFile lostMark(path_);
  EXPECT_FALSE(lostMark.damaged());
  EXPECT_EQ(lostMark.GetInt(u"Size", u"TextSize", 0), 34);
  EXPECT_EQ(lostMark.GetString(u"书", u"名", u""), u"甲");

  // These binary bytes make the file damaged: reads fall back to defaults, Save and
  // WriteProfileString both fail, and the bytes on disk stay as they were.
  const std::string garbage("\x89PNG\r\n\x1a\n\0\0", 10);
  ASSERT_TRUE(WriteFileAtomic(path_, garbage));
  ProfileFile damaged(path_);
  EXPECT_TRUE(damaged.damaged());
  EXPECT_EQ(damaged.GetInt(u"Size", u"TextSize", 30), 30);
  damaged.Set(u"Size", u"TextSize", u"40");
  EXPECT_FALSE(damaged.Save());
  EXPECT_FALSE(WriteProfileString(path_, u"Size", u"TextSize", u"40"));
  EXPECT_EQ(ReadFileBytes(path_), garbage);
}

}  // namespace
}  // namespace zerrin
