/*
 * Wraps one XML-RPC endpoint over the HTTP port. The constructor checks the address once and keeps
 * any complaint in errorText_. Each Call encodes the method call and posts it with the configured
 * time-outs and size cap, then sorts the result into a failure kind or a decoded value. While
 * errorText_ is non-empty, every Call fails before any request is sent.
 */
#include "publish/xmlrpc_client.h"

#include <utility>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

// Builds a not-ok outcome; httpStatus and faultCode stay 0 unless the caller sets them afterwards.
XmlRpcOutcome Failed(XmlRpcFailure::Kind kind, std::u16string text) {
  XmlRpcOutcome out;
  out.failure.kind = kind;
  out.failure.text = std::move(text);
  return out;
}

// Whether `address` is http(s)://host[...] with a host.
bool UsableAddress(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("http://")) rest = address.substr(7);
  else if (address.starts_with("https://")) rest = address.substr(8);
  else return false;
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  if (authority.empty() || authority.starts_with(':')) return false;
  // A control character or space anywhere in the address, the scheme included, rejects it.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

XmlRpcClient::XmlRpcClient(HttpClient& http, std::string endpoint, XmlRpcClientOptions options)
    : http_(http), endpoint_(std::move(endpoint)), options_(std::move(options)) {
  // The address is checked only here; Call then reports this text as a Request failure each time,
  // without sending.
  if (!UsableAddress(endpoint_)) errorText_ = u"博客地址无效：" + Utf8ToWide(endpoint_);
}

XmlRpcOutcome XmlRpcClient::Call(const std::string& method, const XmlRpcArray& params) {
  if (!errorText_.empty()) return Failed(XmlRpcFailure::Kind::Request, errorText_);
  Result<std::string> body = EncodeMethodCall(method, params);
  if (!body) return Failed(XmlRpcFailure::Kind::Request, body.error().message);

  HttpRequest request;
  request.url = endpoint_;
  request.method = HttpMethod::Post;
  request.body = std::move(*body);
  request.headers = {{"Content-Type", "text/xml; charset=UTF-8"}, {"User-Agent", "Zerrin"}};
  request.verifyPeer = !options_.trustServer;
  request.caFile = options_.caFile;
  request.timeout = options_.timeout;
  request.stallTimeout = options_.slowFor;
  request.stallBytesPerSecond = options_.slowBytesPerSecond;
  // Stops reading an answer as soon as it is known to be too large.
  bool tooLarge = false;
  const std::size_t cap = options_.maxAnswerBytes;
  // The transport calls this as bytes arrive, and a false return breaks the transfer off. tooLarge
  // follows the latest report, so a received or reported total above the cap stops the read. A
  // stop request ends the call the same way.
  const HttpProgress guard = [&tooLarge, cap, this](std::uint64_t done, std::uint64_t total) {
    tooLarge = done > cap || total > cap;
    return !tooLarge && !(options_.stopRequested && options_.stopRequested());
  };
  Result<HttpResponse> response = http_.Send(request, guard);
  // This is checked before the response result, so that when the guard broke the transfer off, the
  // size is what gets reported.
  if (tooLarge)
    return Failed(XmlRpcFailure::Kind::Malformed,
                  Format(u"服务器的回答太大（超过 %d 字节）", static_cast<std::int64_t>(cap)));
  if (!response) {
    const Error& e = response.error();
    // The transport reports a certificate that does not verify as a protocol error.
    const auto kind = e.code == ErrorCode::Protocol ? XmlRpcFailure::Kind::Certificate
                      : e.code == ErrorCode::InvalidArgument ? XmlRpcFailure::Kind::Request
                                                              : XmlRpcFailure::Kind::Transport;
    return Failed(kind, e.message);
  }
  if (response->status != 200) {
    // Only a 3xx status reads the Location header. When one is present, the message names the new
    // address for the user to correct, rather than the call being sent there.
    const std::string movedTo = response->status / 100 == 3 ? response->Header("Location") : std::string();
    XmlRpcOutcome out = Failed(
        XmlRpcFailure::Kind::HttpStatus,
        movedTo.empty() ? Format(u"服务器回答 HTTP %d：%s", response->status, Utf8ToWide(endpoint_))
                        : Format(u"博客地址已转到 %s（HTTP %d），请改正博客地址后再发布", Utf8ToWide(movedTo),
                                 response->status));
    out.failure.httpStatus = response->status;
    return out;
  }
  Result<XmlRpcAnswer> answer = DecodeMethodResponse(response->body, cap);
  if (!answer) return Failed(XmlRpcFailure::Kind::Malformed, answer.error().message);
  if (answer->isFault) {
    XmlRpcOutcome out = Failed(XmlRpcFailure::Kind::Fault, Utf8ToWide(answer->fault.text));
    out.failure.faultCode = answer->fault.code;
    return out;
  }
  XmlRpcOutcome out;
  out.ok = true;
  out.value = std::move(answer->value);
  return out;
}

}  // namespace zerrin
