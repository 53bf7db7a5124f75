#include "update/update_list.h"

#include "platform/code_page.h"
#include "platform/file_system_port.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "update/package_path.h"

namespace zerrin {
namespace {

// The lines of the text without their line ends ("\r\n" or "\n").
std::vector<std::u16string_view> Lines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(u'\n');
    std::u16string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::u16string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The decimal number at the start of `field` as the C runtime reads one: blanks, then an
// optional sign, then digits; 0 when there are none.
int LeadingNumber(std::u16string_view field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == u' ' || field[i] == u'\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == u'+' || field[i] == u'-')) negative = field[i++] == u'-';
  long long value = 0;
  for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i) {
    value = value * 10 + (field[i] - u'0');
    if (value > 1'000'000'000) break;  // any kind this large is "never" anyway
  }
  return static_cast<int>(negative ? -value : value);
}

// The ending is matched in any case, as installing recognises archives.
std::u16string_view WithoutZipEnding(std::u16string_view path) {
  if (path.size() >= 4 && AsciiLower(path.substr(path.size() - 4)) == u".zip") path.remove_suffix(4);
  return path;
}

}  // namespace

std::u16string UpdateListPath(std::u16string_view programFolder) {
  return JoinPath(programFolder, u"control/TempUpdate.txt");
}

UpdateList ParseUpdateList(std::string_view bytes) {
  const std::u16string text = DecodeText(bytes, CodePage::Ansi);
  const std::vector<std::u16string_view> lines = Lines(text);
  UpdateList list;
  if (lines.size() >= 2) list.downloadPage = std::u16string(lines[1].substr(0, lines[1].find(u'-')));
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::u16string_view line = lines[i];
    const std::size_t dash = line.find(u'-');
    PackageLine package;
    package.kind = LeadingNumber(line.substr(0, dash));
    if (dash != std::u16string_view::npos) {
      const std::u16string_view rest = line.substr(dash + 1);
      package.path = std::u16string(rest.substr(0, rest.find(u'-')));
    }
    list.packages.push_back(std::move(package));
  }
  return list;
}

Result<UpdateList> ReadUpdateList(FileSystem& files, std::u16string_view programFolder) {
  Result<std::string> bytes = files.ReadFile(UpdateListPath(programFolder));
  if (!bytes) return bytes.error();
  return ParseUpdateList(*bytes);
}

std::vector<std::u16string> OfferedPackages(const UpdateList& list, FileSystem& files,
                                            std::u16string_view programFolder) {
  std::vector<std::u16string> offered;
  for (const PackageLine& package : list.packages) {
    // A line without a path names nothing to install (a blank line at the end of the file).
    if (package.path.empty()) continue;
    if (package.kind == 1) {
      offered.push_back(package.path);
    } else if (package.kind == 0) {
      const Result<std::u16string> target = SafeRelativePath(WithoutZipEnding(package.path));
      if (target) {
        const std::u16string where = std::u16string(programFolder) + *target;
        if (files.FileExists(where) || files.FolderExists(where)) continue;
      }
      offered.push_back(package.path);
    }
  }
  return offered;
}

}  // namespace zerrin
