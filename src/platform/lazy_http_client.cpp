/*
 * Forwards requests to a client made by the HTTP module's entry function, loaded on the first Send
 * or Download. The load runs once: its success or its error serves every later call.
 */
#include "platform/lazy_http_client.h"

#include "platform/plugin_module.h"

namespace zerrin {

LazyHttpClient::LazyHttpClient() = default;
LazyHttpClient::~LazyHttpClient() = default;

Result<HttpClient*> LazyHttpClient::Client() {
  // call_once lets concurrent first requests load the module once, the others waiting; a failed
  // load is not retried.
  std::call_once(once_, [this] {
    Result<void*> entry = ModuleSymbol(kHttpModuleFile, kNewHttpClientSymbol);
    if (entry)
      client_.reset(reinterpret_cast<NewHttpClientFunction*>(*entry)());
    else
      failure_ = entry.error();
  });
  // Each later call returns the stored load error again.
  if (!client_) return failure_;
  return client_.get();
}

Result<HttpResponse> LazyHttpClient::Send(const HttpRequest& request, const HttpProgress& progress) {
  Result<HttpClient*> client = Client();
  if (!client) return client.error();
  return (*client)->Send(request, progress);
}

Status LazyHttpClient::Download(const HttpRequest& request, std::u16string_view destination,
                                const HttpProgress& progress) {
  Result<HttpClient*> client = Client();
  if (!client) return client.error();
  return (*client)->Download(request, destination, progress);
}

}  // namespace zerrin
