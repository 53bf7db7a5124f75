// Reads arbitrary bytes as an EPUB book (through a temporary file, as the importer reads one)
// or, when the first byte is even, as an XHTML document. Besides crashes and hangs it checks
// that an imported book's chapter files all have plain, safe names.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "library/chapter_sink.h"
#include "library/epub_import.h"
#include "library/library_names.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "platform/xhtml_text.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    (void)zerrin::ReadXhtmlText(bytes);
    return 0;
  }
  static const std::u16string path = zerrin::Utf8ToWide("/tmp/zerrin_epub_fuzz_" + std::to_string(::getpid()) + ".epub");
  if (!zerrin::WriteFileAtomic(path, bytes)) return 0;
  zerrin::MemoryChapterSink sink;
  const zerrin::ImportResult result = zerrin::ImportEpubFile(path, sink);
  if (result.read != zerrin::TxtReadStatus::Ok) Require(sink.files().empty() && !result.problem.empty());
  for (const auto& file : sink.files()) Require(zerrin::IsPlainName(file.name));
  return 0;
}
