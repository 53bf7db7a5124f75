#pragma once
// XML-RPC on the wire: method calls written as UTF-8 XML with a declaration saying so, and
// method responses read back strictly. An answer that is not well-formed XML, not UTF-8 (or
// Latin-1, which is converted), not the shape of a methodResponse, or larger than the caller's
// limit is refused with a message saying what is wrong; nothing is guessed.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "publish/xmlrpc_value.h"

namespace zerrin {

// The whole methodCall document. InvalidArgument for a double that is not finite (XML-RPC has
// no way to write it). Characters that XML 1.0 cannot carry (control characters other than
// tab, line feed and carriage return) are left out of strings.
Result<std::string> EncodeMethodCall(std::string_view method, const XmlRpcArray& params);
// One "<value>...</value>" element, appended to `out`.
Status EncodeValue(const XmlRpcValue& value, std::string& out);

struct XmlRpcFault {
  int code = 0;
  std::string text;  // UTF-8
  bool operator==(const XmlRpcFault&) const = default;
};

// A method response: the value of its one parameter, or a fault.
struct XmlRpcAnswer {
  bool isFault = false;
  XmlRpcValue value;  // when !isFault
  XmlRpcFault fault;  // when isFault
};

// The largest answer read; a bigger one is refused before parsing.
inline constexpr std::size_t kMaxXmlRpcAnswerBytes = 8u << 20;

// Errors: Damaged, with a message naming the fault and its byte offset.
Result<XmlRpcAnswer> DecodeMethodResponse(std::string_view xml, std::size_t maxBytes = kMaxXmlRpcAnswerBytes);

// Base64 of the XML-RPC "base64" type (RFC 4648 alphabet with padding; decoding skips white space).
std::string EncodeBase64(std::string_view bytes);
bool DecodeBase64(std::string_view text, std::string& bytes);

}  // namespace zerrin
