#pragma once
// An XML-RPC client for one endpoint, over the HTTP port. A call succeeds only when the server
// answers HTTP 200 with a well-formed method response that is not a fault; every other outcome
// says which of these went wrong and carries the text to show the user unchanged.
//
// Threads: one call at a time per object (the publishing worker is its only user).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/http_client.h"
#include "platform/result.h"
#include "publish/xmlrpc_codec.h"
#include "publish/xmlrpc_value.h"

namespace zerrin {

struct XmlRpcFailure {
  enum class Kind {
    Transport,    // not reached, broken off, or no answer within the time-out
    Certificate,  // the server's TLS certificate did not verify
    HttpStatus,   // an HTTP status other than 200 (a redirect too: a call is never sent on)
    Malformed,    // the answer is not an XML-RPC method response (or too large)
    Fault,        // the server answered with a fault
    Request,      // the call could not be written or the address is not usable
  };
  Kind kind = Kind::Transport;
  int httpStatus = 0;  // for HttpStatus
  int faultCode = 0;   // for Fault
  std::u16string text;
};

struct XmlRpcOutcome {
  bool ok = false;
  XmlRpcValue value;      // when ok
  XmlRpcFailure failure;  // when !ok
};

// The place where a blog's calls go, as the publishing run reaches it.
class XmlRpcCaller {
 public:
  virtual ~XmlRpcCaller() = default;
  virtual XmlRpcOutcome Call(const std::string& method, const XmlRpcArray& params) = 0;
};

struct XmlRpcClientOptions {
  // Accept a server whose certificate does not verify (a self-signed blog the user trusts).
  bool trustServer = false;
  // A call that has not ended within this time is a Transport failure, as is one whose transfer
  // moves fewer than `slowBytesPerSecond` bytes a second for `slowFor`.
  std::chrono::milliseconds timeout{60'000};
  std::chrono::seconds slowFor{15};
  std::uint32_t slowBytesPerSecond = 1024;
  std::size_t maxAnswerBytes = kMaxXmlRpcAnswerBytes;
  std::u16string caFile{};  // certificates to trust instead of the system's (tests)
  // Asked while the call waits for the server; true breaks the call off (a Transport failure),
  // so that closing the window never waits out the time-out of a server that does not answer.
  std::function<bool()> stopRequested{};
};

class XmlRpcClient final : public XmlRpcCaller {
 public:
  // `endpoint`: an http:// or https:// address (see NormaliseSiteAddress). `http` must outlive
  // the client.
  XmlRpcClient(HttpClient& http, std::string endpoint, XmlRpcClientOptions options = {});

  // Empty when the endpoint is usable; otherwise why not, to be shown unchanged.
  const std::u16string& ErrorText() const { return errorText_; }
  const std::string& endpoint() const { return endpoint_; }

  XmlRpcOutcome Call(const std::string& method, const XmlRpcArray& params) override;

 private:
  HttpClient& http_;
  std::string endpoint_;
  XmlRpcClientOptions options_;
  std::u16string errorText_;
};

}  // namespace zerrin
