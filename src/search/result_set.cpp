/*
 * Keeps each found text once, in the order it was first found, using a map from text to its
 * entry's position.
 */
#include "search/result_set.h"

namespace zerrin {

void ResultSet::Add(std::u16string_view text, int tag) {
  // The map records the position the new entry will take; a text already present keeps its place
  // and only gets the new tag.
  auto [it, inserted] = index_.try_emplace(std::u16string(text), entries_.size());
  if (inserted) entries_.push_back(Entry{it->first, tag});
  else entries_[it->second].tag = tag;
}

void ResultSet::Merge(const ResultSet& later) {
  for (const Entry& e : later.entries_) Add(e.text, e.tag);
}

}  // namespace zerrin
