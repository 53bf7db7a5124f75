#pragma once
// HttpClient over libcurl. Redirects are followed (at most 5, http and https only); no other
// protocol is ever spoken, whatever the address says.
//
// Any number of objects may exist; libcurl's global set-up happens once per process, on the
// first construction.

#include "platform/http_client.h"

namespace zerrin {

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  Result<HttpResponse> Send(const HttpRequest& request, const HttpProgress& progress = {}) override;
  Status Download(const HttpRequest& request, std::u16string_view destination,
                  const HttpProgress& progress = {}) override;
};

}  // namespace zerrin
