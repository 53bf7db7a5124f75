#pragma once
// Shared pieces of the library tests: a fresh program folder, body text that holds no heading
// of any kind, and a sink that records where in the text each written file came from.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/chapter_sink.h"
#include "library/library_store.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin::test {

// A fresh temporary program folder, removed with everything in it at the end of the test. The
// library functions get it (or its library root) passed; nothing global is set.
class TestProgramFolder {
 public:
  TestProgramFolder() = default;
  TestProgramFolder(const TestProgramFolder&) = delete;
  TestProgramFolder& operator=(const TestProgramFolder&) = delete;

  // The folder itself, ending with "/".
  const std::u16string& path() const { return folder_.folder(); }
  // Its library root, "藏书库/" below it.
  std::u16string library() const { return LibraryRoot(path()); }
  // A path below the folder, "/"-separated.
  std::u16string operator/(std::u16string_view rest) const { return path() + std::u16string(rest); }

 private:
  TempFolder folder_{"zerrin-lib"};
};

// Body text of exactly `units` code units in lines of 64 (62 characters, "。", line break): no
// line can be a heading, and it holds no heading marker, digit, Latin letter or space.
inline std::u16string Filler(std::size_t units, unsigned seed = 1) {
  static const std::u16string pool = W(
      "天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏闰余成岁律吕调阳云腾致雨露结为霜金生丽水玉出昆冈"
      "剑号巨阙珠称夜光果珍李柰菜重芥姜海咸河淡鳞潜羽翔龙师火帝鸟官人皇始制文字乃服衣裳推位让国有虞陶唐"
      "吊民伐罪周发殷汤坐朝问道垂拱平");
  std::u16string out;
  out.reserve(units);
  unsigned state = seed * 2654435761u + 1;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return pool[(state >> 16) % pool.size()];
  };
  while (out.size() < units) {
    const std::size_t left = units - out.size();
    if (left == 1) {
      out.push_back(u'\n');
      break;
    }
    const std::size_t chars = std::min<std::size_t>(62, left - 2);
    for (std::size_t i = 0; i < chars; ++i) out.push_back(next());
    out += u"。\n";
  }
  return out;
}

// A story in traditional characters, all of them in Big5.
inline const std::u16string kTraditional =
    u"那一年的冬天來得特別早，山城裡的老人們都說，這是幾十年來從未見過的景象。清晨時分，街道兩旁的屋簷上"
    u"已經積了厚厚一層白雪，孩子們興奮地跑出家門，在巷子裡堆起雪人，笑聲傳遍了整條街。\n"
    u"茶館的掌櫃姓陳，是個五十多歲的中年人，平日裡總是笑嘻嘻的，對誰都客客氣氣。這天一早，他照例打開店門，"
    u"生起爐火，燒好一壺熱水，等著熟客們上門。\n"
    u"午後，一位穿著灰色長袍的年輕人走進了茶館。他的臉上帶著旅途的疲憊，肩上背著一個舊包袱，腳下的布鞋已經"
    u"被雪水浸濕了。掌櫃連忙招呼他坐到爐邊，又替他倒了一碗熱茶。\n"
    u"年輕人道了謝，慢慢喝著茶，眼睛卻一直望著窗外的遠山。過了許久，他才開口問道：「請問掌櫃，這附近可有"
    u"一座叫做靜雲寺的廟宇？」掌櫃聽了，臉色微微一變，低聲說：「客官為何要找那個地方？」\n";

// `chapters` chapters headed 第一章, 第二章, … each holding the story `repeat` times.
inline std::u16string TraditionalNovel(int chapters, int repeat) {
  static const std::u16string numbers = u"一二三四五六七八九";
  std::u16string text = u"山城舊事\n\n";
  for (int c = 0; c < chapters; ++c) {
    text += u"第" + numbers.substr(static_cast<std::size_t>(c), 1) + u"章 山城舊事之" + numbers.substr(static_cast<std::size_t>(c), 1) + u"\n";
    for (int r = 0; r < repeat; ++r) text += kTraditional;
  }
  return text;
}

// Records each written file as a range of the split text (the views a splitter hands over point
// into it), so tests can check that the files cover the text without copying it.
class RangeSink final : public ChapterSink {
 public:
  struct Range {
    std::u16string name;
    std::size_t begin = 0;
    std::size_t end = 0;
  };

  explicit RangeSink(std::u16string_view text) : text_(text) {}

  bool WriteShortPiece(std::u16string_view bookName, std::u16string_view text) override {
    shortPiece = true;
    Record(bookName, text);
    return true;
  }
  bool BeginBook(std::u16string_view) override { return true; }
  bool WriteChapterFile(std::u16string_view fileName, std::u16string_view text) override {
    Record(fileName, text);
    return true;
  }

  std::vector<Range> ranges;
  bool shortPiece = false;

  // Every unit of the text lies in exactly one range, except single line breaks between ranges.
  ::testing::AssertionResult CoversText() const {
    std::vector<Range> sorted = ranges;
    std::sort(sorted.begin(), sorted.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    std::size_t at = 0;
    for (const Range& r : sorted) {
      if (r.begin == at + 1 && at < text_.size() && text_[at] == u'\n') at = r.begin;
      if (r.begin != at) return ::testing::AssertionFailure() << "gap or overlap at " << at << " before " << WideToUtf8(r.name);
      at = r.end;
    }
    if (at != text_.size()) return ::testing::AssertionFailure() << "text ends at " << text_.size() << ", files at " << at;
    return ::testing::AssertionSuccess();
  }

 private:
  void Record(std::u16string_view name, std::u16string_view text) {
    const std::less<const char16_t*> before;
    if (before(text.data(), text_.data()) || before(text_.data() + text_.size(), text.data() + text.size())) {
      ADD_FAILURE() << "the text of " << WideToUtf8(name) << " is not part of the split text";
      return;
    }
    const auto begin = static_cast<std::size_t>(text.data() - text_.data());
    ranges.push_back({std::u16string(name), begin, begin + text.size()});
  }

  std::u16string_view text_;
};

// The names of the files a sink received, in order.
inline std::vector<std::string> Utf8Names(const std::vector<RangeSink::Range>& ranges) {
  std::vector<std::string> names;
  for (const auto& r : ranges) names.push_back(WideToUtf8(r.name));
  return names;
}
inline std::vector<std::string> Utf8Names(const MemoryChapterSink& sink) {
  std::vector<std::string> names;
  for (const auto& f : sink.files()) names.push_back(WideToUtf8(f.name));
  return names;
}

}  // namespace zerrin::test
