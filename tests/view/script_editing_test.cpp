// 繁→简 and 简→繁 on the page: the chapter on display converted by OpenCC as one edit whose
// marks stay on their characters, undone and redone exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "platform/opencc_converter.h"
#include "recording_canvas.h"
#include "recording_window.h"
#include "support/fake_clipboard.h"
#include "view/core/editing/editing_module.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"
#include "view/core/reader/page_reader.h"
#include "view/core/layout/reflow.h"

namespace zerrin {
namespace {

// A page showing a chapter of the given paragraphs, with the editing module and OpenCC's
// converters.
class ConvertingPage {
 public:
  explicit ConvertingPage(const std::vector<std::u16string>& paragraphs) {
    auto module = std::make_unique<EditingModule>(page, clipboard);
    editing = module.get();
    editing->SetScriptConverters([this](std::string_view name) { return converters.Get(name); });
    InstallReader(page, SystemLibraryPlaces(u"/tmp/zerrin_convert_none/", u"/tmp", u""), PageSubsystems{.editing = editing});
    page.AddModule(std::move(module));
    page.Resize(1000, 1050);
    page.StartNewChapter();
    chunk* root = page.chapter().root.get();
    chunk* after = root->first;
    for (const std::u16string& text : paragraphs) {
      chunk* p = AddChild(kContainer, 2, root, after);
      p->size = root->size;
      FillBlock(*AddChild(kCharBlock, 3, p, nullptr), text, true);
      after = p;
    }
    DeleteNode(root->first);  // the new chapter's empty paragraph
    RelayoutChapter(*root, page.geometry());
    page.chapter().currentBlock = FindFirstBlock(root);
    page.chapter().currentChar = page.chapter().currentBlock->firstChar;
    page.chapter().modified = false;
  }

  // Every character of the chapter with its marks, line ends left out, paragraphs apart by '\n'.
  std::vector<MarkedChar> Marked() {
    std::vector<MarkedChar> out;
    for (const chunk* p = page.chapter().root->first; p; p = NextChild(*p)) {
      if (!out.empty()) out.push_back(MarkedChar{u'\n'});
      for (const chunk* b = p->first; b; b = NextChild(*b))
        for (const charItem* c = b->firstChar; c; c = c->next)
          if (c->ch != u'\r') out.push_back(MarkedChar{c->ch, c->low, c->fMark, c->tMark});
    }
    return out;
  }
  // Marks the characters [from, to) of paragraph `paragraph` (its first line).
  void Mark(int paragraph, int from, int to, std::int16_t fMark, std::int16_t tMark) {
    chunk* p = page.chapter().root->first;
    for (int i = 0; i < paragraph; ++i) p = NextChild(*p);
    int i = 0;
    for (charItem* c = p->first->firstChar; c; c = c->next, ++i) {
      if (i >= from && i < to) {
        c->fMark = fMark;
        c->tMark = tMark;
      }
    }
  }
  std::u16string Xml() { return ChapterXml(page.chapter(), page.geometry(), true); }

  testing::RecordingWindow window;
  testing::FakePictureSource pictures;
  ColourSettings colours;
  test::FakeClipboard clipboard;
  ScriptConverterCache converters;
  PageController page{window, PageServices{u"/tmp/", pictures, colours}};
  EditingModule* editing = nullptr;
};

std::u16string Text(const std::vector<MarkedChar>& chars) {
  std::u16string text;
  for (const MarkedChar& c : chars) text += c.ch;
  return text;
}

TEST(PageScriptConversion, ConvertsAsOneStepKeepsMarksOnTheirCharactersAndUndoesExactly) {
  // 頭髮 and 計算機 are phrases; the F-run starts inside 頭髮 and ends inside 計算機, the
  // T-mark lies on 說 alone.
  ConvertingPage page({u"他說頭髮長在計算機上。", u"後來的事情，沒有人知道。"});
  page.Mark(0, 3, 6, 7, 0);  // 髮長在
  page.Mark(0, 1, 2, 0, 4);  // 說
  const std::u16string before = page.Xml();
  const std::vector<MarkedChar> marked = page.Marked();

  ASSERT_TRUE(page.page.Command(command::kToSimplified));
  const std::vector<MarkedChar> simplified = page.Marked();
  EXPECT_EQ(Text(simplified), u"他说头发长在计算机上。\n后来的事情，没有人知道。");
  ASSERT_EQ(simplified.size(), marked.size());
  for (std::size_t i = 0; i < marked.size(); ++i) {
    EXPECT_EQ(simplified[i].fMark, marked[i].fMark) << i;
    EXPECT_EQ(simplified[i].tMark, marked[i].tMark) << i;
  }
  EXPECT_TRUE(page.page.chapter().modified);
  EXPECT_EQ(page.editing->history().undoSteps(), 1u);

  ASSERT_TRUE(page.page.Command(command::kUndo));
  EXPECT_EQ(page.Xml(), before) << "undo puts back every character and mark";
  ASSERT_TRUE(page.page.Command(command::kRedo));
  EXPECT_EQ(page.Marked(), simplified);

  // And back: 简→繁 gives the traditional text again, marks still in place.
  ASSERT_TRUE(page.page.Command(command::kToTraditional));
  EXPECT_EQ(page.Marked(), marked);
  EXPECT_EQ(page.editing->history().undoSteps(), 2u);
}

TEST(PageScriptConversion, AChapterWithNothingToConvertTakesNoStep) {
  ConvertingPage page({u"天地玄黄，宇宙洪荒。"});
  ASSERT_TRUE(page.page.Command(command::kToSimplified));
  EXPECT_EQ(page.editing->history().undoSteps(), 0u);
  EXPECT_FALSE(page.page.chapter().modified);
  EXPECT_TRUE(page.window.reported.empty());
}

}  // namespace
}  // namespace zerrin
