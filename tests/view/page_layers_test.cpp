// The page layers without a window: the layer list's entries and captions, the commands on the
// selected layer, pendants, the scroll mount and text layers, driven through a recording window
// and a fake picture source (every picture 10 x 10).

#include "view/core/layers/page_layers_module.h"

#include <gtest/gtest.h>

#include <deque>

#include "document/chunk_ops.h"
#include "recording_canvas.h"
#include "recording_window.h"
#include "support/temp_folder.h"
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

}  // namespace
}  // namespace zerrin
