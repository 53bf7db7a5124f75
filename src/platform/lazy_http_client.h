#pragma once
// The HTTP client the program uses: the libcurl implementation lives in its own module
// (zerrin_http.so), opened on the first request, so that commands and windows that never
// publish or update do not load libcurl and its TLS libraries. Without the module every request
// fails with Unavailable.
//
// Threads: as HttpClient; the first requests of several threads load the module once.

#include <memory>
#include <mutex>

#include "platform/http_client.h"

namespace zerrin {

class LazyHttpClient final : public HttpClient {
 public:
  LazyHttpClient();
  ~LazyHttpClient() override;
  LazyHttpClient(const LazyHttpClient&) = delete;
  LazyHttpClient& operator=(const LazyHttpClient&) = delete;

  Result<HttpResponse> Send(const HttpRequest& request, const HttpProgress& progress = {}) override;
  Status Download(const HttpRequest& request, std::u16string_view destination,
                  const HttpProgress& progress = {}) override;

 private:
  Result<HttpClient*> Client();

  std::once_flag once_;
  std::unique_ptr<HttpClient> client_;
  Error failure_;
};

// The module's entry: a new client over libcurl, owned by the caller.
using NewHttpClientFunction = HttpClient*();
inline constexpr char kNewHttpClientSymbol[] = "ZerrinNewHttpClient";
inline constexpr char kHttpModuleFile[] = "zerrin_http.so";

}  // namespace zerrin
