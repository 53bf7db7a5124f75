// The page layers without a window: the layer list's entries and captions, the commands on the
// selected layer, pendants, the scroll mount and text layers, driven through a recording window
// and a fake picture source (every picture 10 x 10).

#include "view/core/layers/page_layers_module.h"

#include <gtest/gtest.h>

#include <deque>

#include "document/chunk_ops.h"
#include "recording_canvas.h"
#include "recording_window.h"
#include "support/fake_clipboard.h"
#include "support/temp_folder.h"
#include "view/core/editing/editing_module.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"

namespace zerrin {
namespace {

using testing::RecordingWindow;
namespace cmd = command;

std::u16string BlockText(const chunk& block) {
  std::u16string text;
  for (const charItem* c = block.firstChar; c; c = c->next) text.push_back(c->ch);
  return text;
}

// A tree's text: its lines' characters without carriage returns, paragraphs joined by "\n".
std::u16string TreeText(const chunk& root) {
  std::u16string text;
  for (const chunk* p = root.first; p; p = NextChild(*p)) {
    if (p != root.first) text += u'\n';
    // A paragraph of lines, or a line of its own.
    for (const chunk* line = p->first ? p->first : p; line; line = line == p ? nullptr : NextChild(*line))
      for (const charItem* c = line->firstChar; c; c = c->next)
        if (c->ch != u'\r') text.push_back(c->ch);
  }
  return text;
}

// Whether a character of the tree under `node` has its corner at `at`.
bool HasCharacterAt(const chunk& node, Point at) {
  for (const charItem* c = node.firstChar; c; c = c->next)
    if (static_cast<int>(c->left) == at.x && static_cast<int>(c->top) == at.y) return true;
  for (const chunk* child = node.first; child; child = NextChild(*child))
    if (HasCharacterAt(*child, at)) return true;
  return false;
}

// The captions of the drawn layer list, row by row.
std::vector<std::u16string> DrawnCaptions(const chunk* list) {
  std::vector<std::u16string> rows;
  for (const chunk* row = list ? list->first : nullptr; row; row = row->next) rows.push_back(BlockText(*row));
  return rows;
}

class PageLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = kFirstPendantPicture; n < kFirstPendantPicture + kPendantPictures; ++n)
      pictures_.Add(folder_.File(u"control/IMG/动态/" + Digits(n) + u".gif"), 4);
    for (int n = kFirstMountPicture; n < kFirstMountPicture + 3 * kMountSceneries; ++n)
      pictures_.Add(folder_.File(u"control/IMG/画轴/" + Digits(n) + u".jpg"));
    pictures_.Add(folder_.File(u"control/IMG/动态/2001.gif"), 4);
    page_.Resize(1000, 800);
    page_.StartNewChapter();
    auto module = std::make_unique<PageLayersModule>(
        page_, LayerServices{.pictures = pictures_, .random = [this](int n) {
                               const int r = draws_.empty() ? 0 : draws_.front();
                               if (!draws_.empty()) draws_.pop_front();
                               return r % n;
                             }});
    layers_ = module.get();
    page_.AddModule(std::move(module));
  }

  static std::u16string Digits(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
  std::vector<std::u16string> Captions() const {
    std::vector<std::u16string> out;
    for (const LayerEntry& e : layers_->layers().entries()) out.push_back(LayerCaption(e.kind, e.hidden));
    return out;
  }
  const chunk* SelectedObject() const {
    const LayerList& list = layers_->layers();
    return static_cast<const chunk*>(list.entries()[static_cast<std::size_t>(list.selected())].object);
  }
  // How often one paint of the page draws the picture at `path`.
  int DrawsOf(const std::u16string& path) {
    testing::RecordingCanvas canvas(1000, 800);
    page_.Paint(canvas);
    int draws = 0;
    for (const testing::Call& call : canvas.Of(testing::Op::Picture)) draws += call.text == path;
    return draws;
  }

  test::TempFolder folder_{"zerrin_layers"};
  RecordingWindow window_;
  testing::FakePictureSource pictures_;
  ColourSettings colours_;
  PageController page_{window_, PageServices{folder_.folder(), pictures_, colours_}};
  PageLayersModule* layers_ = nullptr;
  std::deque<int> draws_;
};

