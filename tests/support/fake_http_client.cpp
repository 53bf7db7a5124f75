/*
 * Answers requests from a table keyed by exact URL, guarded by one mutex. Respond, RespondOk and
 * Fail fill the table, and a later entry for the same URL replaces the earlier one. Send and
 * Download both go through Answer, which records the request and copies the entry out under the
 * lock. Download then adds the status check and the file write.
 */
#include "support/fake_http_client.h"

#include "platform/file_system.h"

namespace zerrin::test {

void FakeHttpClient::Respond(const std::string& url, HttpResponse response) {
  std::lock_guard lock(mutex_);
  answers_[url] = std::move(response);
}

void FakeHttpClient::RespondOk(const std::string& url, std::string body) {
  HttpResponse response;
  response.status = 200;
  response.body = std::move(body);
  Respond(url, std::move(response));
}

void FakeHttpClient::Fail(const std::string& url, Error error) {
  std::lock_guard lock(mutex_);
  answers_[url] = std::move(error);
}

std::vector<HttpRequest> FakeHttpClient::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

Result<HttpResponse> FakeHttpClient::Answer(const HttpRequest& request, const HttpProgress& progress) {
  // This is the answer for any URL that has no entry.
  std::variant<HttpResponse, Error> answer = MakeError(ErrorCode::Network, u"no canned answer for this address");
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // The entry is copied, so the same canned answer serves repeated requests, and the progress
    // callback runs without the lock held.
    if (auto it = answers_.find(request.url); it != answers_.end()) answer = it->second;
  }
  if (const Error* error = std::get_if<Error>(&answer)) return *error;
  HttpResponse& response = std::get<HttpResponse>(answer);
  const std::uint64_t size = response.body.size();
  // For a 5-byte body, progress is called with (0,5) and then (5,5). A false answer from the first
  // call skips the second, and either false answer gives Cancelled.
  if (progress && (!progress(0, size) || !progress(size, size))) return MakeError(ErrorCode::Cancelled);
  return std::move(response);
}

Result<HttpResponse> FakeHttpClient::Send(const HttpRequest& request, const HttpProgress& progress) {
  return Answer(request, progress);
}

Status FakeHttpClient::Download(const HttpRequest& request, std::u16string_view destination,
                                const HttpProgress& progress) {
  Result<HttpResponse> response = Answer(request, progress);
  if (!response) return response.error();
  // Canned errors have already returned above. A status such as 404 becomes Protocol, and nothing
  // is written.
  if (response->status < 200 || response->status > 299) return MakeError(ErrorCode::Protocol);
  if (!WriteFileAtomic(destination, response->body)) return MakeError(ErrorCode::WriteFailed);
  return Ok();
}

}  // namespace zerrin::test
