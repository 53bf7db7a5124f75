/*
 * Gives each test its own program folder. SetUp creates control/ inside a TempFolder, and IniPath
 * names control/preSet.ini there. WriteIni and ReadIni write and read that file as UTF-16LE text
 * behind an FF FE byte-order mark. ReadIni expects the mark and strips it.
 */
#pragma once
// A fresh program folder for one test: a temporary folder with "control/" in it, removed
// afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace zerrin::testing {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.path() / "control");
  }

  std::u16string Folder() const { return root_.folder(); }
  std::u16string IniPath() const { return Folder() + u"control/preSet.ini"; }

  void WriteIni(std::u16string_view text) const {
    ASSERT_TRUE(WriteFileAtomic(IniPath(), "\xFF\xFE" + EncodeText(text, CodePage::Utf16LE)));
  }
  std::u16string ReadIni() const {
    const auto bytes = ReadFileBytes(IniPath());
    // A missing file, or one shorter than the two-byte mark, reads as empty text.
    if (!bytes || bytes->size() < 2) return {};
    EXPECT_EQ(bytes->substr(0, 2), "\xFF\xFE");
    return DecodeText(std::string_view(*bytes).substr(2), CodePage::Utf16LE);
  }

  test::TempFolder root_{"zerrin_app"};
};

}  // namespace zerrin::testing
