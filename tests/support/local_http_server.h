#pragma once
// An HTTP or HTTPS server on 127.0.0.1 for one test (Python's http.server, started as a child
// process on a free port). It serves the files under a folder, answers POST by echoing the body
// (status 200, header "X-Method: POST", the request's Content-Type), and is stopped when the
// object is destroyed. Needs python3 on PATH; HTTPS certificates need openssl.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "support/child_process.h"

namespace zerrin::test {

class LocalHttpServer final {
 public:
  // Serves `root`. With a certificate and key (PEM files) the server speaks HTTPS.
  // Throws std::runtime_error when the server does not come up within ten seconds.
  explicit LocalHttpServer(const std::filesystem::path& root, const std::filesystem::path& certificate = {},
                           const std::filesystem::path& key = {});

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path (https:// for a TLS server); `path` starts with "/".
  std::string Url(std::string_view path) const;

 private:
  std::filesystem::path portFile_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
  bool tls_ = false;
};

struct Certificate {
  std::filesystem::path certificate;
  std::filesystem::path key;
};
// A fresh self-signed certificate for 127.0.0.1 (key and certificate as PEM files in `folder`),
// made with openssl. Throws std::runtime_error when openssl fails.
Certificate MakeSelfSignedCertificate(const std::filesystem::path& folder);

}  // namespace zerrin::test
