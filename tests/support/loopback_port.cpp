/*
 * Opens an IPv4 TCP socket bound to the loopback address on port 0, so the system picks a free
 * port, which is then read back. The socket stays open until the destructor closes it.
 */
#include "support/loopback_port.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zerrin::test {

LoopbackPort::LoopbackPort(Mode mode) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
  const auto fail = [this](const char* what) {
    // errno is saved before close can change it.
    const int error = errno;
    if (fd_ >= 0) ::close(fd_);
    throw std::system_error(error, std::generic_category(), what);
  };
  if (fd_ < 0) fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The zeroed address leaves the port at 0, which lets the system choose.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("bind");
  // Refusing mode skips listen, so the port is bound but takes no connections.
  if (mode == Mode::Silent && ::listen(fd_, 4) != 0) fail("listen");
  socklen_t length = sizeof address;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) fail("getsockname");
  // getsockname gives the port in network byte order.
  port_ = ntohs(address.sin_port);
}

LoopbackPort::~LoopbackPort() { ::close(fd_); }

std::string LoopbackPort::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace zerrin::test
