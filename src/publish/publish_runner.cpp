/*
 * Runs publishing on one worker thread at a time, keeping a PublishSession whose client and
 * category ids outlast each run. A refused site clears the login, so the next start asks again.
 */
#include "publish/publish_runner.h"

#include <utility>

namespace zerrin {

BlogConnector HttpBlogConnector(HttpClient& http, XmlRpcClientOptions options) {
  // `http` is captured by reference and must outlive the connector.
  return [&http, options](const std::string& endpoint, const BlogLogin& login, std::u16string& errorText) {
    XmlRpcClientOptions mine = options;
    mine.trustServer = login.trustServer;
    auto client = std::make_unique<XmlRpcClient>(http, endpoint, mine);
    errorText = client->ErrorText();
    return std::unique_ptr<XmlRpcCaller>(std::move(client));
  };
}

PublishRunner::PublishRunner(BlogConnector connect, std::u16string pinyinDataFile, PublishEvents& events,
                             AskLogin askLogin, RetryPolicy retry)
    : pinyinDataFile_(std::move(pinyinDataFile)), events_(events), askLogin_(std::move(askLogin)), retry_(retry) {
  session_.connect = std::move(connect);
}

PublishRunner::~PublishRunner() {
  stop_.Set();
  Join();
}

void PublishRunner::Join() {
  if (worker_.joinable()) worker_.join();
}

void PublishRunner::SetLogin(BlogLogin login) {
  if (running_.load()) return;
  session_.login = std::move(login);
  // Dropping the client makes the next run connect to the new site.
  session_.client.reset();
  // Ids of another site mean nothing here.
  session_.categoryIds.clear();
  hasLogin_.store(true);
}

bool PublishRunner::StartPublishing(const std::u16string& treeRoot, const std::u16string& path, bool isFolder,
                                    Finished finished) {
  if (running_.load()) return false;
  if (!hasLogin_.load()) {
    std::optional<BlogLogin> login = askLogin_ ? askLogin_() : std::nullopt;
    if (!login) return false;
    SetLogin(std::move(*login));
  }
  // The previous worker has ended its run; reap it before starting the next.
  Join();
  running_.store(true);
  idle_.Reset();
  stop_.Clear();
  worker_ = std::thread([this, treeRoot, path, isFolder, finished = std::move(finished)] {
    // The pinyin data is loaded once, on the first run's worker thread.
    if (!pinyin_) pinyin_.emplace(pinyinDataFile_);
    PublishRun run(session_, *pinyin_, events_, stop_, retry_);
    const PublishCounts counts = run.Run(treeRoot, path, isFolder);
    if (run.SiteRefused()) hasLogin_.store(false);
    if (finished) finished(counts);
    running_.store(false);
    idle_.Set();
  });
  return true;
}

}  // namespace zerrin
