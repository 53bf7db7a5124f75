// Any bytes as an XML-RPC answer: refused or read, never a crash; what is read encodes again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "publish/xmlrpc_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  zerrin::Result<zerrin::XmlRpcAnswer> r = zerrin::DecodeMethodResponse(answer, 1 << 20);
  if (r && !r->isFault) {
    std::string out;
    (void)zerrin::EncodeValue(r->value, out);
  }
  return 0;
}
