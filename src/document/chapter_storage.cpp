#include "document/chapter_storage.h"

#include "document/scramble.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace zerrin {

std::u16string DecodeChapterBytes(std::string_view bytes) {
  std::u16string xml;
  UnscrambleText(DecodeText(bytes, CodePage::Utf16LE), xml);
  return xml;
}

std::optional<std::u16string> ReadChapterXml(std::u16string_view path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return DecodeChapterBytes(*bytes);
}

WriteStatus WriteChapterXml(std::u16string_view path, std::u16string_view xml) {
  std::u16string stored;
  if (ScrambleText(xml, stored) < 0) return WriteStatus::ScrambleFailed;
  return WriteFileAtomic(path, EncodeText(stored, CodePage::Utf16LE)) ? WriteStatus::Written : WriteStatus::WriteFailed;
}

}  // namespace zerrin