TEST_F(PageLayersTest, HidingAndShowingAPendantChangesItsCaptionAndWhetherItIsDrawn) {
  draws_ = {4};
  layers_->Command(cmd::kAddPendant);
  const std::u16string picture = folder_.File(u"control/IMG/动态/1005.gif");
  EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"文", u"挂件"}));
  EXPECT_EQ(DrawsOf(picture), 1);

  layers_->Command(cmd::kHideLayer);
  EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"文", u"挂件|隐藏"}));
  EXPECT_EQ(DrawnCaptions(layers_->layerListTree()), (std::vector<std::u16string>{u"文", u"挂件|隐藏"}));
  EXPECT_EQ(DrawsOf(picture), 0);

  layers_->Command(cmd::kShowLayer);
  EXPECT_EQ(DrawnCaptions(layers_->layerListTree()), (std::vector<std::u16string>{u"文", u"挂件"}));
  EXPECT_EQ(DrawsOf(picture), 1);
}

TEST_F(PageLayersTest, DeletingTheChaptersEntryLeavesAnEmptyChapterWithOneLine) {
  Chapter& chapter = page_.chapter();
  FillBlock(*chapter.root->first->first, u"旧的文字", true);
  chunk* second = AddChild(kContainer, 2, chapter.root.get(), chapter.root->first);
  FillBlock(*AddChild(kCharBlock, 3, second, nullptr), u"第二段", true);
  chunk* root = chapter.root.get();

  layers_->layers().Select(0);
  layers_->Command(cmd::kDeleteLayer);

  EXPECT_EQ(chapter.root.get(), root) << "the chapter stays on the page";
  ASSERT_NE(root->first, nullptr);
  EXPECT_EQ(root->first->next, nullptr);
  EXPECT_EQ(root->first->first->next, nullptr);
  EXPECT_EQ(BlockText(*root->first->first), u"\r");
  EXPECT_EQ(chapter.currentBlock, root->first->first);
  EXPECT_TRUE(chapter.modified);
  EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"文"}));
}

TEST_F(PageLayersTest, APendantThatWouldLeaveThePageStartsInItsMiddle) {
  const int midX = page_.geometry().lineLength / 2, midY = 800 / 2;
  struct Case {
    Point origin;
    Point expected;
  } cases[] = {
      {{0, 0}, {midX, midY}},            // right edge below 20, bottom above the top bar
      {{5, 300}, {midX, 300}},           // right edge at 15
      {{400, 300}, {400, 300}},          // inside: stays
      {{page_.geometry().lineLength + 1, 300}, {midX, 300}},
      {{400, 801}, {400, midY}},         // below the window
  };
  for (const Case& c : cases) {
    layers_->SetLayerOrigin(c.origin);
    layers_->Command(cmd::kAddPendant);
    const chunk* panel = SelectedObject();
    EXPECT_EQ(panel->x, c.expected.x) << c.origin.x << "," << c.origin.y;
    EXPECT_EQ(panel->y, c.expected.y) << c.origin.x << "," << c.origin.y;
    EXPECT_EQ(panel->width, 10);
    EXPECT_EQ(panel->height, 10);
  }
}

TEST_F(PageLayersTest, ScrollMountPicturesFollowTheScenery) {
  for (int b : {0, 7, 28, 29}) {
    draws_ = {b};
    layers_->Command(cmd::kChangeScrollMount);
    const chunk* mount = layers_->scrollMount();
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->first->line, 524 + 3 * b);
    EXPECT_EQ(mount->first->next->line, 525 + 3 * b);
    EXPECT_EQ(mount->line, b == 29 ? 2001 : 526 + 3 * b);
    EXPECT_EQ(layers_->mountPicture(), b == 29 ? folder_.File(u"control/IMG/动态/2001.gif")
                                               : folder_.File(u"control/IMG/画轴/" + Digits(526 + 3 * b) + u".jpg"));
  }
}

