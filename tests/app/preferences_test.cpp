/*
 * Tests the preferences dialog's model. OpenPreferences fills a PreferencesForm from Settings and
 * ProcessValues. ApplyPreferences copies the form back and writes the face names to the ini file
 * at IniPath. ChangeLockPassword checks a new lock password and stores it. Each test gets a fresh
 * program folder from ProgramFolderTest, so the ini file starts absent and anything read from it
 * was written by the call under test.
 */
#include "app/preferences.h"

#include <gtest/gtest.h>

#include "app/password_store.h"
#include "document/scramble.h"
#include "platform/profile_file.h"
#include "program_folder.h"

namespace zerrin {
namespace {

class PreferencesTest : public testing::ProgramFolderTest {
 protected:
  Settings settings_;
  ProcessValues values_;
};

TEST_F(PreferencesTest, ChoosingTheDefaultFaceWritesItAndHoldsItEmpty) {
  settings_.text.face = u"楷体";
  PreferencesForm form = OpenPreferences(settings_, values_, settings_.text.face);
  EXPECT_EQ(form.face, u"楷体");
  form.face = u"默认";
  form.codeFace = u"Monaco";
  form.textSize = 36;
  form.codeSize = 20;
  form.displayName = u"";
  // Choosing 默认 has two effects: settings_.text.face becomes empty, while the ini file receives
  // the literal 默认. The code face and both sizes go straight into settings_.
  ApplyPreferences(form, settings_, values_, IniPath());

  EXPECT_EQ(settings_.text.face, u"");
  EXPECT_EQ(settings_.text.codeFace, u"Monaco");
  EXPECT_EQ(settings_.text.textSize, 36);
  EXPECT_EQ(settings_.text.codeSize, 20);
  EXPECT_EQ(values_.DisplayName, u"");
  const ProfileFile file(IniPath());
  EXPECT_EQ(file.Get(u"FontName", u"FontName"), u"默认");
  EXPECT_EQ(file.Get(u"FontName", u"CodeFontName"), u"Monaco");
  EXPECT_FALSE(file.Get(u"Size", u"TextSize"));  // sizes are written at shut-down only

  // The next start reads "默认" and holds it empty as well.
  Settings next;
  // Reading the written file into a fresh Settings shows that the stored 默认 maps back to the same
  // empty face.
  ReadViewSettings(file, next);
  EXPECT_EQ(next.text.face, u"");
}

TEST_F(PreferencesTest, AnEmptyFaceIsNeitherAppliedNorWritten) {
  settings_.text.face = u"宋体";
  // An empty third argument gives a form with no face. Applying it keeps 宋体, and because nothing
  // is written, the ini file is never created.
  PreferencesForm form = OpenPreferences(settings_, values_, u"");
  ApplyPreferences(form, settings_, values_, IniPath());
  EXPECT_EQ(settings_.text.face, u"宋体");
  EXPECT_FALSE(ProfileFile(IniPath()).exists());
}

TEST_F(PreferencesTest, PasswordChangeChecksInOrder) {
  struct Row {
    const char16_t* old;
    const char16_t* fresh;
    const char16_t* repeated;
    PasswordChange result;
    const char16_t* message;
  };
  // Each row has one fault. The first row has three faults at once, and its result shows which
  // check runs first.
  const Row rows[] = {
      // A wrong old password wins over every other fault.
      {u"123", u"", u"x", PasswordChange::WrongOldPassword, u"原密码输入错误"},
      {u"708391", u"", u"abc", PasswordChange::EmptyNewPassword, u"密码不能为空"},
      {u"708391", u"abc", u"", PasswordChange::EmptyNewPassword, u"密码不能为空"},
      {u"708391", u"abc", u"abd", PasswordChange::Mismatch, u"两次输入的新密码不一致！"},
  };
  for (const Row& row : rows) {
    // The trace is the row's index, for example 2 for the third row, so a failure names its row.
    SCOPED_TRACE(&row - rows);
    const PasswordChange outcome = ChangeLockPassword(values_, row.old, row.fresh, row.repeated, IniPath());
    EXPECT_EQ(outcome, row.result);
    EXPECT_EQ(PasswordChangeMessage(outcome), row.message);
    // A rejected change leaves the held password at the initial 708391 and writes no file.
    EXPECT_EQ(values_.LockPassword, u"708391");
    EXPECT_FALSE(ProfileFile(IniPath()).exists());
  }
}

TEST_F(PreferencesTest, ChangedPasswordIsStoredScrambledAtOnce) {
  // The unrelated TextSize key is checked at the end, to show that storing the password keeps the
  // rest of the file.
  WriteIni(u"[Size]\r\nTextSize=40\r\n");
  const PasswordChange outcome = ChangeLockPassword(values_, u"708391", u"新密码1", u"新密码1", IniPath());
  EXPECT_EQ(outcome, PasswordChange::Changed);
  EXPECT_EQ(PasswordChangeMessage(outcome), u"新密码已成功修改完毕");
  EXPECT_EQ(values_.LockPassword, u"新密码1");

  const ProfileFile file(IniPath());
  const auto stored = file.Get(u"Mima", u"Mima");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, StoredPassword(u"新密码1"));
  // The stored text must not contain the plain password. The test expects a non-negative result
  // from UnscrambleText and the plain text back.
  EXPECT_EQ(stored->find(u"新密码1"), std::u16string::npos);
  std::u16string back;
  EXPECT_GE(UnscrambleText(*stored, back), 0);
  EXPECT_EQ(back, u"新密码1");
  EXPECT_EQ(file.GetInt(u"Size", u"TextSize", 0), 40);

  // The old password is now the new one.
  EXPECT_EQ(ChangeLockPassword(values_, u"708391", u"a", u"a", IniPath()), PasswordChange::WrongOldPassword);
}

}  // namespace
}  // namespace zerrin
