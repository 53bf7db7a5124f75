/*
 * Turns chapter-reading failures into one stderr line. ReportChapterError picks the message by
 * error code and returns exit status 1. DamagedChapterStatus gives 0 for a whole chapter, or 1
 * after warning.
 */
#include <cstdio>

#include "cli/commands.h"

namespace zerrin::cli {

int ReportChapterError(const Error& error, const std::string& name) {
  switch (error.code) {
    case ErrorCode::WrongKind:
      std::fprintf(stderr, "zerrin: '%s' is not a chapter file\n", name.c_str());
      break;
    case ErrorCode::Refused:
      std::fprintf(stderr, "zerrin: '%s' is marked as not to be opened (Count_Error)\n", name.c_str());
      break;
    // Any other code, read failures included, gets the generic message.
    default:
      std::fprintf(stderr, "zerrin: cannot read '%s'\n", name.c_str());
  }
  return 1;
}

int DamagedChapterStatus(bool damaged, const std::string& name) {
  if (!damaged) return 0;
  std::fprintf(stderr, "zerrin: '%s' is damaged: only part of it can be read\n", name.c_str());
  return 1;
}

}  // namespace zerrin::cli
