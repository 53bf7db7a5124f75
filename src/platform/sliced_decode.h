#pragma once
// Decoding a whole file's bytes, however large, with little memory beside the finished text: the
// text's buffer is sized once (to the counted code units, or for GB18030 to the byte count, an
// upper bound whose unused pages are never touched), and the bytes are read and converted in
// slices cut where no character of the code page is split. The bytes come from
// memory or straight from the file, a slice at a time, so a file is never held whole.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace zerrin {

// Where sliced decoding reads its bytes.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t Size() const = 0;
  // Up to `length` bytes from `offset` (a view into `buffer` when they had to be copied there);
  // fewer only at the end, or when reading failed.
  virtual std::string_view Read(std::size_t offset, std::size_t length, std::string& buffer) = 0;
};

// Bytes already in memory; they must outlive the source.
class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Size() const override { return bytes_.size(); }
  std::string_view Read(std::size_t offset, std::size_t length, std::string&) override {
    return offset < bytes_.size() ? bytes_.substr(offset, length) : std::string_view{};
  }

 private:
  std::string_view bytes_;
};

// Calls `visit` with the bytes of `source` from `from` on, in slices of about a megabyte cut
// where no character of `page` is split; `visit` answers false to stop early. False when
// reading failed.
bool ForEachSlice(ByteSource& source, std::size_t from, CodePage page,
                  const std::function<bool(std::string_view)>& visit);

// The text of the bytes of `source` from `from` on, as DecodeWholeText below; nothing when
// reading failed.
std::optional<std::u16string> DecodeSlices(ByteSource& source, std::size_t from, CodePage page);

// The code units decoding `bytes` in `page` gives. Exact for well-formed text; for damaged text a
// close estimate (the decoder may then grow the buffer once).
std::size_t CountDecodedUnits(std::string_view bytes, CodePage page);

// REQUIRES: pos < want < bytes.size(). A cut in (pos, want] that no multi-byte sequence of `page`
// crosses, as close to `want` as the page allows; `want` itself when no safe cut is found (damaged
// text: the decoder then sees two damaged halves instead of one damaged sequence).
std::size_t SliceCut(std::string_view bytes, std::size_t pos, std::size_t want, CodePage page);

// The text of `bytes` in `page`: what DecodeText gives, except that lone surrogates of a UTF-16
// text become U+FFFD as every other kind of damage does. Never throws on bad input.
std::u16string DecodeWholeText(std::string_view bytes, CodePage page);

}  // namespace zerrin
