/*
 * ScriptServer builds a python3 command line, starts it as a ChildProcess and polls the port file
 * until the script reports its port. LocalHttpServer runs the HTTP server script over a folder,
 * with the port file and request log named after that folder and kept beside it. MovedUrl
 * percent-encodes its target into a path, and MakeSelfSignedCertificate runs openssl.
 */
#include "support/local_http_server.h"

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace zerrin::test {

ScriptServer::ScriptServer(const std::string& script, std::vector<std::string> arguments,
                           const std::filesystem::path& portFile, const std::filesystem::path& certificate,
                           const std::filesystem::path& key, std::string_view name)
    : tls_(!certificate.empty()) {
  // The order is python3, the script, the port file, the caller's arguments, and the TLS options
  // last.
  std::vector<std::string> argv{"python3", script, "--port-file", portFile.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // HTTPS is chosen by a non-empty certificate path; the key path is passed along with it.
  if (tls_) argv.insert(argv.end(), {"--cert", certificate.string(), "--key", key.string()});
  process_ = std::make_unique<ChildProcess>(argv);
  // The script writes the port file only once it listens, so a port read here is ready.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The loop also ends when the script exits, so a server that fails to start is reported without
  // waiting the full ten seconds.
  while (std::chrono::steady_clock::now() < deadline && process_->Running()) {
    std::ifstream in(portFile);
    // An empty or half-written file fails the read, and only a positive port counts as ready.
    if (in >> port_ && port_ > 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // process_ is already built when this throws, so it is destroyed and the script is stopped.
  throw std::runtime_error("the test " + std::string(name) + " did not start");
}

std::string ScriptServer::Site() const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

LocalHttpServer::LocalHttpServer(const std::filesystem::path& root, const std::filesystem::path& certificate,
                                 const std::filesystem::path& key)
    : root_(root),
      server_(ZERRIN_HTTP_TEST_SERVER, {"--root", root.string()},
              root.parent_path() / (root.filename().string() + ".port"), certificate, key, "HTTP server") {}

std::string LocalHttpServer::MovedUrl(int code, std::string_view target) const {
  std::string encoded;
  for (const char c : target) {
    const auto u = static_cast<unsigned char>(c);
    // Letters, digits, '.', '-' and '_' are kept, and every other byte becomes '%' and two
    // uppercase hex digits, so "/a b" becomes "%2Fa%20b".
    if (std::isalnum(u) || c == '.' || c == '-' || c == '_') {
      encoded += c;
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      encoded += {'%', kHex[u >> 4], kHex[u & 15]};
    }
  }
  return Url("/moved/" + std::to_string(code) + "/" + encoded);
}

std::string LocalHttpServer::Requests() const {
  std::ifstream in(root_.parent_path() / (root_.filename().string() + ".requests"), std::ios::binary);
  // A missing log reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Certificate MakeSelfSignedCertificate(const std::filesystem::path& folder) {
  Certificate made{folder / "server.crt", folder / "server.key"};
  const int status = RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                 "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                 "-keyout", made.key.string(), "-out", made.certificate.string()});
  // RunProgram gives -1 when openssl cannot start, so that case throws here too.
  if (status != 0) throw std::runtime_error("openssl could not make a certificate");
  return made;
}

}  // namespace zerrin::test
