/*
 * Keeps the commands in a vector searched linearly by number, so the order of addition is the menu
 * order and a replaced number keeps its first place. Dispatch and both menu lists read these same
 * entries; an Add that appends may reallocate the vector and so invalidate the pointers they
 * handed out.
 */
#include "app/command_table.h"

#include <algorithm>

namespace zerrin {

void CommandTable::Add(CommandEntry entry) {
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const CommandEntry& e) { return e.id == entry.id; });
  if (same != entries_.end()) {
    *same = std::move(entry);
  } else {
    entries_.push_back(std::move(entry));
  }
}

void CommandTable::Ignore(std::initializer_list<int> ids) {
  // An ignored number gets no name, so no menu lists it, and an empty handler, so Dispatch reports
  // it as handled.
  for (int id : ids) Add(CommandEntry{id, {}, {}, [] {}});
}

const CommandEntry* CommandTable::Find(int id) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const CommandEntry& e) { return e.id == id; });
  return it == entries_.end() ? nullptr : &*it;
}

bool CommandTable::Dispatch(int id) const {
  const CommandEntry* entry = Find(id);
  if (!entry) return false;
  if (entry->handler) entry->handler();
  return true;
}

std::vector<const CommandEntry*> CommandTable::MenuEntries() const {
  std::vector<const CommandEntry*> menu;
  for (const CommandEntry& e : entries_)
    if (!e.name.empty()) menu.push_back(&e);
  return menu;
}

std::vector<const CommandEntry*> CommandTable::MenuEntries(CommandMenu menu) const {
  std::vector<const CommandEntry*> entries;
  for (const CommandEntry* e : MenuEntries())
    if (e->menu == menu) entries.push_back(e);
  return entries;
}

}  // namespace zerrin
