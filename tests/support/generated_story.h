#pragma once
// A made-up short story of Chinese prose for tests that need text shaped like a novel's but not
// a particular novel: sentences of 6 to 20 characters with commas, ending in "。", "！" or "？",
// some in quotation marks, four to seven to a paragraph, each paragraph on its own line and
// indented by two ideographic spaces. The same seed gives the same story.

#include <cstddef>
#include <string>

namespace zerrin::test {

inline std::u16string GeneratedStory(std::size_t characters, unsigned seed = 1) {
  static const std::u16string pool =
      u"天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏云腾致雨露结为霜金生丽水玉出昆冈剑号巨阙珠称夜光"
      u"我们他她说道看见走进书房门窗灯火山水城里街上老人孩子先生夫人今天明日早晚心中想起知道时候";
  unsigned state = seed * 2654435761u + 1;
  auto next = [&](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  std::u16string out;
  while (out.size() < characters) {
    out += u"\u3000\u3000";
    for (unsigned s = 0, sentences = 4 + next(4); s < sentences; ++s) {
      const bool quoted = next(5) == 0;
      if (quoted) out += u"“";
      for (unsigned c = 0, length = 6 + next(15); c < length; ++c) {
        out.push_back(pool[next(static_cast<unsigned>(pool.size()))]);
        if (c + 1 < length && c % 7 == 6) out += u"，";
      }
      out += u"。！？"[next(6) < 4 ? 0 : 1 + next(2)];
      if (quoted) out += u"”";
    }
    out += u"\n";
  }
  return out;
}

}  // namespace zerrin::test
