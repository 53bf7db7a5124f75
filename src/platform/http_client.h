#pragma once
// HTTP and HTTPS requests and downloads, for publishing and the update check.
//
// Errors:
//   Network    the peer could not be reached, the connection broke off or the time ran out
//              (the message is the transport's own);
//   Protocol   the peer's TLS certificate did not verify (or the TLS handshake failed), a
//              Download got a status outside 200-299, a redirect led from https to http, or
//              there were too many redirects;
//   Cancelled  the progress callback returned false;
//   Refused    the body was larger than the request's maxBytes;
//   WriteFailed / InvalidArgument  as named.
// Send returns any HTTP status as a response: the caller decides what a 404 or 500 means.
//
// Threads: every member may be called from any thread at once; each call is independent.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace zerrin {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string url{};  // http:// or https:// only
  HttpMethod method = HttpMethod::Get;
  std::string body{};  // sent with Post
  HttpHeaders headers{};
  // Off only for a server the user chose to trust without a valid certificate.
  bool verifyPeer = true;
  // A PEM file of certificates to trust instead of the system's (tests with their own server).
  std::u16string caFile{};
  // Limit on the whole exchange; zero for none (long downloads).
  std::chrono::milliseconds timeout{60'000};
  // Most body bytes accepted; zero for no limit. A larger body (announced or received) ends the
  // transfer with Refused.
  std::uint64_t maxBytes = 0;
  // Ends the transfer (Network) when fewer than `stallBytesPerSecond` bytes a second have moved
  // for this long; zero for no limit.
  std::chrono::seconds stallTimeout{0};
  std::uint32_t stallBytesPerSecond = 1;
  // Redirects a Get follows (one begun on https only to https); a Post follows none and returns
  // the redirect answer itself, its Location among the headers.
  int maxRedirects = 5;
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers;  // of the final response, after redirects, in the order received
  std::string body;

  // The first header of that name (case-insensitive), or empty.
  std::string Header(std::string_view name) const;
};

// Called as bytes arrive with the bytes received so far and the expected total (0 when the
// server did not say). Return false to stop the transfer. Called on the requesting thread.
using HttpProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual Result<HttpResponse> Send(const HttpRequest& request, const HttpProgress& progress = {}) = 0;
  // Stores the response body as the file `destination`, whole or not at all: on any error or
  // cancellation neither a partial file nor damage to an existing file at that path remains.
  virtual Status Download(const HttpRequest& request, std::u16string_view destination,
                          const HttpProgress& progress = {}) = 0;
};

}  // namespace zerrin