TEST_F(PageLayersTest, ChangingTheScrollMountForgetsADroppedBackground) {
  const std::u16string dropped = folder_.File(u"dropped.jpg");
  pictures_.Add(dropped);
  // A run that drops nothing keeps the background saved by an earlier run.
  EXPECT_EQ(layers_->DroppedBackgroundToKeep(u"/earlier.png"), u"/earlier.png");
  ASSERT_TRUE(layers_->SetDroppedBackground(dropped));
  EXPECT_EQ(layers_->DroppedBackgroundToKeep(u"/earlier.png"), dropped);
  EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"文", u"背景"}));
  EXPECT_EQ(DrawsOf(dropped), 1) << "the dropped picture is the page's background";

  layers_->Command(cmd::kChangeScrollMount);
  EXPECT_TRUE(layers_->droppedBackground().empty());
  EXPECT_EQ(layers_->DroppedBackgroundToKeep(u"/earlier.png"), u"");
  EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"文"}));
  EXPECT_EQ(DrawsOf(dropped), 0);
  EXPECT_EQ(DrawsOf(layers_->mountPicture()), 1) << "the mount lies behind the page";
}

TEST_F(PageLayersTest, NewEntriesKeepTheirPlacesInTheDrawingOrder) {
  const std::u16string dropped = folder_.File(u"dropped.jpg");
  pictures_.Add(dropped);
  ASSERT_TRUE(layers_->SetDroppedBackground(dropped));
  LayerList& list = layers_->layers();
  int banner = 0;
  list.Add(kBannerLayer, &banner);
  layers_->Command(cmd::kAddPendant);
  layers_->Command(cmd::kNewTextLayer);
  layers_->Command(cmd::kAddPendant);
  EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"文", u"文", u"挂件", u"挂件", u"出屏条", u"背景"}));
  EXPECT_EQ(list.selected(), 3) << "the new entry is selected";

  // Moving forward and back exchanges with the neighbour; the selection goes along.
  layers_->Command(cmd::kLayerForward);
  EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"文", u"文", u"挂件", u"出屏条", u"挂件", u"背景"}));
  EXPECT_EQ(list.selected(), 4);
  list.Select(0);
  layers_->Command(cmd::kLayerBackward);
  EXPECT_EQ(list.selected(), 0) << "the first entry has none before it";
}

TEST_F(PageLayersTest, PendantSizesGoBySteps) {
  layers_->Command(cmd::kAddPendant);
  const chunk* panel = SelectedObject();
  layers_->Command(cmd::kEnlargePendant);
  EXPECT_EQ(panel->width, 12);
  for (int i = 0; i < 10; ++i) layers_->Command(cmd::kShrinkPendant);
  EXPECT_EQ(panel->width, 4) << "shrinking stops at 0.4, before falling below 0.3";
  EXPECT_EQ(panel->height, 4);
  layers_->Command(cmd::kNaturalSize);
  EXPECT_EQ(panel->width, 10);
}

TEST_F(PageLayersTest, NudgesAndArrowsMoveTheSelectedObjectButLeaveTheCaretsTreeToTheCaret) {
  layers_->SetLayerOrigin({400, 300});
  layers_->Command(cmd::kAddPendant);
  const chunk* panel = SelectedObject();
  page_.Command(cmd::kNudgeRight);  // through the controller, as the menu sends it
  layers_->Command(cmd::kNudgeDown);
  EXPECT_EQ(panel->x, 401);
  EXPECT_EQ(panel->y, 301);
  EXPECT_TRUE(page_.Key(KeyInput{PageKey::Left}));
  EXPECT_TRUE(page_.Key(KeyInput{PageKey::Up}));
  EXPECT_EQ(panel->x, 391);
  EXPECT_EQ(panel->y, 291);

  layers_->layers().Select(0);
  EXPECT_FALSE(layers_->OnKey(KeyInput{PageKey::Left})) << "the chapter's arrows move the caret";
  const int chapterY = page_.chapter().root->y;
  layers_->Command(cmd::kNudgeDown);
  EXPECT_EQ(page_.chapter().root->y, chapterY + 1);
}

