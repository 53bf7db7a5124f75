#include "platform/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>
#include <vector>

#include "platform/sliced_decode.h"

namespace zerrin {
namespace {

// GB18030 decoded by iconv alone, with the page's rule for damage: an invalid byte becomes
// U+FFFD and decoding goes on after it.
std::u16string IconvGb18030(std::string_view bytes) {
  const iconv_t cd = iconv_open("UTF-16LE", "GB18030");
  std::u16string out;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char16_t buffer[256];
    char* dst = reinterpret_cast<char*>(buffer);
    std::size_t dstLeft = sizeof buffer;
    const std::size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, (sizeof buffer - dstLeft) / 2);
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    out.push_back(u'\uFFFD');
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

// Where two decodings first differ, for a readable failure.
std::size_t FirstDifference(const std::u16string& a, const std::u16string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

TEST(CodePage, AnsiDecodingGivesWhatIconvGivesForEveryLeadAndTrailByte) {
  std::string bytes;
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      bytes += static_cast<char>(lead);
      bytes += static_cast<char>(trail);
      bytes += '\n';
    }
  }
  const std::u16string ours = DecodeText(bytes, CodePage::Ansi), iconvs = IconvGb18030(bytes);
  EXPECT_TRUE(ours == iconvs) << "first difference at unit " << FirstDifference(ours, iconvs);
}

TEST(CodePage, AnsiDecodingOfMixedAndDamagedTextGivesWhatIconvGives) {
  // ASCII, two-byte and four-byte codes (inside and outside the BMP) and damaged bytes, in runs
  // long enough to cross the decoder's buffers, and a text ending in each kind of piece.
  const std::vector<std::string> pieces = {
      "a",    "\n",  "\xD6\xD0", "\xBA\xBA", "\x81\x30\x86\x30", "\x95\x32\x82\x36",
      "\x80", "\xFF", "\x81\x20",  "\x81",      "\xA1\x7F",          "\x81\x30\x81"};
  std::mt19937 random(5);
  std::string text;
  for (int i = 0; i < 40'000; ++i) {
    // Mostly two-byte codes, as in a novel, so that long stretches take the table's path.
    const std::size_t k = random() % 4 != 0 ? 2 + random() % 2 : random() % pieces.size();
    text += pieces[k];
  }
  for (const std::string& last : pieces) {
    const std::string bytes = text + last;
    const std::u16string ours = DecodeText(bytes, CodePage::Ansi), iconvs = IconvGb18030(bytes);
    EXPECT_TRUE(ours == iconvs) << "ending in a piece of " << last.size()
                                << " bytes: first difference at unit " << FirstDifference(ours, iconvs);
  }
}

TEST(CodePage, GbkTextKeepsItsBytes) {
  // "中文" in GBK is D6 D0 CE C4; GB18030 must give the same bytes both ways.
  const std::string gbk = "\xD6\xD0\xCE\xC4";
  EXPECT_EQ(DecodeText(gbk, CodePage::Ansi), u"中文");
  EXPECT_EQ(EncodeText(u"中文", CodePage::Ansi), gbk);
}

TEST(CodePage, CharactersOutsideGbkSurviveTheAnsiPage) {
  const std::u16string text = u"x\U00020000y\U0001F600z€";
  bool lossy = true;
  const std::string bytes = EncodeText(text, CodePage::Ansi, &lossy);
  EXPECT_FALSE(lossy);
  EXPECT_EQ(DecodeText(bytes, CodePage::Ansi), text);
}

TEST(CodePage, InvalidBytesBecomeReplacementAndDecodingGoesOn) {
  EXPECT_EQ(DecodeText("a\x81\x20" "b", CodePage::Ansi), u"a\uFFFD b");
  EXPECT_EQ(DecodeText("\xD6", CodePage::Ansi), u"\uFFFD");  // truncated at the end
  EXPECT_EQ(DecodeText("ok\xFF", CodePage::Utf8), u"ok\uFFFD");
}

TEST(CodePage, Utf16BothOrdersAndOddLength) {
  const std::u16string text = u"A中\U0001F600";
  for (CodePage page : {CodePage::Utf16LE, CodePage::Utf16BE}) {
    const std::string bytes = EncodeText(text, page);
    EXPECT_EQ(DecodeText(bytes, page), text);
    EXPECT_EQ(DecodeText(bytes + "x", page), text);  // the odd last byte is dropped
  }
  EXPECT_EQ(EncodeText(u"A", CodePage::Utf16BE), std::string("\0A", 2));
}

TEST(CodePage, LoneSurrogateEncodesAsQuestionMark) {
  bool lossy = false;
  EXPECT_EQ(EncodeText(std::u16string(1, char16_t(0xD800)) + u"a", CodePage::Ansi, &lossy), "?a");
  EXPECT_TRUE(lossy);
}

TEST(CodePage, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("\xE4\xB8\xAD"));
  EXPECT_FALSE(IsValidUtf8("\xD6\xD0\xCE\xC4"));
  EXPECT_FALSE(IsValidUtf8("\xE4\xB8"));
}

