/*
 * Converts plain text, marked character sequences and whole chapter trees to another script
 * through a ScriptConverter, passing over control characters and lone surrogates. ConvertChapter
 * gathers each paragraph's non-code blocks into one MarkedChar sequence without CR and converts it
 * with ConvertMarkedChars. When the length held, it writes the new characters into the existing
 * items. Otherwise it clears a caret that points into the paragraph and redoes the paragraph with
 * ConvertRunByRun, which rebuilds items through ReplaceRun. ConvertChapterFile wraps this between
 * ReadChapter and SaveChapter and writes only when something changed.
 */
#include "document/script_conversion.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "document/chapter_file.h"
#include "document/chunk_ops.h"

namespace zerrin {
namespace {

constexpr char16_t kCr = u'\r';

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether the character takes part in conversion: no control character and no lone surrogate.
bool Convertible(char16_t ch, char16_t low) {
  // Control characters (below 32, and DEL) end a stretch.
  if (ch < 32 || ch == 0x7F) return false;
  // A high surrogate counts only with its low half after it; a lone low surrogate never counts.
  if (IsHigh(ch)) return IsLow(low);
  return !IsLow(ch);
}

// A `low` of 0 means a single code unit, so only paired characters append a second one.
std::u16string TextOf(const std::vector<MarkedChar>& chars, std::size_t begin, std::size_t end) {
  std::u16string text;
  for (std::size_t i = begin; i < end; ++i) {
    text += chars[i].ch;
    if (chars[i].low) text += chars[i].low;
  }
  return text;
}

// The characters of converted text, unmarked.
std::vector<MarkedChar> CharactersOf(std::u16string_view text) {
  std::vector<MarkedChar> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    MarkedChar c{text[i], 0, 0, 0};
    // An unpaired surrogate stays an entry of its own with `low` 0; marks start at 0 for the
    // caller to fill.
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) c.low = text[++i];
    out.push_back(c);
  }
  return out;
}

// Converts chars[begin, end), every one convertible, appending the result to `out`.
void ConvertStretch(const std::vector<MarkedChar>& chars, std::size_t begin, std::size_t end,
                    const ScriptConverter& converter, std::vector<MarkedChar>& out) {
  std::vector<MarkedChar> whole = CharactersOf(converter.Convert(TextOf(chars, begin, end)));
  // Same count: marks are copied by position, the i-th output character taking the i-th input
  // character's marks.
  if (whole.size() == end - begin) {
    for (std::size_t i = 0; i < whole.size(); ++i) {
      whole[i].fMark = chars[begin + i].fMark;
      whole[i].tMark = chars[begin + i].tMark;
    }
    out.insert(out.end(), whole.begin(), whole.end());
    return;
  }
  // Different count: each maximal run of equal fMark and tMark is converted alone. For example,
  // four characters marked A,A,B,B that became three are redone as two calls, and each call's
  // output carries A or B throughout.
  for (std::size_t run = begin; run < end;) {
    std::size_t runEnd = run + 1;
    while (runEnd < end && chars[runEnd].fMark == chars[run].fMark && chars[runEnd].tMark == chars[run].tMark) ++runEnd;
    for (MarkedChar c : CharactersOf(converter.Convert(TextOf(chars, run, runEnd)))) {
      c.fMark = chars[run].fMark;
      c.tMark = chars[run].tMark;
      out.push_back(c);
    }
    run = runEnd;
  }
}

// The character blocks under `node` in reading order (the node itself when it holds characters).
void CollectBlocks(chunk& node, std::vector<chunk*>& blocks) {
  // Descent stops at a character-holding node, so its children are never collected separately.
  if (HoldsCharacters(node)) {
    blocks.push_back(&node);
    return;
  }
  for (chunk* c = node.first; c; c = NextChild(*c)) CollectBlocks(*c, blocks);
}

// Replaces the items of one run of a block by `converted`, reusing as many as it can.
void ReplaceRun(chunk& block, std::vector<charItem*>& items, const std::vector<MarkedChar>& converted) {
  // `after` is the item new characters go after and `before` the one following the run; both lie
  // outside the run, so deleting run items leaves them valid.
  charItem* after = items.front()->prev;
  charItem* before = items.back()->next;
  std::size_t i = 0;
  // The first min(old, new) items are overwritten in place, and `after` moves onto each of them.
  for (; i < converted.size() && i < items.size(); ++i) {
    items[i]->ch = converted[i].ch;
    items[i]->low = converted[i].low;
    after = items[i];
  }
  for (std::size_t j = i; j < items.size(); ++j) DeleteCharacter(items[j]);
  for (; i < converted.size(); ++i) {
    const char16_t text[2] = {converted[i].ch, converted[i].low};
    charItem* item = CreateCharacter(std::u16string_view(text, converted[i].low ? 2 : 1), after, before, block);
    item->fMark = converted[i].fMark;
    item->tMark = converted[i].tMark;
    // A new item takes its predecessor's size, or the block's when the run starts the block and no
    // item was reused.
    item->size = after ? after->size : block.size;
    after = item;
  }
}