TEST_F(PageLayersTest, NewTextLayersTakeTheCurrentTextLayersLookAndCanBeClearedAndDeleted) {
  chunk& chapter = *page_.chapter().root;
  chapter.size = 33;
  chapter.mainR = 200;
  chapter.fontName = u"楷体";
  layers_->SetLayerOrigin({120, 200});
  layers_->Command(cmd::kNewVerticalTextLayer);
  EXPECT_EQ(SelectedObject()->vertical, 1);
  layers_->Command(cmd::kNewTextLayer);
  const chunk* layer = SelectedObject();
  EXPECT_EQ(layer->vertical, 0);
  EXPECT_EQ(layer->size, 33);
  EXPECT_EQ(layer->mainR, 200);
  EXPECT_EQ(layer->fontName, u"楷体");
  EXPECT_EQ(layer->x, 120);
  EXPECT_EQ(layer->y, 200);
  EXPECT_EQ(layers_->TextLayers().size(), 2u);
  EXPECT_EQ(layers_->TextLayers().front(), layer) << "a new text layer comes right after the chapter";
  layers_->Command(cmd::kNaturalSize);
  EXPECT_EQ(layer->size, page_.geometry().textSize);

  FillBlock(*const_cast<chunk*>(layer)->first->first, u"题字", true);
  layers_->Command(cmd::kClearLayer);
  EXPECT_EQ(BlockText(*layer->first->first), u"\r");

  layers_->Command(cmd::kDeleteLayer);
  EXPECT_EQ(layers_->TextLayers().size(), 1u);
  EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"文", u"文"}));
}

// A text layer's rows are placed as the chapter's are: typeset with the page's typography on
// (”。 compressed).
TEST_F(PageLayersTest, TextLayersAreTypesetAsTheChapterIs) {
  ASSERT_TRUE(page_.geometry().typography);
  layers_->Command(cmd::kNewTextLayer);
  chunk* layer = const_cast<chunk*>(SelectedObject());
  chunk& line = *layer->first->first;
  for (const char16_t& ch : std::u16string_view(u"侍”。")) CreateCharacter({&ch, 1}, LastCharacter(line)->prev, LastCharacter(line), line);
  layers_->Command(cmd::kNudgeRight);  // the layer is placed again where it moved
  std::vector<double> widths;
  for (const charItem* c = line.firstChar; c && c->ch != u'\r'; c = c->next) widths.push_back(c->right - c->left);
  EXPECT_EQ(widths, (std::vector<double>{30, 15, 30}));
}

TEST_F(PageLayersTest, AClickOnTheDrawnListSelectsAnEntry) {
  layers_->Command(cmd::kAddPendant);
  const chunk* list = layers_->layerListTree();
  ASSERT_NE(list, nullptr);
  const chunk* first = list->first;
  EXPECT_TRUE(page_.Click(Point{first->x + first->width / 2, first->y + first->height / 2}, MouseButton::Left));
  EXPECT_EQ(layers_->layers().selected(), 0);
  list = layers_->layerListTree();
  EXPECT_EQ(list->first->layerKind, kTextLayer);
  EXPECT_EQ(list->first->next->layerKind, kPendantLayer);
  EXPECT_EQ(list->first->next->object, layers_->Pendants().front());
}

// Text layers and the editor on one page, as the view joins them: the layers first, then the
// editor, which types into whichever text holds the caret.
class TextLayerEditingTest : public PageLayersTest {
 protected:
  void SetUp() override {
    PageLayersTest::SetUp();
    auto editing = std::make_unique<EditingModule>(page_, clipboard_);
    editing_ = editing.get();
    page_.AddModule(std::move(editing));
    page_.Text(u"第一章");
    Chapter& chapter = page_.chapter();
    chapter.currentChar = chapter.currentBlock->firstChar;
    chapter.modified = false;
    layers_->SetLayerOrigin({150, 400});
  }
  // The newest text layer (it comes right after the chapter).
  const chunk& Layer() const { return *layers_->TextLayers().front(); }
  // A point in the middle of the first character of `root`'s first line.
  static Point OnFirstCharacter(const chunk& root) {
    const charItem& c = *FindFirstBlock(const_cast<chunk*>(&root))->firstChar;
    return Point{static_cast<int>(c.left) + c.size / 4, static_cast<int>(c.top) + c.size / 2};
  }

  test::FakeClipboard clipboard_;
  EditingModule* editing_ = nullptr;
};

