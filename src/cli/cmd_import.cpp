// zerrin import FILE.txt... [--marker-a A] [--marker-b B] [--convert t2s|s2t|...]: imports TXT
// files into the program folder's library as a click on each of them on the library page would;
// a text imported before is only found again. With --convert the text is converted to another
// script before its chapters are found.

#include <cstdio>
#include <string>
#include <vector>

#include "library/txt_import.h"
#include "platform/file_system.h"
#include "platform/opencc_converter.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin::cli {
namespace {

// Gives the stderr reason for a file that gave no book when neither the split result nor the
// import named a problem; Ok, and any status not listed, ends at the generic text.
const char* WhyNothing(TxtReadStatus status) {
  switch (status) {
    case TxtReadStatus::Unreadable: return "cannot read the file";
    case TxtReadStatus::Empty: return "the file is empty";
    case TxtReadStatus::BrokenUtf8Mark: return "the file starts with a broken UTF-8 byte-order mark";
    case TxtReadStatus::EmptyBigEndian: return "the file holds only a UTF-16 byte-order mark";
    case TxtReadStatus::Ok: break;
  }
  return "nothing could be written";
}

}  // namespace

int RunImport(const std::vector<std::string>& args, const std::u16string& programFolder) {
  std::u16string markerA, markerB;
  std::vector<std::string> files;
  std::unique_ptr<ScriptConverter> converter;
  // Options may stand before, between or after the files; each one that takes a value consumes the
  // next argument, so that word is never taken as a file.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--convert") {
      // A missing or unknown conversion is a usage error (2), while a known one that fails to open
      // is a runtime error (1).
      if (i + 1 >= args.size() || !IsScriptConversion(args[i + 1])) {
        std::fprintf(stderr, "zerrin import: --convert needs one of t2s, s2t, s2tw, tw2s, s2hk, hk2s\n");
        return 2;
      }
      Result<std::unique_ptr<ScriptConverter>> opened = OpenScriptConverter(args[++i]);
      if (!opened) {
        std::fprintf(stderr, "zerrin import: %s\n", WideToUtf8(opened.error().message).c_str());
        return 1;
      }
      // A later --convert replaces an earlier converter; without any, converter stays null and
      // get() hands nullptr on.
      converter = std::move(*opened);
    } else if (args[i] == "--marker-a" || args[i] == "--marker-b") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "zerrin import: %s needs a text\n", args[i].c_str());
        return 2;
      }
      (args[i] == "--marker-a" ? markerA : markerB) = Utf8ToWide(args[i + 1]);
      ++i;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: zerrin import FILE.txt [FILE.txt...] [--marker-a A] [--marker-b B] [--convert t2s|s2t|...]\n");
    return 2;
  }

  const std::u16string library = LibraryRoot(programFolder);
  int status = 0;
  // Each file is handled on its own; a failure sets status to 1 and the loop goes on with the next
  // file.
  for (const std::string& file : files) {
    const TxtEntryOutcome outcome = OpenTxtEntry(library, PathFromBytes(file), markerA, markerB, {}, converter.get());
    const SplitResult& split = outcome.import.split;
    if (!outcome.book) {
      const std::string problem = WideToUtf8(outcome.import.problem);
      // The reason is chosen in order: a refused book folder, then a book not written whole, then
      // the import's own problem text, and only then the read status.
      std::fprintf(stderr, "zerrin import: %s: %s; nothing imported\n", file.c_str(),
                   split.bookRefused    ? "the book folder cannot be made"
                   : split.bookNotKept  ? "the book could not be written whole"
                   : !problem.empty()   ? problem.c_str()
                                        : WhyNothing(outcome.import.read));
      status = 1;
      continue;
    }
    const std::string where = PathToBytes(outcome.book->path);
    // A book without an import means the text was imported before; this is not an error and leaves
    // the status unchanged.
    if (!outcome.imported) {
      std::printf("%s: already imported, 0 chapter files written\n", where.c_str());
      continue;
    }
    std::printf("%s: encoding: %s\n", where.c_str(), TxtEncodingName(outcome.import.encoding));
    std::printf("%s: %d chapter files written\n", where.c_str(), split.filesWritten);
    // A partial split still prints its written count on stdout but makes the exit status 1.
    if (split.filesFailed > 0) {
      std::fprintf(stderr, "zerrin import: %s: %d chapter files could not be written\n", file.c_str(), split.filesFailed);
      status = 1;
    }
  }
  return status;
}

}  // namespace zerrin::cli
