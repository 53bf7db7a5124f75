#pragma once
// The one error shape at module boundaries: a code the caller can act on and the message the
// window layer shows (the system's Chinese text where there is one). Logic returns it; only
// windows and the command line show or print it.
//
//   Result<int> r = Parse(...);
//   if (!r) return r.error();      // pass it up
//   Use(*r);
//   Status s = Save(...);          // Status is Result<void>

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace zerrin {

enum class ErrorCode {
  NotFound,      // a file, folder or entry that is not there
  Unreadable,    // there but could not be read (permissions, a folder where a file was expected)
  WriteFailed,   // nothing was written; the old file stays whole
  Damaged,       // read, but its content does not parse whole
  WrongKind,     // read, but it is not what was expected (a text file given as a chapter)
  Refused,       // the input is understood and not allowed (a locked chapter, an unsafe name)
  OutOfMemory,
  Network,       // the peer could not be reached or the transfer broke off
  Protocol,      // the peer answered something we do not accept (HTTP status, fault, bad TLS)
  Cancelled,     // stopped at the user's or the caller's request
  Unavailable,   // a service of the machine is missing (no speech data, no display)
  InvalidArgument,
};

struct Error {
  ErrorCode code = ErrorCode::Refused;
  std::u16string message;  // for the user; may be empty when the caller supplies its own text

  bool operator==(const Error&) const = default;
};

inline Error MakeError(ErrorCode code, std::u16string_view message = {}) {
  return Error{code, std::u16string(message)};
}

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // REQUIRES: ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // REQUIRES: !ok().
  const Error& error() const { return std::get<1>(state_); }

  T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), ok_(false) {}  // NOLINT: implicit by design

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // REQUIRES: !ok().
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool ok_ = true;
};

using Status = Result<void>;

inline Status Ok() { return {}; }

}  // namespace zerrin
