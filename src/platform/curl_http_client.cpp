#include "platform/curl_http_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// Where the body of one transfer goes: memory for Send, a file descriptor for Download.
struct Transfer {
  HttpResponse response;
  int fd = -1;
  bool writeFailed = false;
  std::uint64_t maxBytes = 0;  // 0: no limit
  std::uint64_t received = 0;
  bool tooLarge = false;
  std::string location;  // of the last redirect answer received
  const HttpProgress* progress = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  t->received += bytes;
  if (t->maxBytes != 0 && t->received > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes curl stop with CURLE_WRITE_ERROR
  }
  if (t->fd < 0) {
    t->response.body.append(data, bytes);
    return bytes;
  }
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t w = ::write(t->fd, data + done, bytes - done);
    if (w <= 0) {
      t->writeFailed = true;
      return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    done += static_cast<std::size_t>(w);
  }
  return bytes;
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Whether `text` starts with `lower` (lower case) in any case.
bool StartsWithNoCase(std::string_view text, std::string_view lower) {
  return text.size() >= lower.size() &&
         std::equal(lower.begin(), lower.end(), text.begin(),
                    [](char l, char c) { return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == l; });
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  // Each response of a redirect chain starts with its status line; only the last one's
  // headers describe the body we keep.
  if (line.starts_with("HTTP/")) {
    t->response.headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    t->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    if (const auto& [name, value] = t->response.headers.back(); name.size() == 8 && StartsWithNoCase(name, "location"))
      t->location = value;
  }
  return size * count;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (!*t->progress) return 0;
  const bool go_on = (*t->progress)(static_cast<std::uint64_t>(downloaded), static_cast<std::uint64_t>(downloadTotal));
  return go_on ? 0 : 1;
}

Error TransferError(CURLcode code, const char* detail, const Transfer& t) {
  const std::u16string message = Utf8ToWide(*detail ? detail : curl_easy_strerror(code));
  switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
      return MakeError(ErrorCode::Cancelled, u"已取消");
    case CURLE_FILESIZE_EXCEEDED:
      return MakeError(ErrorCode::Refused, u"下载的内容超过大小上限");
    case CURLE_WRITE_ERROR:
      if (t.tooLarge) return MakeError(ErrorCode::Refused, u"下载的内容超过大小上限");
      if (t.writeFailed) return MakeError(ErrorCode::WriteFailed, u"无法写入下载的文件");
      return MakeError(ErrorCode::Network, message);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return MakeError(ErrorCode::Protocol, u"服务器的证书未通过验证：" + message);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
      return MakeError(ErrorCode::Protocol, u"无法建立安全连接：" + message);
    case CURLE_UNSUPPORTED_PROTOCOL:
      // After a redirect this is a move to a scheme we do not follow (https to http).
      if (!t.location.empty())
        return MakeError(ErrorCode::Protocol, u"服务器把地址转到了不安全的地址，已拒绝：" + Utf8ToWide(t.location));
      return MakeError(ErrorCode::InvalidArgument, message);
    case CURLE_TOO_MANY_REDIRECTS:
      return MakeError(ErrorCode::Protocol, u"服务器转址次数过多：" + Utf8ToWide(t.location));
    case CURLE_OPERATION_TIMEDOUT:
      return MakeError(ErrorCode::Network, u"网络传输超时或过慢：" + message);
    case CURLE_URL_MALFORMAT:
      return MakeError(ErrorCode::InvalidArgument, message);
    case CURLE_OUT_OF_MEMORY:
      return MakeError(ErrorCode::OutOfMemory, message);
    default:
      return MakeError(ErrorCode::Network, message);
  }
}

// Runs one request on a fresh easy handle; the body goes where `t` says.
Status Perform(const HttpRequest& request, const HttpProgress& progress, Transfer& t) {
  EasyHandle easy(curl_easy_init());
  if (!easy) return MakeError(ErrorCode::OutOfMemory, u"无法开始网络传输");
  CURL* h = easy.get();
  char detail[CURL_ERROR_SIZE] = {};
  t.progress = &progress;
  t.maxBytes = request.maxBytes;

  HeaderList headers;
  for (const auto& [name, value] : request.headers) {
    const std::string line = name + ": " + value;
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (!grown) return MakeError(ErrorCode::OutOfMemory, u"无法开始网络传输");
    // The list now ends in the new line; `grown` is its head (the old head, if there was one).
    (void)headers.release();
    headers.reset(grown);
  }

  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // A POST is never sent again elsewhere (it carries a password); the caller sees the 3xx with
  // its Location. A GET follows a few redirects, and one begun on https stays on https.
  if (request.method == HttpMethod::Get && request.maxRedirects > 0) {
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, StartsWithNoCase(request.url, "https:") ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
  }
  // Signals cannot be used for timeouts in a threaded program.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  if (request.maxBytes != 0)  // refuses at once a body whose announced length is too large
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  if (request.stallTimeout.count() > 0) {
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(std::max<std::uint32_t>(request.stallBytesPerSecond, 1)));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stallTimeout.count()));
  }
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, request.verifyPeer ? 1L : 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, request.verifyPeer ? 2L : 0L);
  const std::string caFile = ToPath(request.caFile).string();
  if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
  if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  if (request.method == HttpMethod::Post) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) return TransferError(code, detail, t);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  t.response.status = static_cast<int>(status);
  return Ok();
}

// A temporary file beside the destination, removed unless it was renamed into place.
class PartFile final {
 public:
  explicit PartFile(const std::string& destination) : path_(destination + ".partXXXXXX") {
    fd_ = ::mkstemp(path_.data());
    created_ = fd_ >= 0;
    // mkstemp makes the file private to the user; a downloaded file is an ordinary one.
    if (created_) ::fchmod(fd_, 0644);
  }
  ~PartFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !kept_) ::unlink(path_.c_str());
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  int fd() const { return fd_; }
  bool opened() const { return fd_ >= 0; }
  // Closes the file and renames it to `destination`; false leaves it to be removed.
  bool MoveTo(const std::string& destination) {
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!closed || std::rename(path_.c_str(), destination.c_str()) != 0) return false;
    kept_ = true;
    return true;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool kept_ = false;
};

}  // namespace

CurlHttpClient::CurlHttpClient() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Result<HttpResponse> CurlHttpClient::Send(const HttpRequest& request, const HttpProgress& progress) {
  Transfer t;
  if (Status s = Perform(request, progress, t); !s) return s.error();
  return std::move(t.response);
}

Status CurlHttpClient::Download(const HttpRequest& request, std::u16string_view destination,
                                const HttpProgress& progress) {
  const std::string target = ToPath(destination).string();
  PartFile part(target);
  if (!part.opened()) return MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(destination));
  Transfer t;
  t.fd = part.fd();
  if (Status s = Perform(request, progress, t); !s) return s;
  if (t.response.status < 200 || t.response.status > 299)
    return MakeError(ErrorCode::Protocol, Format(u"服务器回答 HTTP %d：%s", t.response.status, Utf8ToWide(request.url)));
  if (!part.MoveTo(target)) return MakeError(ErrorCode::WriteFailed, u"无法写入文件：" + std::u16string(destination));
  return Ok();
}

}  // namespace zerrin
