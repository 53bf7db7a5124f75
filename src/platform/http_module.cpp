// The entry of zerrin_http.so, the module that carries the libcurl client (see lazy_http_client.h).

#include "platform/curl_http_client.h"
#include "platform/lazy_http_client.h"

extern "C" __attribute__((visibility("default"))) zerrin::HttpClient* ZerrinNewHttpClient() {
  return new zerrin::CurlHttpClient;
}