// The paragraph converted one run of equally marked characters at a time, block by block.
int ConvertRunByRun(const std::vector<chunk*>& blocks, const ScriptConverter& converter) {
  int changed = 0;
  for (chunk* block : blocks) {
    charItem* c = block->firstChar;
    while (c) {
      if (!Convertible(c->ch, c->low)) {
        c = c->next;
        continue;
      }
      std::vector<charItem*> items{c};
      std::vector<MarkedChar> run{MarkedChar{c->ch, c->low, c->fMark, c->tMark}};
      for (charItem* n = c->next; n && Convertible(n->ch, n->low) && n->fMark == c->fMark && n->tMark == c->tMark; n = n->next) {
        items.push_back(n);
        run.push_back(MarkedChar{n->ch, n->low, n->fMark, n->tMark});
      }
      // The next item is taken before ReplaceRun, which may delete the run's items; the item after
      // the run survives.
      c = items.back()->next;
      std::vector<MarkedChar> converted = ConvertMarkedChars(run, converter);
      if (converted != run) {
        // A change counts the longer side, e.g. three characters becoming two count 3.
        changed += static_cast<int>(std::max(run.size(), converted.size()));
        ReplaceRun(*block, items, converted);
      }
    }
  }
  return changed;
}

}  // namespace

std::u16string ConvertText(std::u16string_view text, const ScriptConverter& converter) {
  std::u16string out;
  out.reserve(text.size());
  // Line feeds go to the converter with the lines around them: one call for many paragraphs
  // rather than one a line, and at most about kBatchUnits at once, so the converter's working
  // copies stay small beside a long novel.
  constexpr std::size_t kBatchUnits = 1 << 16;
  // A line feed counts as convertible, so consecutive lines join into one converter call.
  auto convertible = [&](std::size_t i) {
    return text[i] == u'\n' || Convertible(text[i], i + 1 < text.size() ? text[i + 1] : 0);
  };
  for (std::size_t i = 0; i < text.size();) {
    if (!convertible(i)) {
      // Non-convertible units are copied one at a time and split batches.
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && convertible(end)) {
      // A batch ends only at a line feed once at least kBatchUnits units are gathered, so a batch
      // never cuts a line; one line longer than that still goes whole.
      if (text[end] == u'\n' && end - i >= kBatchUnits) break;
      // convertible() accepted a high surrogate only with its low half present, so stepping two
      // stays inside the text.
      end += IsHigh(text[end]) ? 2 : 1;
    }
    out += converter.Convert(text.substr(i, end - i));
    i = end;
  }
  return out;
}

std::vector<MarkedChar> ConvertMarkedChars(const std::vector<MarkedChar>& chars, const ScriptConverter& converter) {
  std::vector<MarkedChar> out;
  out.reserve(chars.size());
  // Stretches break only at non-convertible characters; ConvertStretch decides how marks follow.
  for (std::size_t i = 0; i < chars.size();) {
    if (!Convertible(chars[i].ch, chars[i].low)) {
      out.push_back(chars[i++]);
      continue;
    }
    std::size_t end = i + 1;
    while (end < chars.size() && Convertible(chars[end].ch, chars[end].low)) ++end;
    ConvertStretch(chars, i, end, converter, out);
    i = end;
  }
  return out;
}

ChapterConversion ConvertChapter(Chapter& chapter, const ScriptConverter& converter) {
  ChapterConversion result;
  // A chapter without a root returns zero and is not marked modified.
  if (!chapter.root) return result;
  for (chunk* paragraph = chapter.root->first; paragraph; paragraph = NextChild(*paragraph)) {
    std::vector<chunk*> blocks;
    CollectBlocks(*paragraph, blocks);
    std::erase_if(blocks, [](const chunk* b) { return IsCodeLine(*b); });
    // The paragraph's text without its line ends, as one sequence.
    std::vector<charItem*> items;
    std::vector<MarkedChar> chars;
    for (chunk* b : blocks) {
      for (charItem* c = b->firstChar; c; c = c->next) {
        // CR is left out, so a phrase wrapped over two lines converts as one phrase.
        if (c->ch == kCr) continue;
        items.push_back(c);
        chars.push_back(MarkedChar{c->ch, c->low, c->fMark, c->tMark});
      }
    }
    const std::vector<MarkedChar> converted = ConvertMarkedChars(chars, converter);
    if (converted == chars) continue;
    // Same length means marks stayed by position, so only ch and low can differ; only differing
    // characters are counted.
    if (converted.size() == chars.size()) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (converted[i] == chars[i]) continue;
        items[i]->ch = converted[i].ch;
        items[i]->low = converted[i].low;
        ++result.changedCharacters;
      }
      continue;
    }
    // Items are replaced: a caret on one of them would dangle.
    for (const charItem* item : items) {
      if (item == chapter.currentChar) {
        chapter.currentChar = nullptr;
        chapter.currentBlock = nullptr;
      }
    }
    // The items still hold the old text, so the paragraph is converted again, run by run, with
    // each run replaced on its own.
    result.changedCharacters += ConvertRunByRun(blocks, converter);
    result.resizedParagraphs.push_back(paragraph);
  }
  if (result.changedCharacters > 0) chapter.modified = true;
  return result;
}

Result<int> ConvertChapterFile(std::u16string_view path, const ScriptConverter& converter) {
  // One default geometry serves both reading and saving.
  const PageGeometry geometry;
  Result<LoadedChapter> loaded = ReadChapter(path, geometry);
  if (!loaded) return loaded.error();
  Chapter& chapter = loaded->chapter;
  const int changed = ConvertChapter(chapter, converter).changedCharacters;
  // Nothing changed: 0 is returned and the file is not written.
  if (changed == 0) return 0;
  Result<SaveOutcome> saved = SaveChapter(chapter, path, geometry);
  if (!saved) return saved.error();
  return changed;
}

}  // namespace zerrin