TEST_F(TextLayerEditingTest, ANewTextLayerTakesTheTypingAndTheChapterIsLeftAlone) {
  for (const int id : {cmd::kNewTextLayer, cmd::kNewVerticalTextLayer}) {
    SCOPED_TRACE(id);
    page_.chapter().modified = false;
    layers_->Command(id);
    page_.Text(u"题字");
    page_.Key(KeyInput{PageKey::Enter});
    page_.Text(u"落款x");
    page_.Key(KeyInput{PageKey::Backspace});
    EXPECT_EQ(TreeText(Layer()), u"题字\n落款");
    EXPECT_EQ(TreeText(*page_.chapter().root), u"第一章");
    EXPECT_FALSE(page_.chapter().modified);

    // The caret is drawn in the layer, and the chapter's undo steps wait while it is there.
    const std::optional<IntRect> caret = page_.CaretRect();
    ASSERT_TRUE(caret.has_value());
    EXPECT_TRUE(HasCharacterAt(Layer(), Point{caret->left, caret->top})) << "the caret stands in the layer";
    page_.Command(cmd::kUndo);
    EXPECT_EQ(TreeText(*page_.chapter().root), u"第一章");

    // Escape hands the caret back to the chapter.
    page_.Key(KeyInput{PageKey::Escape});
    page_.Text(u"卷");
    EXPECT_EQ(TreeText(*page_.chapter().root), u"卷第一章");
    EXPECT_EQ(TreeText(Layer()), u"题字\n落款");
    page_.Key(KeyInput{PageKey::Backspace});
    EXPECT_EQ(TreeText(*page_.chapter().root), u"第一章");
  }
}

TEST_F(TextLayerEditingTest, ClicksMoveTheCaretBetweenALayerAndTheChapter) {
  layers_->Command(cmd::kNewTextLayer);
  page_.Text(u"山水");
  page_.Key(KeyInput{PageKey::Escape});

  // A press on the layer's text puts the caret there, before the character under the point.
  EXPECT_TRUE(page_.Click(OnFirstCharacter(Layer()), MouseButton::Left));
  page_.Text(u"青");
  EXPECT_EQ(TreeText(Layer()), u"青山水");
  EXPECT_EQ(SelectedObject(), &Layer()) << "the layer clicked on is the selected entry";
  EXPECT_FALSE(layers_->OnKey(KeyInput{PageKey::Left})) << "its arrows move the caret, not the layer";

  // A press on the chapter's text takes the caret back.
  EXPECT_TRUE(page_.Click(OnFirstCharacter(*page_.chapter().root), MouseButton::Left));
  page_.Text(u"序");
  EXPECT_EQ(TreeText(*page_.chapter().root), u"序第一章");
  EXPECT_EQ(TreeText(Layer()), u"青山水");
}

TEST_F(TextLayerEditingTest, SelectionPasteAndClearingWorkInTheLayer) {
  layers_->Command(cmd::kNewTextLayer);
  page_.Text(u"明月照松间");
  const chunk& line = *FindFirstBlock(const_cast<chunk*>(&Layer()));
  const charItem* third = line.firstChar->next->next;

  // Dragging over the layer's first two characters selects them; Backspace deletes them.
  page_.SetSelectionMode(true);
  page_.Click(OnFirstCharacter(Layer()), MouseButton::Left);
  const Point release{static_cast<int>(third->left) + third->size / 4, static_cast<int>(third->top) + third->size / 2};
  page_.MouseMove(release);
  page_.Release(release, MouseButton::Left);
  page_.Key(KeyInput{PageKey::Backspace});
  EXPECT_EQ(TreeText(Layer()), u"照松间");

  clipboard_.SetText(u"清泉");
  editing_->Paste();
  EXPECT_EQ(TreeText(Layer()), u"清泉照松间");
  EXPECT_EQ(TreeText(*page_.chapter().root), u"第一章");

  // Clearing the layer after the caret went back to the chapter hands the caret to the layer.
  page_.Key(KeyInput{PageKey::Escape});
  layers_->Command(cmd::kClearLayer);
  page_.Text(u"石上流");
  EXPECT_EQ(TreeText(Layer()), u"石上流");
  EXPECT_EQ(TreeText(*page_.chapter().root), u"第一章");

  // The typed layer is part of the page's picture.
  testing::RecordingCanvas canvas(1000, 800);
  page_.PaintPicture(canvas, 0);
  std::u16string drawn;
  for (const testing::Call& call : canvas.Of(testing::Op::Text)) drawn += call.text;
  EXPECT_NE(drawn.find(u"石"), std::u16string::npos);

  // Deleting the layer that has the caret gives it back to the chapter.
  layers_->Command(cmd::kDeleteLayer);
  page_.Text(u"一");
  EXPECT_EQ(TreeText(*page_.chapter().root), u"一第一章");
}

}  // namespace
}  // namespace zerrin
