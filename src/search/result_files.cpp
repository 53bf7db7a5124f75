#include "search/result_files.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "document/imported_chapter.h"
#include "library/library_names.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

namespace fs = std::filesystem;

// Room for "_" + up to 4 digits + ".xml" after the name.
constexpr std::size_t kNumberSuffixBytes = 10;

struct SplitRule {
  std::size_t characters;  // a file is full once its text has this many characters...
  int remaining;           // ...while more than this many results are still to come
};

SplitRule SplitRuleOf(SearchKind kind) {
  if (kind == SearchKind::Word || kind == SearchKind::Acrostic) return {2001, 100};
  return {5001, 10};
}

// Appends the numbered and final files of one series of lines to `files`.
void ComposeSeries(const std::vector<const std::u16string*>& lines, std::u16string_view name, SplitRule rule,
                   std::u16string text, std::vector<ResultFile>& files) {
  int number = 0;
  const int total = static_cast<int>(lines.size());
  for (int i = 0; i < total; ++i) {
    text += *lines[i];
    text += u'\n';
    if (text.size() >= rule.characters && total - (i + 1) > rule.remaining) {
      files.push_back({Format(u"%s_%03d.xml", name, ++number), std::move(text)});
      text.clear();
    }
  }
  files.push_back({Format(u"%s_%03d.xml", name, number == 0 ? 0 : number + 1), std::move(text)});
}

// A name beside `base` + `stem` that does not exist yet, made as a folder.
std::optional<std::u16string> MakeFreshFolder(const std::u16string& parent, std::u16string_view stem) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::u16string path =
        JoinPath(parent, Format(u".%s.%d-%d", stem, static_cast<int>(::getpid()), static_cast<int>(counter++)));
    std::error_code ec;
    if (fs::create_directory(ToPath(path), ec)) return path;
  }
  return std::nullopt;
}

// The search text the results are named after: kinds 0-2 search for the first token alone, and
// that token is what they are filed under; kind 3 files under the whole text.
std::u16string_view NamedText(const SearchQuery& query) {
  if (query.kind == SearchKind::Paragraph || query.words.words.empty()) return query.text;
  return query.words.words.front();
}

}  // namespace

std::u16string ResultName(std::u16string_view text) {
  std::u16string name = SafeNamePart(text, kMaxNameBytes - kNumberSuffixBytes);
  if (!IsPlainName(name)) return u"默认";
  return name;
}

std::vector<ResultFile> ComposeResultFiles(const SearchQuery& query, const SearchResults& results, ResultHeader header) {
  std::vector<ResultFile> files;
  if (results.empty()) return files;
  const bool wordKind = query.kind == SearchKind::Word || query.kind == SearchKind::Acrostic;
  const ResultSet& set = wordKind ? results.words : results.others;
  const SplitRule rule = SplitRuleOf(query.kind);
  std::u16string headerLine = ResultHeaderLine(header, query.kind, results.words.size(), results.others.size());

  if (query.kind != SearchKind::Acrostic) {
    std::vector<const std::u16string*> lines;
    for (const ResultSet::Entry& e : set.entries()) lines.push_back(&e.text);
    ComposeSeries(lines, ResultName(NamedText(query)), rule, std::move(headerLine), files);
    return files;
  }
  for (std::size_t j = 0; j < query.characters.size(); ++j) {
    std::vector<const std::u16string*> lines;
    for (const ResultSet::Entry& e : set.entries())
      if (e.tag == static_cast<int>(j)) lines.push_back(&e.text);
    ComposeSeries(lines, ResultName(query.characters[j]), rule, std::move(headerLine), files);
    headerLine.clear();
  }
  return files;
}

std::u16string ResultFolder(std::u16string_view searchedFolder, const SearchQuery& query) {
  return FolderPath(JoinPath(JoinPath(JoinPath(FolderPath(searchedFolder), kSearchResultFolder), ResultName(NamedText(query))),
                             KindWord(query.kind)));
}

Result<std::u16string> WriteResultFiles(std::u16string_view searchedFolder, const SearchQuery& query,
                                        const std::vector<ResultFile>& files) {
  const std::u16string target = ResultFolder(searchedFolder, query);
  const std::u16string finalFolder(WithoutTrailingSeparator(target));
  const std::u16string parent = FolderPath(ParentPath(finalFolder));
  const std::u16string kind(KindWord(query.kind));
  if (!CreateFolderPath(parent)) return MakeError(ErrorCode::WriteFailed);

  const std::optional<std::u16string> fresh = MakeFreshFolder(parent, kind + u".new");
  if (!fresh) return MakeError(ErrorCode::WriteFailed);
  std::error_code ec;
  for (const ResultFile& file : files) {
    if (!WriteImportedChapter(JoinPath(*fresh, file.name), file.text)) {
      fs::remove_all(ToPath(*fresh), ec);
      return MakeError(ErrorCode::WriteFailed);
    }
  }

  // Swap: the earlier results step aside under a temporary name, the new ones take their place,
  // and only then are the earlier ones removed.
  std::optional<std::u16string> old;
  if (FolderExists(finalFolder)) {
    old = MakeFreshFolder(parent, kind + u".old");
    if (old) fs::rename(ToPath(finalFolder), ToPath(*old), ec);  // replaces the empty fresh folder
    if (!old || ec) {
      if (old) fs::remove(ToPath(*old), ec);
      fs::remove_all(ToPath(*fresh), ec);
      return MakeError(ErrorCode::WriteFailed);
    }
  }
  fs::rename(ToPath(*fresh), ToPath(finalFolder), ec);
  if (ec) {
    if (old) fs::rename(ToPath(*old), ToPath(finalFolder), ec);
    fs::remove_all(ToPath(*fresh), ec);
    return MakeError(ErrorCode::WriteFailed);
  }
  if (old) fs::remove_all(ToPath(*old), ec);
  return target;
}

}  // namespace zerrin
