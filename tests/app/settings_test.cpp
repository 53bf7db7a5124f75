/*
 * Tests reading and writing the settings file. WriteViewSettings and WriteAppSettings emit their
 * keys through a SettingWriter callback in a fixed order. SaveViewSettings and SaveAppSettings put
 * those keys into the ini file, and ReadViewSettings fills a Settings from a ProfileFile. The
 * tests pin down the first-run file text, the defaults for absent keys, how numbers parse, which
 * keys are skipped on save, and that lines the program does not own survive a save.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/profile_file.h"
#include "platform/wide_string.h"
#include "program_folder.h"

namespace zerrin {
namespace {

using Key = std::pair<std::u16string, std::u16string>;

// Runs a write function with a writer that records each section and key and drops the value, so
// the key order can be compared on its own.
std::vector<Key> Recorded(const std::function<void(const SettingWriter&)>& write) {
  std::vector<Key> keys;
  write([&](std::u16string_view section, std::u16string_view key, std::u16string_view) {
    keys.emplace_back(section, key);
  });
  return keys;
}

class SettingsFileTest : public testing::ProgramFolderTest {
 protected:
  // Reads into a default Settings, so absent keys show the defaults the read applies.
  Settings ReadBack() const {
    Settings s;
    ReadViewSettings(ProfileFile(IniPath()), s);
    return s;
  }
};

TEST(SettingsOrder, ViewAndApplicationWriteTheirKeysInTheirOrder) {
  Settings s;
  s.text.face = u"楷体";
  s.text.codeFace = u"Monaco";
  // Both FontName keys appear in this list because the faces are not empty. An empty face would
  // leave its key out.
  const std::vector<Key> view = {
      {u"Voice", u"nVoice"},     {u"Frame", u"nFrame"},         {u"Fenshu", u"bDonghua"},   {u"Line", u"curLine"},
      {u"Line", u"bannerLine"},  {u"Huazhou", u"nHuazhou"},     {u"Voice", u"bMouseV"},     {u"BG", u"ALL"},
      {u"Biaozhu", u"nBiaozhu"}, {u"Mima", u"Mima"},            {u"OUTIMG", u"0"},          {u"Font", u"nFont"},
      {u"Size", u"CodeSize"},    {u"Size", u"TextSize"},        {u"Size", u"LineSpacing"}, {u"Kaitoubai", u"Kaitoubai"},
      {u"Kaitoubai", u"nKaitoubai"}, {u"Kouhao", u"bKouhao"},   {u"Parse", u"nParse"},
      {u"FontName", u"FontName"}, {u"FontName", u"CodeFontName"}, {u"Typeset", u"bTypeset"},
      {u"Voice", u"nRate"},      {u"Place", u"bKeep"},          {u"Window", u"TreeWidth"}};
  // The third argument becomes the Mima value. SaveViewSettings below shows the same thing with
  // SCRAMBLED.
  EXPECT_EQ(Recorded([&](const SettingWriter& put) { WriteViewSettings(s, u"x", put); }), view);
  const std::vector<Key> app = {{u"Version", u"Version"},      {u"Background", u"nPramBZ"},
                                {u"Background", u"bCodeBg"},   {u"Background", u"Index0"},
                                {u"Color", u"nPramLen"},       {u"Color", u"nPramWidth"},
                                {u"Color", u"nSelect"}};
  EXPECT_EQ(Recorded([&](const SettingWriter& put) { WriteAppSettings(s, put); }), app);
}

TEST_F(SettingsFileTest, FirstRunWritesEveryKeyButTheEmptyFaces) {
  Settings s;  // initial values: no file was read
  s.remarks.topic = u"唐诗";
  s.look.backgroundIndex = -1;  // clamped against the empty background list
  // Both faces are empty, so there is no [FontName] section. The expected text shows that a key
  // whose section already exists joins that section: bMouseV and nRate land under [Voice] after
  // nVoice, not in a new block.
  ASSERT_TRUE(SaveViewSettings(IniPath(), s, u"SCRAMBLED"));
  ASSERT_TRUE(SaveAppSettings(IniPath(), s));
  EXPECT_EQ(ReadIni(),
            u"[Voice]\r\nnVoice=-1\r\nbMouseV=1\r\nnRate=0\r\n"
            u"[Frame]\r\nnFrame=6\r\n"
            u"[Fenshu]\r\nbDonghua=0\r\n"
            u"[Line]\r\ncurLine=0\r\nbannerLine=0\r\n"
            u"[Huazhou]\r\nnHuazhou=0\r\n"
            u"[BG]\r\nALL=1\r\n"
            u"[Biaozhu]\r\nnBiaozhu=0\r\n"
            u"[Mima]\r\nMima=SCRAMBLED\r\n"
            u"[OUTIMG]\r\n0=\r\n"
            u"[Font]\r\nnFont=0\r\n"
            u"[Size]\r\nCodeSize=22\r\nTextSize=30\r\nLineSpacing=5\r\n"
            u"[Kaitoubai]\r\nKaitoubai=唐诗\r\nnKaitoubai=0\r\n"
            u"[Kouhao]\r\nbKouhao=0\r\n"
            u"[Parse]\r\nnParse=0\r\n"
            u"[Typeset]\r\nbTypeset=1\r\n"
            u"[Place]\r\nbKeep=1\r\n"
            u"[Window]\r\nTreeWidth=240\r\n"
            u"[Version]\r\nVersion=\r\n"
            u"[Background]\r\nnPramBZ=0\r\nbCodeBg=1\r\nIndex0=-1\r\n"
            u"[Color]\r\nnPramLen=6\r\nnPramWidth=5\r\nnSelect=3\r\n");
  // The second start reads the missing faces as "0".
  const Settings again = ReadBack();
  EXPECT_EQ(again.text.face, u"0");
  EXPECT_EQ(again.text.codeFace, u"0");
  // Version reads back empty because the file holds Version= with no value. A file without the key
  // reads "5", as the next test shows.
  EXPECT_EQ(again.version, u"");
  EXPECT_EQ(again.look.backgroundIndex, -1);
}

TEST_F(SettingsFileTest, MissingKeysOfAnExistingFileGetTheirReadDefaults) {
  // The file exists but has none of these keys. Preset fields are replaced by read defaults:
  // textSize 99 becomes 30, ruleLine 7 becomes 0, and typography false becomes true.
  WriteIni(u"[Other]\r\nx=1\r\n");
  Settings s;
  s.text.textSize = 99;
  s.look.ruleLine = 7;  // as the page decorations were created
  s.text.typography = false;
  ReadViewSettings(ProfileFile(IniPath()), s);
  EXPECT_TRUE(s.text.typography);
  EXPECT_EQ(s.version, u"5");
  EXPECT_EQ(s.text.face, u"0");
  EXPECT_EQ(s.text.codeFace, u"0");
  EXPECT_EQ(s.text.textSize, 30);
  EXPECT_EQ(s.text.codeSize, 22);
  EXPECT_EQ(s.look.ruleLine, 0);
  EXPECT_EQ(s.look.backgroundIndex, 0);
  EXPECT_EQ(s.voice.index, -1);  // none saved: the engine's Mandarin voice will be chosen
  EXPECT_TRUE(s.place.keep);
  EXPECT_EQ(s.lock.initialPassword, u"708391");

  WriteIni(u"[Mima]\r\nInitial=\r\n");  // an empty value keeps the built-in password too
  ReadViewSettings(ProfileFile(IniPath()), s);
  EXPECT_EQ(s.lock.initialPassword, u"708391");
}

TEST_F(SettingsFileTest, ReadRules) {
  struct Row {
    const char* text;  // the file's value
    int remarks;       // nKaitoubai as read
    int size;          // TextSize as read
  };
  // nKaitoubai keeps only the sign, so 5, 2 and 1 read as 1, 0 as 0, and -1 as -1. TextSize takes
  // the leading number, so 12px reads as 12. Text with no leading number, or an empty value, reads
  // as 0 for both.
  const Row rows[] = {
      {"5", 1, 5}, {"2", 1, 2}, {"1", 1, 1}, {"0", 0, 0}, {"-1", -1, -1}, {"12px", 1, 12}, {"abc", 0, 0}, {"", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::u16string v = W(row.text);
    WriteIni(u"[Kaitoubai]\r\nnKaitoubai=" + v + u"\r\n[Size]\r\nTextSize=" + v + u"\r\n");
    const Settings s = ReadBack();
    EXPECT_EQ(s.remarks.openingRemarks, row.remarks);
    EXPECT_EQ(s.text.textSize, row.size);
  }
}

TEST_F(SettingsFileTest, DefaultFaceIsHeldEmptyAndNotWrittenBack) {
  // Both 默认 and an empty value read as an empty face.
  WriteIni(u"[FontName]\r\nFontName=默认\r\nCodeFontName=\r\n");
  Settings s = ReadBack();
  EXPECT_EQ(s.text.face, u"");
  EXPECT_EQ(s.text.codeFace, u"");
  // Empty faces are skipped on save, so the 默认 already in the file stays there. Reading the file
  // again still gives an empty face.
  ASSERT_TRUE(SaveViewSettings(IniPath(), s, u""));
  // The empty faces are not written, so the file keeps what it held.
  EXPECT_EQ(ProfileFile(IniPath()).Get(u"FontName", u"FontName"), u"默认");
  EXPECT_EQ(ReadBack().text.face, u"");

  WriteIni(u"[FontName]\r\nFontName=楷体\r\n");
  EXPECT_EQ(ReadBack().text.face, u"楷体");
}

TEST_F(SettingsFileTest, RuleLineFrom2500UpKeepsTheStoredValue) {
  for (int line : {2499, 2500, 3000}) {
    SCOPED_TRACE(line);
    WriteIni(u"[Line]\r\ncurLine=12\r\n");
    Settings s;
    s.look.ruleLine = line;
    ASSERT_TRUE(SaveViewSettings(IniPath(), s, u""));
    // A rule line below 2500 is written. At 2500 and above, the save leaves the file's value of 12
    // in place.
    EXPECT_EQ(ReadBack().look.ruleLine, line < 2500 ? line : 12);
  }
}

TEST_F(SettingsFileTest, TypesettingSwitchIsReadWrittenAndReachesThePageGeometry) {
  // bTypeset is on for any non-zero number ("1" or "2"), and off for "0" or an empty value.
  // PageGeometryFrom carries the flag into the page geometry.
  const std::pair<const char*, bool> rows[] = {{"1", true}, {"0", false}, {"2", true}, {"", false}};
  for (const auto& [value, on] : rows) {
    SCOPED_TRACE(value);
    WriteIni(u"[Typeset]\r\nbTypeset=" + W(value) + u"\r\n");
    const Settings s = ReadBack();
    EXPECT_EQ(s.text.typography, on);
    EXPECT_EQ(PageGeometryFrom(s).typography, on);
  }
  Settings off;
  off.text.typography = false;
  ASSERT_TRUE(SaveViewSettings(IniPath(), off, u"M"));
  EXPECT_NE(ReadIni().find(u"[Typeset]\r\nbTypeset=0\r\n"), std::u16string::npos);
  EXPECT_FALSE(ReadBack().text.typography);
}

TEST_F(SettingsFileTest, ValuesRoundTripAndForeignLinesStay) {
  // The file includes a user comment, an unknown key Mine in a known section, a blank line and a
  // foreign [Extra] section. All of them must survive the save.
  WriteIni(u"; 用户的注释\r\n[Size]\r\nTextSize=30\r\nMine=自己的\r\n\r\n[Extra]\r\nk=v\r\n");
  Settings s = ReadBack();
  s.voice.index = 2;
  s.voice.rate = -4;
  s.text.textSize = 40;
  s.text.codeSize = 18;
  s.text.lineSpacing = 12;
  s.text.face = u"宋体";
  s.remarks.openingRemarks = -1;
  s.search.unitKind = 3;
  s.look.droppedPicture = u"/图片/背景 1.png";
  s.look.backgroundIndex = 4;
  s.version = u"5";
  ASSERT_TRUE(SaveViewSettings(IniPath(), s, u"M"));
  ASSERT_TRUE(SaveAppSettings(IniPath(), s));

  const Settings r = ReadBack();
  EXPECT_EQ(r.voice.index, 2);
  EXPECT_EQ(r.voice.rate, -4);
  EXPECT_EQ(r.text.textSize, 40);
  EXPECT_EQ(r.text.codeSize, 18);
  EXPECT_EQ(r.text.lineSpacing, 12);
  EXPECT_EQ(PageGeometryFrom(r).lineSpacing, 12);
  EXPECT_EQ(r.text.face, u"宋体");
  EXPECT_EQ(r.remarks.openingRemarks, -1);
  EXPECT_EQ(r.search.unitKind, 3);
  EXPECT_EQ(r.look.droppedPicture, u"/图片/背景 1.png");
  EXPECT_EQ(r.look.backgroundIndex, 4);
  const std::u16string text = ReadIni();
  // An rfind from position 0 checks the start of the file. TextSize is updated in place. CodeSize
  // and LineSpacing are added after Mine, inside [Size] and before the blank line. [Extra] follows
  // untouched.
  EXPECT_EQ(text.rfind(u"; 用户的注释\r\n[Size]\r\nTextSize=40\r\nMine=自己的\r\nCodeSize=18\r\nLineSpacing=12\r\n\r\n[Extra]\r\nk=v\r\n", 0), 0u)
      << WideToUtf8(text);
}

TEST_F(SettingsFileTest, UpdateServerIsReadAndNeverWrittenOver) {
  WriteIni(u"[Update]\r\nServer=updates.example.cn\r\nCaFile=/etc/zerrin/ca.pem\r\n");
  Settings s = ReadBack();
  EXPECT_EQ(s.update.server, u"updates.example.cn");
  EXPECT_EQ(s.update.caFile, u"/etc/zerrin/ca.pem");
  s.update.server.clear();  // what the program holds is not written back: the file is the user's
  ASSERT_TRUE(SaveViewSettings(IniPath(), s, u"M"));
  ASSERT_TRUE(SaveAppSettings(IniPath(), s));
  // The server read from the file is still there after both saves, even though the program cleared
  // its copy.
  EXPECT_EQ(ReadUpdateSettings(ProfileFile(IniPath())).server, u"updates.example.cn");
  // A missing file gives an empty server.
  EXPECT_EQ(ReadUpdateSettings(ProfileFile(IniPath() + u".missing")).server, u"");
}

}  // namespace
}  // namespace zerrin
