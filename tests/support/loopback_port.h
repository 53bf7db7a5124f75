#pragma once
// A TCP port on 127.0.0.1 that a test holds open to see how a client meets a server that is
// there but does not serve.

#include <string>
#include <string_view>

namespace zerrin::test {

class LoopbackPort final {
 public:
  enum class Mode {
    Refusing,  // bound but not listening: connections are refused, and nobody else can take it
    Silent,    // listening: connections are taken, and nothing ever answers
  };
  // Throws std::system_error when the socket cannot be made.
  explicit LoopbackPort(Mode mode);
  ~LoopbackPort();
  LoopbackPort(const LoopbackPort&) = delete;
  LoopbackPort& operator=(const LoopbackPort&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string Url(std::string_view path) const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace zerrin::test
