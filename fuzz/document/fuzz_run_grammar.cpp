// Block text with run markup: read, written back and read again must give the same characters
// and marks (characters a stored chapter cannot hold, NUL and unpaired surrogates, aside).

#include <cstdint>

#include "document/conversions.h"
#include "document/run_text.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = zerrin::fuzz::Utf16(data, size);
  const std::vector<zerrin::MarkedChar> chars = zerrin::ParseRunText(text);
  const std::u16string plain = zerrin::BlockPlainText(text);
  if (plain.size() > text.size()) zerrin::fuzz::Fail("plain text longer than its source");
  for (const zerrin::MarkedChar& c : chars) {
    const bool lone = (c.ch >= 0xD800 && c.ch <= 0xDBFF && c.low == 0) || (c.ch >= 0xDC00 && c.ch <= 0xDFFF);
    if (c.ch == 0 || lone) return 0;
  }
  const std::u16string written = zerrin::WriteRunText(chars);
  if (zerrin::ParseRunText(written) != chars) zerrin::fuzz::Fail("block text changed through a write and a read");
  return 0;
}
