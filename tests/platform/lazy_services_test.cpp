// The services whose libraries live in modules opened on first use, when the module is not
// there (this test program's folder has none): every use fails as Unavailable, naming the file;
// nothing is written and nothing crashes. With the module beside the executable they work as
// the libraries do: the speak, update and publish command tests run through them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/lazy_http_client.h"
#include "platform/lazy_speech_engine.h"
#include "platform/plugin_module.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

bool NamesFile(const Error& error, const std::string& file) {
  return WideToUtf8(error.message).find(file) != std::string::npos;
}

TEST(LazyServices, AMissingModuleIsUnavailableForEveryUse) {
  const Result<void*> symbol = ModuleSymbol("zerrin_no_such_module.so", "Anything");
  ASSERT_FALSE(symbol);
  EXPECT_EQ(symbol.error().code, ErrorCode::Unavailable);
  EXPECT_TRUE(NamesFile(symbol.error(), "zerrin_no_such_module.so"));

  LazyHttpClient http;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Result<HttpResponse> sent = http.Send(HttpRequest{.url = "http://127.0.0.1:9/"});
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.error().code, ErrorCode::Unavailable);
    EXPECT_TRUE(NamesFile(sent.error(), kHttpModuleFile));
  }
  test::TempFolder folder{"zerrin_lazy"};
  const std::filesystem::path target = folder.path() / "got";
  const Status downloaded = http.Download(HttpRequest{.url = "http://127.0.0.1:9/"}, FromPath(target));
  ASSERT_FALSE(downloaded);
  EXPECT_EQ(downloaded.error().code, ErrorCode::Unavailable);
  EXPECT_FALSE(std::filesystem::exists(target));

  LazySpeechEngine speech;
  speech.Cancel();  // before any engine: nothing to stop
  const Status started = speech.Initialize();
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().code, ErrorCode::Unavailable);
  EXPECT_TRUE(NamesFile(started.error(), kSpeechModuleFile));
  EXPECT_FALSE(speech.Speak(u"你好"));
  EXPECT_TRUE(speech.VoiceNames().empty());
  EXPECT_EQ(speech.SelectedVoice(), -1);
}

}  // namespace
}  // namespace zerrin
