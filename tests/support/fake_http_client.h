#pragma once
// An HTTP client that answers from a table: canned responses or errors by exact URL, and a
// Network error for any other address. Every request is recorded. Usable from any thread.
//
// Progress is reported once at the start (0 of the body's size) and once at the end, and a
// false answer cancels as the real client does. Download writes the body whole and refuses a
// status outside 200-299, as the real client does.

#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/http_client.h"

namespace zerrin::test {

class FakeHttpClient final : public HttpClient {
 public:
  Result<HttpResponse> Send(const HttpRequest& request, const HttpProgress& progress = {}) override;
  Status Download(const HttpRequest& request, std::u16string_view destination,
                  const HttpProgress& progress = {}) override;

  void Respond(const std::string& url, HttpResponse response);
  // Shorthand: status 200 with `body`.
  void RespondOk(const std::string& url, std::string body);
  void Fail(const std::string& url, Error error);

  std::vector<HttpRequest> requests() const;

 private:
  Result<HttpResponse> Answer(const HttpRequest& request, const HttpProgress& progress);

  mutable std::mutex mutex_;
  std::map<std::string, std::variant<HttpResponse, Error>> answers_;
  std::vector<HttpRequest> requests_;
};

}  // namespace zerrin::test
