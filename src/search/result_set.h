#pragma once
// The results of a search: texts found, each kept once. The word and acrostic kinds give each
// text a tag (the ordinal of the acrostic character, else 0); a text found again keeps its
// place and takes the newer tag.
//
// The order of the results is the order in which they were first found. The search adds the
// chapters' results in the order of the walk, so the result files of a library come out the
// same on every run, however the chapters were spread over threads.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zerrin {

class ResultSet {
 public:
  struct Entry {
    std::u16string text;
    int tag = 0;
  };

  void Add(std::u16string_view text, int tag = 0);
  // Adds every entry of `later` as if its texts had been found after this set's.
  void Merge(const ResultSet& later);

  const std::vector<Entry>& entries() const { return entries_; }
  int size() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::u16string, std::size_t> index_;
};

// The two sets of a search: W for kinds 0 and 1, S for kinds 2 and 3.
struct SearchResults {
  ResultSet words;
  ResultSet others;
  bool empty() const { return words.empty() && others.empty(); }
};

}  // namespace zerrin
