#pragma once
// The values of an XML-RPC call or answer. Strings are UTF-8, as they travel on the wire.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zerrin {

class XmlRpcValue;
using XmlRpcArray = std::vector<XmlRpcValue>;
// Members in the order they were given or received; a name may repeat only if the peer sent it so.
using XmlRpcStruct = std::vector<std::pair<std::string, XmlRpcValue>>;

// "dateTime.iso8601": kept as its text ("20261214T15:30:00"), which has no time zone.
struct XmlRpcDateTime {
  std::string text;
  bool operator==(const XmlRpcDateTime&) const = default;
};
// "base64": the decoded bytes.
struct XmlRpcBinary {
  std::string bytes;
  bool operator==(const XmlRpcBinary&) const = default;
};

class XmlRpcValue {
 public:
  using Variant = std::variant<std::string, std::int32_t, bool, double, XmlRpcDateTime, XmlRpcBinary,
                               XmlRpcArray, XmlRpcStruct>;

  XmlRpcValue() : v_(std::string()) {}
  XmlRpcValue(std::string s) : v_(std::move(s)) {}  // NOLINT: implicit by design
  XmlRpcValue(const char* s) : v_(std::string(s)) {}  // NOLINT
  XmlRpcValue(std::int32_t i) : v_(i) {}  // NOLINT
  XmlRpcValue(bool b) : v_(b) {}  // NOLINT
  XmlRpcValue(double d) : v_(d) {}  // NOLINT
  XmlRpcValue(XmlRpcDateTime t) : v_(std::move(t)) {}  // NOLINT
  XmlRpcValue(XmlRpcBinary b) : v_(std::move(b)) {}  // NOLINT
  XmlRpcValue(XmlRpcArray a) : v_(std::move(a)) {}  // NOLINT
  XmlRpcValue(XmlRpcStruct s) : v_(std::move(s)) {}  // NOLINT

  const Variant& variant() const { return v_; }
  template <class T>
  bool is() const { return std::holds_alternative<T>(v_); }
  // REQUIRES: is<T>().
  template <class T>
  const T& as() const { return std::get<T>(v_); }

  // The member `name` of a struct, or nullptr (also for a value that is not a struct).
  const XmlRpcValue* Member(std::string_view name) const;

  bool operator==(const XmlRpcValue& other) const { return v_ == other.v_; }

 private:
  Variant v_;
};

}  // namespace zerrin
