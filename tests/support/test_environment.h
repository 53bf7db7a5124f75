#pragma once
// A complete Environment for a test: a fresh temporary program folder and a fake of every
// service, owned here and reachable for setting faults and reading records. Files are real
// (under the temporary folder) but can fail on demand through files().
//
// Lives on the test's thread; env() stays valid as long as this object.

#include "platform/environment.h"
#include "platform/message_box.h"
#include "support/fake_clipboard.h"
#include "support/fake_clock.h"
#include "support/fake_http_client.h"
#include "support/fake_speech_engine.h"
#include "support/faulty_file_system.h"
#include "support/recording_desktop_shell.h"
#include "support/temp_folder.h"

namespace zerrin::test {

class TestEnvironment final {
 public:
  explicit TestEnvironment(std::string_view label = "zerrin_env")
      : folder_(label), env_{files_, clock_, clipboard_, shell_, http_, speech_, messages_, folder_.folder()} {}
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  Environment& env() { return env_; }
  const std::u16string& programFolder() const { return folder_.folder(); }
  const TempFolder& folder() const { return folder_; }

  FaultyFileSystem& files() { return files_; }
  FakeClock& clock() { return clock_; }
  FakeClipboard& clipboard() { return clipboard_; }
  RecordingDesktopShell& shell() { return shell_; }
  FakeHttpClient& http() { return http_; }
  FakeSpeechEngine& speech() { return speech_; }
  RecordingMessageBox& messages() { return messages_; }

 private:
  TempFolder folder_;
  FaultyFileSystem files_;
  FakeClock clock_;
  FakeClipboard clipboard_;
  RecordingDesktopShell shell_;
  FakeHttpClient http_;
  FakeSpeechEngine speech_;
  RecordingMessageBox messages_;
  Environment env_;
};

}  // namespace zerrin::test