TEST(CodePage, LoneSurrogatesAreReplacedAndPairsKept) {
  std::u16string text = u"a\U0001F600";
  text += char16_t(0xDC00);
  text += u"b";
  text += char16_t(0xD800);
  EXPECT_TRUE(ReplaceLoneSurrogates(text, u'?'));
  EXPECT_EQ(text, u"a\U0001F600?b?");
  EXPECT_FALSE(ReplaceLoneSurrogates(text, u'?'));
}

TEST(SlicedDecode, CutsNeverSplitACharacter) {
  // Each row: bytes, the range searched and the cut expected.
  const std::string han = "\xE6\xB1\x89";  // 汉 in UTF-8
  const std::string gbHan = "\xBA\xBA";      // 汉 in GB18030
  const std::string gbFour = "\x95\x32\x82\x36";  // U+20000 in GB18030
  struct Row {
    const char* name;
    std::string bytes;
    std::size_t pos, want, cut;
    CodePage page;
  } rows[] = {
      {"utf-8 at a lead byte", "ab" + han + han, 0, 5, 5, CodePage::Utf8},
      {"utf-8 inside a character", "ab" + han + han, 0, 4, 2, CodePage::Utf8},
      {"utf-8 after its last continuation", "ab" + han + han, 0, 3, 2, CodePage::Utf8},
      {"gb after a line break", "\n" + gbHan + gbHan + gbHan, 0, 4, 1, CodePage::Ansi},
      {"gb by the grammar", gbHan + gbHan + gbHan + gbHan, 0, 5, 4, CodePage::Ansi},
      {"gb four-byte codes", gbFour + gbFour + gbFour, 0, 6, 4, CodePage::Ansi},
      {"utf-16 on an even byte", "a\0b\0c\0d\0", 0, 5, 4, CodePage::Utf16LE},
  };
  for (const Row& r : rows) EXPECT_EQ(SliceCut(r.bytes, r.pos, r.want, r.page), r.cut) << r.name;
}

TEST(SlicedDecode, DamagedTextGivesWhatAWholeDecodeGives) {
  // Random bytes break the unit count the buffer is sized by, and they cross slice boundaries.
  std::mt19937 random(11);
  std::string bytes(3'000'000, '\0');
  for (char& b : bytes) b = static_cast<char>(0x81 + random() % 0x7E);
  for (std::size_t i = 0; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(random());
  for (CodePage page : {CodePage::Ansi, CodePage::Utf8}) {
    EXPECT_TRUE(DecodeWholeText(bytes, page) == DecodeText(bytes, page)) << static_cast<int>(page);
  }
  EXPECT_EQ(DecodeWholeText(std::string("\x00\xD8" "A\0", 4), CodePage::Utf16LE), u"\uFFFDA");
}

}  // namespace
}  // namespace zerrin
