// Reading TXT files: byte-order marks, UTF-8 without a mark, GB18030, damaged bytes.

#include "library/txt_decode.h"

#include <gtest/gtest.h>

#include "library_test_support.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

const std::u16string kSample = u"第一章 风雪\r\n林冲\U00020000夜奔。\n";

std::string WithMark(std::string_view mark, const std::string& bytes) { return std::string(mark) + bytes; }

TEST(TxtDecode, EveryEncodingGivesTheSameText) {
  struct Row {
    const char* name;
    std::string bytes;
    TxtEncoding encoding;
  } rows[] = {
      {"GBK/GB18030", EncodeText(kSample, CodePage::Ansi), TxtEncoding::Ansi},
      {"UTF-8 without mark", EncodeText(kSample, CodePage::Utf8), TxtEncoding::Utf8},
      {"UTF-8 with mark", WithMark("\xEF\xBB\xBF", EncodeText(kSample, CodePage::Utf8)), TxtEncoding::Utf8Bom},
      {"UTF-16LE", WithMark("\xFF\xFE", EncodeText(kSample, CodePage::Utf16LE)), TxtEncoding::Utf16LE},
      {"UTF-16BE", WithMark("\xFE\xFF", EncodeText(kSample, CodePage::Utf16BE)), TxtEncoding::Utf16BE},
  };
  for (const Row& r : rows) {
    const DecodedTxt d = DecodeTxtBytes(r.bytes);
    EXPECT_EQ(d.status, TxtReadStatus::Ok) << r.name;
    EXPECT_EQ(d.encoding, r.encoding) << r.name;
    EXPECT_EQ(d.text, kSample) << r.name;
  }
}

TEST(TxtDecode, TextsWithoutAMarkAreDetected) {
  bool lossy = true;
  const std::string big5 = EncodeText(test::TraditionalNovel(2, 1), CodePage::Big5, &lossy);
  ASSERT_FALSE(lossy);
  // A Hong Kong character that plain Big5 lacks: the text is read whole only as Big5-HKSCS.
  const std::u16string hk = test::TraditionalNovel(2, 1) + u"佢哋㗎啦。\n";
  const std::string hkscs = EncodeText(hk, CodePage::Big5Hkscs, &lossy);
  ASSERT_FALSE(lossy);
  ASSERT_FALSE(IsWellFormed(hkscs, CodePage::Big5));
  const std::u16string simplified = u"话说天下大势，分久必合，合久必分。周末七国分争，并入于秦。及秦灭之后，楚、汉分争，又并入于汉。\n";
  std::u16string gbkText;
  for (int i = 0; i < 4; ++i) gbkText += simplified;

  const struct {
    const char* name;
    std::string bytes;
    TxtEncoding encoding;
    std::u16string text;
  } rows[] = {
      {"Big5", big5, TxtEncoding::Big5, test::TraditionalNovel(2, 1)},
      {"Big5-HKSCS", hkscs, TxtEncoding::Big5Hkscs, hk},
      {"GBK", EncodeText(gbkText, CodePage::Ansi), TxtEncoding::Ansi, gbkText},
  };
  for (const auto& r : rows) {
    const DecodedTxt d = DecodeTxtBytes(r.bytes);
    EXPECT_EQ(d.encoding, r.encoding) << r.name;
    EXPECT_EQ(WideToUtf8(d.text), WideToUtf8(r.text)) << r.name;
  }
}

TEST(TxtDecode, MarksThatImportNothing) {
  EXPECT_EQ(DecodeTxtBytes("").status, TxtReadStatus::Empty);
  EXPECT_EQ(DecodeTxtBytes("\xEF\xBB").status, TxtReadStatus::BrokenUtf8Mark);
  EXPECT_EQ(DecodeTxtBytes("\xEF\xBB" "abc").status, TxtReadStatus::BrokenUtf8Mark);
  EXPECT_EQ(DecodeTxtBytes("\xFE\xFF").status, TxtReadStatus::EmptyBigEndian);
  // A mark with nothing after it is an empty text, not a failure, for the other encodings.
  const DecodedTxt le = DecodeTxtBytes("\xFF\xFE");
  EXPECT_EQ(le.status, TxtReadStatus::Ok);
  EXPECT_TRUE(le.text.empty());
  // A single byte has no mark: it is ANSI text.
  EXPECT_EQ(DecodeTxtBytes("A").text, u"A");
}

