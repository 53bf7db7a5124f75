#pragma once
// Glyph measures without fonts: every Latin character of "Monaco" is 0.6 em wide and of any
// other face 0.5 em; the faces and sizes asked for are noted.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/glyph_metrics.h"

namespace zerrin::test {

class FakeGlyphMetrics final : public GlyphMetrics {
 public:
  const LatinAdvances& Latin(std::u16string_view face, int cellSize) override {
    asked.emplace_back(face, cellSize);
    LatinAdvances& table = tables_[std::u16string(face)];
    table.em.fill(face == u"Monaco" ? 0.6F : 0.5F);
    return table;
  }
  std::vector<std::pair<std::u16string, int>> asked;

 private:
  std::map<std::u16string, LatinAdvances> tables_;
};

}  // namespace zerrin::test
