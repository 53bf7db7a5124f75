#pragma once
// The result files of a search: what they hold, what they are called and where they go.
//
// The results of a searched folder F for search text T and kind word K go to the folder
// F/0000_类别/T/K/, as ordinary chapter files "T_000.xml" (everything in one file) or
// "T_001.xml", "T_002.xml", … when split. The acrostic kind writes one series per character of
// T, named after the character. T is the searched word for kinds 0-2 (the first token of the
// text typed) and the whole text for kind 3; T and the characters are made safe as names first.

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "search/match_units.h"
#include "search/result_set.h"
#include "search/search_kind.h"

namespace zerrin {

struct ResultFile {
  std::u16string name;  // the file name, ".xml" included
  std::u16string text;  // one result a line, each followed by "\n"; the first file starts with the header
};

// `text` made fit to name a result folder or file: the library's safe-name rule, cut so that
// "_%03d.xml" still fits the library's name limit; "默认" when nothing usable is left (a text of
// separators only, ".", "..").
std::u16string ResultName(std::u16string_view text);

// The files a search with these results writes, in order. A file is split off when its text has
// reached 2001 characters (kinds 0, 1) or 5001 (kinds 2, 3) while more than 100 (kinds 0, 1) or
// 10 (kinds 2, 3) results are still to come. The acrostic kind runs once per character with
// its own numbering; a character without lines still gets its "_000" file, and the header is in
// the first file. Empty when the results are empty.
std::vector<ResultFile> ComposeResultFiles(const SearchQuery& query, const SearchResults& results, ResultHeader header);

// F/0000_类别/ResultName(T)/K/ for the searched folder F (with or without a trailing "/").
std::u16string ResultFolder(std::u16string_view searchedFolder, const SearchQuery& query);

// Writes `files` as chapter files into ResultFolder(...) and returns that folder. The files are
// written into a new sibling folder first; only when all of them are written does it take the
// place of the results of an earlier search of the same text and kind. On an error nothing of
// the earlier results is lost. Errors: WriteFailed.
Result<std::u16string> WriteResultFiles(std::u16string_view searchedFolder, const SearchQuery& query,
                                        const std::vector<ResultFile>& files);

}  // namespace zerrin