TEST(TxtDecode, DamagedBytesBecomeReplacementCharactersAndNothingIsLost) {
  // GBK with a lead byte that nothing valid follows, and a lead byte cut off at the end.
  const std::string gbk = EncodeText(u"前文", CodePage::Ansi) + "\x81!" + EncodeText(u"后文", CodePage::Ansi) + "\xD6";
  EXPECT_EQ(DecodeTxtBytes(gbk).text, u"前文\uFFFD!后文\uFFFD");
  // A UTF-8 mark followed by broken UTF-8.
  EXPECT_EQ(DecodeTxtBytes("\xEF\xBB\xBF" "a\xE4\xB8" "b\xFF").text, u"a\uFFFDb\uFFFD");
  // UTF-16: an odd byte count drops only the last byte; lone surrogates are replaced.
  EXPECT_EQ(DecodeTxtBytes(std::string("\xFF\xFE" "A\0B\0C", 7)).text, u"AB");
  EXPECT_EQ(DecodeTxtBytes(std::string("\xFE\xFF\xD8\x00\x00" "A\xDC\x00", 8)).text, u"\uFFFDA\uFFFD");
}

TEST(TxtDecode, LargeTextsDecodeAcrossSliceBoundariesUnchanged) {
  // Several megabytes, so the text is decoded in slices; the characters straddle every cut.
  std::u16string text;
  while (text.size() < 3'000'000) text += u"风雪山神庙\U00020000，林冲夜奔。abc\n";
  text += u"没有换行的结尾";
  // From memory and from a file read a slice at a time, with and without a mark; the pairs of
  // UTF-16 surrogates straddle cuts too.
  test::TestProgramFolder folder;
  const struct {
    std::string mark;
    CodePage page;
    TxtEncoding encoding;
  } rows[] = {
      {"", CodePage::Ansi, TxtEncoding::Ansi},
      {"", CodePage::Utf8, TxtEncoding::Utf8},
      {"\xEF\xBB\xBF", CodePage::Utf8, TxtEncoding::Utf8Bom},
      {"\xFF\xFE", CodePage::Utf16LE, TxtEncoding::Utf16LE},
      {"\xFE\xFF", CodePage::Utf16BE, TxtEncoding::Utf16BE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(TxtEncodingName(row.encoding));
    const std::string bytes = row.mark + EncodeText(text, row.page);
    ASSERT_TRUE(WriteFileAtomic(folder / u"large.txt", bytes));
    for (const DecodedTxt& d : {DecodeTxtBytes(bytes), ReadTxtFile(folder / u"large.txt")}) {
      ASSERT_EQ(d.status, TxtReadStatus::Ok);
      EXPECT_EQ(d.encoding, row.encoding);
      EXPECT_EQ(d.text.size(), text.size());
      EXPECT_TRUE(d.text == text);
    }
  }
  // Damage in a large file reads as it does from memory.
  std::string damaged = EncodeText(text, CodePage::Ansi);
  for (std::size_t i = 1000; i < damaged.size(); i += 700'001) damaged[i] = '\xFF';
  ASSERT_TRUE(WriteFileAtomic(folder / u"damaged.txt", damaged));
  const DecodedTxt fromFile = ReadTxtFile(folder / u"damaged.txt");
  EXPECT_TRUE(fromFile.text == DecodeTxtBytes(damaged).text);
  EXPECT_NE(fromFile.text.find(u'\uFFFD'), std::u16string::npos);
  // GB18030 text without a single byte below 0x30 (two- and four-byte codes only) is cut by its
  // sequence grammar instead.
  std::u16string han;
  while (han.size() < 2'000'000) han += u"汉¥𠀀";
  const DecodedTxt d = DecodeTxtBytes(EncodeText(han, CodePage::Ansi));
  EXPECT_TRUE(d.text == han);
}

TEST(TxtDecode, ReadingAFile) {
  test::TestProgramFolder folder;
  EXPECT_EQ(ReadTxtFile(folder / u"missing.txt").status, TxtReadStatus::Unreadable);
  EXPECT_EQ(ReadTxtFile(folder.path()).status, TxtReadStatus::Unreadable);  // a folder
  ASSERT_TRUE(WriteFileAtomic(folder / u"empty.txt", ""));
  EXPECT_EQ(ReadTxtFile(folder / u"empty.txt").status, TxtReadStatus::Empty);
  ASSERT_TRUE(WriteFileAtomic(folder / u"a.txt", EncodeText(kSample, CodePage::Utf8)));
  const DecodedTxt d = ReadTxtFile(folder / u"a.txt");
  EXPECT_EQ(d.status, TxtReadStatus::Ok);
  EXPECT_EQ(d.text, kSample);
}

}  // namespace
}  // namespace zerrin
