#pragma once
// The test blog (blog_test_server.py) as a child process on 127.0.0.1, over HTTP or HTTPS, and
// what a test reads back from it. Needs python3; HTTPS certificates need openssl.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/curl_http_client.h"
#include "publish/xmlrpc_client.h"
#include "support/local_http_server.h"

namespace zerrin::test {

struct BlogServerOptions {
  std::string user = "editor";
  std::string password = "secret";
  int failFirst = 0;          // the first N requests get HTTP 503
  bool rejectPosts = false;   // every post is fault 500
  int delayMs = 0;            // each answer waits this long
  std::filesystem::path certificate{};  // with a key: HTTPS
  std::filesystem::path key{};
};

struct BlogCategory {
  int id = 0;
  std::string name, slug;
  int parent = 0;
};
struct BlogPost {
  std::string title, body, method;
  std::vector<int> categories;
};

class BlogServer final {
 public:
  BlogServer(const std::filesystem::path& folder, const BlogServerOptions& options = {})
      : server_(ZERRIN_BLOG_TEST_SERVER, Arguments(options), folder / ("blog" + std::to_string(++count_) + ".port"),
                options.certificate, options.key, "blog") {}

  // "127.0.0.1:PORT" with the scheme the server speaks, as a user would type the site.
  std::string Site() const { return server_.Site(); }

  std::vector<BlogCategory> Categories() const {
    std::vector<BlogCategory> out;
    for (const XmlRpcValue& v : Ask("test.categories"))
      out.push_back({Int(v, "id"), Str(v, "name"), Str(v, "slug"), Int(v, "parent")});
    return out;
  }
  std::vector<BlogPost> Posts() const {
    std::vector<BlogPost> out;
    for (const XmlRpcValue& v : Ask("test.posts")) {
      BlogPost p{Str(v, "title"), Str(v, "body"), Str(v, "method"), {}};
      for (const XmlRpcValue& id : v.Member("categories")->as<XmlRpcArray>()) p.categories.push_back(id.as<std::int32_t>());
      out.push_back(p);
    }
    return out;
  }

 private:
  static std::vector<std::string> Arguments(const BlogServerOptions& options) {
    std::vector<std::string> arguments{"--user", options.user, "--password", options.password,
                                       "--fail-first", std::to_string(options.failFirst),
                                       "--delay-ms", std::to_string(options.delayMs)};
    if (options.rejectPosts) arguments.push_back("--reject-posts");
    return arguments;
  }
  static std::string Str(const XmlRpcValue& v, const char* name) { return v.Member(name)->as<std::string>(); }
  static int Int(const XmlRpcValue& v, const char* name) { return v.Member(name)->as<std::int32_t>(); }
  XmlRpcArray Ask(const char* method) const {
    CurlHttpClient http;
    XmlRpcClient client(http, Site() + "/xmlrpc.php", {.trustServer = true});
    XmlRpcOutcome r = client.Call(method, {});
    if (!r.ok) throw std::runtime_error("the test blog did not answer " + std::string(method));
    return r.value.as<XmlRpcArray>();
  }

  static inline int count_ = 0;
  ScriptServer server_;
};

}  // namespace zerrin::test
