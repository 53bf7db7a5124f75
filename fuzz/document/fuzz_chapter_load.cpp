// A chapter file's bytes: unscrambled and loaded into a chapter tree. Whatever loads must come
// back with the same characters and marks after the writer and the reader.

#include <cstdint>
#include <string>

#include "document/chapter_file.h"
#include "document/chapter_storage.h"
#include "document/chunk_ops.h"
#include "fuzz_util.h"
#include "platform/wide_string.h"

namespace {

std::u16string Fingerprint(const zerrin::chunk& root) {
  std::u16string out;
  for (const zerrin::chunk* p = root.first; p; p = zerrin::NextChild(*p)) {
    out += u'\n';
    for (const zerrin::chunk* b = p->first; b; b = zerrin::NextChild(*b)) {
      out += u'|';
      for (const zerrin::charItem* c = b->firstChar; c; c = c->next) {
        out += c->ch;
        out += c->low;
        out += static_cast<char16_t>(c->fMark);
        out += static_cast<char16_t>(c->tMark);
      }
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The seeds are readable XML: the first byte chooses whether the input is a stored (scrambled)
  // file or the XML itself, so the fuzzer explores both the decoder and the reader.
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::u16string xml;
  if (data[0] & 1) {
    xml = zerrin::DecodeChapterBytes(bytes);
  } else {
    xml = zerrin::Utf8ToWide(bytes);
    // A stored chapter ends at its first NUL, so no chapter text holds one.
    if (const auto nul = xml.find(u'\0'); nul != std::u16string::npos) xml.resize(nul);
  }
  const zerrin::PageGeometry geometry;
  zerrin::Result<zerrin::LoadedChapter> first = zerrin::ParseChapter(xml, geometry);
  if (!first) return 0;
  zerrin::Chapter& chapter = first->chapter;
  chapter.modified = true;
  const std::u16string saved = zerrin::ChapterXml(chapter, geometry, false);
  const zerrin::Result<zerrin::LoadedChapter> again = zerrin::ParseChapter(saved, geometry);
  if (!again) zerrin::fuzz::Fail("a saved chapter does not load");
  if (Fingerprint(*chapter.root) != Fingerprint(*again->chapter.root)) {
    zerrin::fuzz::Fail("a chapter changed through a save and a load");
  }
  return 0;
}
