#pragma once
// An HTTP or HTTPS server on 127.0.0.1 for one test (Python's http.server, started as a child
// process on a free port). It serves the files under a folder, answers POST by echoing the body
// (status 200, header "X-Method: POST", the request's Content-Type), and is stopped when the
// object is destroyed. Needs python3 on PATH; HTTPS certificates need openssl.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"

namespace zerrin::test {

// A test server script run by python3 as a child process on 127.0.0.1 and a free port, which
// the script writes to its --port-file once it listens; with a certificate and key (PEM files,
// given as --cert and --key) it speaks HTTPS. Stopped when the object is destroyed.
class ScriptServer final {
 public:
  // Runs `script` with `arguments` besides those three options. Throws std::runtime_error
  // ("the test NAME did not start") when the port is not there within ten seconds.
  ScriptServer(const std::string& script, std::vector<std::string> arguments, const std::filesystem::path& portFile,
               const std::filesystem::path& certificate, const std::filesystem::path& key, std::string_view name);

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" (https:// for HTTPS).
  std::string Site() const;

 private:
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
  bool tls_ = false;
};

class LocalHttpServer final {
 public:
  // Serves `root`. With a certificate and key (PEM files) the server speaks HTTPS.
  // Throws std::runtime_error when the server does not come up within ten seconds.
  explicit LocalHttpServer(const std::filesystem::path& root, const std::filesystem::path& certificate = {},
                           const std::filesystem::path& key = {});

  int port() const { return server_.port(); }
  // "http://127.0.0.1:PORT" + path (https:// for a TLS server); `path` starts with "/".
  std::string Url(std::string_view path) const { return server_.Site() + std::string(path); }
  // An address on this server that answers `code` with "Location: target".
  std::string MovedUrl(int code, std::string_view target) const;
  // Every request received so far: "METHOD PATH" and the body, each on a line of its own.
  std::string Requests() const;

 private:
  std::filesystem::path root_;
  ScriptServer server_;
};

struct Certificate {
  std::filesystem::path certificate;
  std::filesystem::path key;
};
// A fresh self-signed certificate for 127.0.0.1 (key and certificate as PEM files in `folder`),
// made with openssl. Throws std::runtime_error when openssl fails.
Certificate MakeSelfSignedCertificate(const std::filesystem::path& folder);

}  // namespace zerrin::test
