// The renderer's rules through a recording canvas: picture numbers and frame counters, panels,
// faces and colours of characters, annotation marks, F-runs, and the reading screen's order.

#include <gtest/gtest.h>

#include <ostream>

#include "chapter_builder.h"
#include "platform/wide_string.h"
#include "recording_canvas.h"
#include "view/core/paint/caret.h"
#include "view/core/layout/page_layout.h"
#include "view/core/paint/page_renderer.h"

namespace zerrin {
namespace {

using testing::AddParagraph;
using testing::Call;
using testing::Chars;
using testing::FakePictureSource;
using testing::MakeRoot;
using testing::Op;
using testing::RecordingCanvas;

// The program folder that every expected path starts with, passed to every PictureFolders built in
// these tests.
constexpr char16_t kFolder[] = u"/p/";

// One row: the number, whether bamboo slips are asked for, and the exact candidate paths expected,
// in order; an empty list means no candidate at all.
struct CandidateCase {
  const char* name;
  int n;
  bool bamboo;
  std::vector<std::u16string> paths;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const CandidateCase& c, std::ostream* os) { *os << c.name; }

class PictureCandidatesTest : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(PictureCandidatesTest, NumberChoosesTheFolder) {
  // The second name is the one that appears after Pram/ in the non-bamboo frame paths below.
  PictureFolders folders{kFolder, u"默认"};
  EXPECT_EQ(PictureCandidates(GetParam().n, GetParam().bamboo, folders), GetParam().paths);
}

// The cases mark the range limits. Zero and negatives give nothing. 300 and 500 give a jpg and
// then a png under Pram/默认, or a single jpg under Pram/竹简 when bamboo. 501 to 1000 give one jpg
// under 画轴 whatever the bamboo flag. 1200 and 2001 give one gif under 动态.
INSTANTIATE_TEST_SUITE_P(
    Numbers, PictureCandidatesTest,
    ::testing::Values(
        CandidateCase{"Zero", 0, false, {}}, CandidateCase{"Negative", -3, false, {}},
        CandidateCase{"Frame", 300, false, {u"/p/control/IMG/Pram/默认/300.jpg", u"/p/control/IMG/Pram/默认/300.png"}},
        CandidateCase{"BambooSlip", 300, true, {u"/p/control/IMG/Pram/竹简/300.jpg"}},
        CandidateCase{"LastFrame", 500, false, {u"/p/control/IMG/Pram/默认/500.jpg", u"/p/control/IMG/Pram/默认/500.png"}},
        CandidateCase{"FirstMount", 501, false, {u"/p/control/IMG/画轴/501.jpg"}},
        CandidateCase{"Mount", 750, true, {u"/p/control/IMG/画轴/750.jpg"}},
        CandidateCase{"LastMount", 1000, false, {u"/p/control/IMG/画轴/1000.jpg"}},
        CandidateCase{"Pendant", 1200, false, {u"/p/control/IMG/动态/1200.gif"}},
        CandidateCase{"Animated", 2001, false, {u"/p/control/IMG/动态/2001.gif"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarkPatternTest, ResourceByMark) {
  // Marks 0, 22, -1 and 400 all give 278, so the values outside the listed ones checked here share
  // one resource.
  const std::pair<int, int> table[] = {{1, 264}, {5, 260}, {6, 258}, {7, 257}, {8, 265}, {20, 277},
                                       {21, 307}, {0, 278}, {22, 278}, {-1, 278}, {400, 278}};
  for (auto [mark, resource] : table) EXPECT_EQ(MarkPatternResource(mark), resource) << mark;
}

// Trace with three-frame gifs: the shared counter goes 1, 2, 3, 4, and the frame is the counter
// mod 3, so 1200, 1200, 1300, 1200 draw frames 1, 2, 0, 1. The four-frame 2500 has its own
// counter: 1, then the asked 6 mod 4 = 2 without a step, then 2.
TEST(PictureBookTest, AnimatedPicturesAdvanceSharedCountersPerDraw) {
  FakePictureSource source;
  source.Add(u"/p/control/IMG/动态/1200.gif", 3);
  source.Add(u"/p/control/IMG/动态/1300.gif", 3);
  source.Add(u"/p/control/IMG/动态/2500.gif", 4);
  PictureBook book(source, PictureFolders{kFolder});
  RecordingCanvas canvas(100, 100);
  const IntRect r{0, 0, 10, 10};
  // All three paths were added, so every draw here must succeed.
  for (int n : {1200, 1200, 1300, 1200}) ASSERT_TRUE(book.Draw(canvas, n, r, false));
  EXPECT_TRUE(book.Draw(canvas, 2500, r, false));
  EXPECT_TRUE(book.Draw(canvas, 2500, r, false, 6));  // asked for: 6 wraps to 2
  EXPECT_TRUE(book.Draw(canvas, 2500, r, false));
  std::vector<int> frames;
  for (const Call& c : canvas.Of(Op::Picture)) frames.push_back(c.frame);
  // 1001..2000 share one counter, pictures above 2000 another; an asked frame leaves it alone.
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1, 1, 2, 2}));
}

// Only 12.png exists. 11 has no file at all. Bamboo 12 tries only a jpg. Plain 12 misses the jpg
// and then loads the png.
TEST(PictureBookTest, MissingPicturesAreNotDrawnAndPngStandsInForJpg) {
  FakePictureSource source;
  source.Add(u"/p/control/IMG/Pram/默认/12.png");
  PictureBook book(source, PictureFolders{kFolder});
  RecordingCanvas canvas(100, 100);
  EXPECT_FALSE(book.Draw(canvas, 11, IntRect{0, 0, 5, 5}, false));
  EXPECT_FALSE(book.Draw(canvas, 12, IntRect{0, 0, 5, 5}, true)) << "bamboo slips have no png";
  EXPECT_TRUE(book.Draw(canvas, 12, IntRect{1, 2, 30, 40}, false));
  // Failed draws put nothing on the canvas, so only the third draw is logged.
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].text, u"/p/control/IMG/Pram/默认/12.png");
  // The picture is stretched to the target rectangle exactly as given.
  EXPECT_EQ(canvas.calls[0].at, (DoubleRect{1, 2, 30, 40}));
}

// A drawn screen: a root panel with three children.
struct PanelTree {
  // The root's number is 0, so it is never painted. The three containers sit at x 0, 10 and 20, y
  // 5, each 8 wide and 9 tall, so the first one's rectangle is {0, 5, 8, 14}.
  PanelTree() : root(MakeRoot(PageGeometry{})) {
    root->line = 0;
    for (int i = 0; i < 3; ++i) {
      NodeSpec shape;
      shape.type = kContainer;
      shape.level = 2;
      shape.x = static_cast<std::int16_t>(10 * i);
      shape.y = 5;
      shape.width = 8;
      shape.height = 9;
      // Chains the siblings: for i = 0, kids[0] is still null, giving nullptr; later children
      // point at the one before.
      shape.prev = kids[0] && i ? kids[i - 1] : nullptr;
      shape.parent = root.get();
      kids[i] = CreateNode(shape);
    }
  }
  ChunkPtr root;
  chunk* kids[3] = {};
};

// Only kid 0 is painted: kid 1 has number 6 but is hidden, and kid 2's number is 0.
TEST(PanelTest, OnlyPanelsWithAPictureNumberArePainted) {
  FakePictureSource source;
  source.Add(u"/p/control/IMG/Pram/默认/5.jpg");
  source.Add(u"/p/control/IMG/Pram/竹简/5.jpg");
  source.Add(u"/p/control/IMG/Pram/默认/6.jpg");
  PictureBook book(source, PictureFolders{kFolder});
  ColourSettings colours;
  PageGeometry layout;
  PageRenderer renderer(book, colours, layout);
  PanelTree tree;
  tree.kids[0]->line = 5;
  tree.kids[1]->line = 6;
  tree.kids[1]->hidden = 1;
  tree.kids[2]->line = 0;
  RecordingCanvas canvas(100, 100);
  renderer.DrawPanels(canvas, *tree.root);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].text, u"/p/control/IMG/Pram/默认/5.jpg");
  EXPECT_EQ(canvas.calls[0].at, (DoubleRect{0, 5, 8, 14}));

  // Setting slipStyle on the root moves the same panel's picture to the 竹简 folder.
  tree.root->slipStyle = 1;
  canvas.calls.clear();
  renderer.DrawPanels(canvas, *tree.root);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].text, u"/p/control/IMG/Pram/竹简/5.jpg");
}

// One tree of characters, placed, and a renderer drawing it.
class CharacterTest : public ::testing::Test {
 protected:
  // The four Res pngs are the pattern resources the mark and run tests expect. book_ and renderer_
  // take members declared before them, so their declaration order must hold.
  CharacterTest() : book_(source_, PictureFolders{kFolder}), renderer_(book_, colours_, layout_) {
    for (int r : {260, 264, 278, 307}) source_.Add(u"/p/control/IMG/Res/" + Format(u"%d", r) + u".png");
  }

  // Creates the root on first use. Each call adds a paragraph, re-places the whole tree and
  // returns the paragraph's first block.
  chunk* Line(std::u16string_view text) {
    if (!root_) root_ = MakeRoot(layout_);
    chunk* paragraph = AddParagraph(*root_, {text});
    PlaceTree(*root_, layout_);
    return paragraph->first;
  }

  // Clears the log first, so each result holds only this draw. The 1000 is the x that a circled
  // run's line reaches (see FRunTest).
  RecordingCanvas& Draw(TreeStyle style = {}) {
    canvas_.calls.clear();
    renderer_.DrawText(canvas_, *root_, style, 1000);
    return canvas_;
  }

  FakePictureSource source_;
  PictureBook book_;
  ColourSettings colours_;
  PageGeometry layout_;
  PageRenderer renderer_;
  ChunkPtr root_;
  RecordingCanvas canvas_{1000, 800};
};

TEST_F(CharacterTest, ControlCharactersAreNeverDrawn) {
  // The tab and the 0x0D character are dropped, while 0x0E still reaches the canvas.
  Line(u"a\tb\x0D\x0E" u"c");
  EXPECT_EQ(Draw().Texts(), u"ab\x0E" u"c");
}

TEST_F(CharacterTest, CharactersAreDrawnAtTheirCellsWithTheTreeFont) {
  // The angle is set after placing, so only the font changes, not the cells. The 300 in the
  // expected fonts equals the angle times ten, the escapement that VerticalFormTest checks.
  chunk* block = Line(u"字a");
  root_->angle = 30;
  const auto chars = Chars(*block);
  const auto texts = Draw().Of(Op::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].at.left, chars[0]->left);
  EXPECT_EQ(texts[0].at.top, chars[0]->top);
  EXPECT_EQ(texts[0].font, (FontSpec{u"楷体", 30, 300}));
  EXPECT_EQ(texts[1].font, (FontSpec{u"Monaco", 30, 300}));
  EXPECT_EQ(texts[1].at.left, chars[1]->left);
}

struct FaceCase {
  const char* name;
  std::u16string face;
  char16_t ch;
  std::u16string expected;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class FaceTest : public ::testing::TestWithParam<FaceCase> {};

// FaceFor is given a bare chunk whose only set field is the face name.
TEST_P(FaceTest, FaceByTreeAndCharacter) {
  chunk root;
  root.fontName = GetParam().face;
  EXPECT_EQ(FaceFor(root, GetParam().ch), GetParam().expected);
}

// With no face set, U+00FF and below get Monaco, while U+0100 and above get 楷体. With 隶书 set, 'a'
// gets Monaco, but U+00FF and 中 keep 隶书. With Arial set, every character keeps Arial.
INSTANTIATE_TEST_SUITE_P(
    Faces, FaceTest,
    ::testing::Values(FaceCase{"AutoChinese", u"", u'中', u"楷体"}, FaceCase{"AutoLatin", u"", u'a', u"Monaco"},
                      FaceCase{"AutoFirstFullCell", u"", u'\u0100', u"楷体"},
                      FaceCase{"AutoLatin1", u"", u'\u00FF', u"Monaco"},
                      FaceCase{"ChineseFaceLatinLetter", u"隶书", u'a', u"Monaco"},
                      FaceCase{"ChineseFaceChinese", u"隶书", u'中', u"隶书"},
                      // Only characters below U+00FF give way.
                      FaceCase{"ChineseFaceLastLatin1", u"隶书", u'\u00FF', u"隶书"},
                      FaceCase{"LatinFaceChinese", u"Arial", u'中', u"Arial"},
                      FaceCase{"LatinFaceLatin", u"Arial", u'a', u"Arial"}),
    [](const auto& info) { return std::string(info.param.name); });

// Flash mode 1 draws the marked character in the aux colour (0,0,0) and the others in the main
// colour (0,0,255). Mode 0 draws all of them in the aux colour.
TEST_F(CharacterTest, FlashModeOneDrawsTheCurrentCharacterInTheSecondaryColour) {
  chunk* block = Line(u"一二三");
  root_->mainR = 0, root_->mainG = 0, root_->mainB = 255;
  root_->auxR = 0, root_->auxG = 0, root_->auxB = 0;
  root_->flashMode = 1;
  // The mark is stored on the root and read back from there.
  MarkCurrentCharacter(*root_, Chars(*block)[1]);
  EXPECT_EQ(MarkedCurrentCharacter(*root_), Chars(*block)[1]);
  auto texts = Draw().Of(Op::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].colour, Rgb(0, 0, 255));
  EXPECT_EQ(texts[1].colour, Rgb(0, 0, 0));
  EXPECT_EQ(texts[2].colour, Rgb(0, 0, 255));

  root_->flashMode = 0;
  root_->auxR = 9;
  for (const Call& c : Draw().Of(Op::Text)) EXPECT_EQ(c.colour, Rgb(9, 0, 0));

  // In the chapter every character takes the page text colour.
  root_->flashMode = 1;
  // The colour settings hold plain int32 values, hence the cast.
  colours_.Text = static_cast<std::int32_t>(Rgb(1, 2, 3));
  for (const Call& c : Draw(TreeStyle{.chapter = true}).Of(Op::Text)) EXPECT_EQ(c.colour, Rgb(1, 2, 3));
}

// The selected character is white on a black background. The unselected one takes the page text
// colour and no background at all.
TEST_F(CharacterTest, SelectedCharactersAreWhiteOnBlackEvenInTheChapter) {
  chunk* block = Line(u"选中");
  Chars(*block)[0]->selected = 1;
  colours_.Text = static_cast<std::int32_t>(Rgb(1, 2, 3));
  const auto texts = Draw(TreeStyle{.chapter = true}).Of(Op::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].colour, Rgb(255, 255, 255));
  EXPECT_EQ(texts[0].background, Rgb(0, 0, 0));
  EXPECT_EQ(texts[1].colour, Rgb(1, 2, 3));
  EXPECT_FALSE(texts[1].background);
}

struct FormCase {
  const char* name;
  bool vertical;
  int angle;
  bool typography;
  bool forms;  // punctuation in its vertical forms
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class VerticalFormTest : public CharacterTest, public ::testing::WithParamInterface<FormCase> {};

// Fills and TextCentred calls are dropped, leaving the five glyphs in drawing order.
TEST_P(VerticalFormTest, PunctuationOfColumnsTakesItsVerticalForms) {
  layout_.typography = GetParam().typography;
  root_ = MakeRoot(layout_, GetParam().vertical);
  root_->right = 900;
  chunk* block = Line(u"字，“…：");
  root_->angle = static_cast<std::int16_t>(GetParam().angle);
  const auto chars = Chars(*block);
  std::vector<Call> texts;
  // As the chapter: its rows are the typeset ones.
  for (const Call& call : Draw(TreeStyle{.chapter = true}).calls) {
    if (call.op == Op::Text || call.op == Op::TextInCell) texts.push_back(call);
  }
  ASSERT_EQ(texts.size(), 5u);
  // Expected escapement: the tree angle times ten, e.g. 30 gives 300.
  const int angle = GetParam().angle * 10;
  struct Expected {
    Op op;
    std::u16string text;
    double x, y;
    int escapement;
  };
  const auto cell = [&](std::size_t i, const char16_t* text, Op op = Op::Text) {
    return Expected{op, text, chars[i]->left, chars[i]->top, angle};
  };
  const std::vector<Expected> upright = {cell(0, u"字"), cell(1, u"，"), cell(2, u"“"), cell(3, u"…"), cell(4, u"：")};
  // Rows: the opening quotation mark is set at the end of its cell, against the character after.
  const std::vector<Expected> row = {cell(0, u"字"), cell(1, u"，"), cell(2, u"“", Op::TextInCell), cell(3, u"…"),
                                     cell(4, u"：")};
  // Columns: the comma's vertical form, the corner bracket for the quotation mark, the ellipsis
  // turned about its cell's top-right corner, the colon centred upright.
  const std::vector<Expected> column = {cell(0, u"字"), cell(1, u"︐"), cell(2, u"﹁"),
                                        {Op::Text, u"…", chars[3]->right, chars[3]->top, -900},
                                        cell(4, u"：", Op::TextInCell)};
  // Column forms win whenever asked for. Otherwise only a typeset, horizontal, unrotated tree uses
  // the row layout. So RotatedColumn, vertical with angle 30, falls to upright.
  const std::vector<Expected>& expected =
      GetParam().forms ? column : (GetParam().typography && !GetParam().vertical && angle == 0 ? row : upright);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(texts[i].op, e.op) << i;
    EXPECT_EQ(texts[i].text, e.text) << i;
    EXPECT_DOUBLE_EQ(texts[i].at.left, e.x) << i;
    EXPECT_DOUBLE_EQ(texts[i].at.top, e.y) << i;
    // Escapement is checked only on Text calls; TextInCell calls are checked by cell origin alone.
    if (e.op == Op::Text) {
      EXPECT_EQ(texts[i].font.escapement, e.escapement) << i;
    }
    EXPECT_EQ(texts[i].font.height, 30) << i;
  }
  // In a column the colon is placed by its ink centre, not its advance box.
  if (GetParam().forms) {
    EXPECT_EQ(texts[4].align, Canvas::CellAlign::InkCentre);
  }
}

// Only the Column case gets vertical forms. RotatedColumn shows that a rotated column keeps
// upright forms even with typography on.
INSTANTIATE_TEST_SUITE_P(Trees, VerticalFormTest,
                         ::testing::Values(FormCase{"Column", true, 0, true, true},
                                           FormCase{"ColumnWithoutTypography", true, 0, false, false},
                                           FormCase{"Row", false, 0, true, false},
                                           FormCase{"RowWithoutTypography", false, 0, false, false},
                                           FormCase{"RotatedColumn", true, 30, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A typeset column: an opening mark whose blank top half was compressed away is drawn so that
// its glyph ends at its cell's foot; Western letters lie on their side, in the text face.
TEST_F(CharacterTest, ColumnsDrawCompressedOpeningMarksAtTheirFootAndLettersOnTheirSide) {
  layout_.typography = true;
  root_ = MakeRoot(layout_, /*vertical=*/true);
  root_->right = 900;
  const auto chars = Chars(*Line(u"“《a"));
  // The opening mark's cell is 15 tall, half the 30 font height, after its blank half was
  // compressed away.
  ASSERT_DOUBLE_EQ(chars[1]->bottom - chars[1]->top, 15);
  const auto texts = Draw(TreeStyle{.chapter = true}).Of(Op::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, u"﹁");
  EXPECT_DOUBLE_EQ(texts[0].at.top, chars[0]->top);
  EXPECT_EQ(texts[1].text, u"《");
  EXPECT_DOUBLE_EQ(texts[1].at.left, chars[1]->right);
  // Top = foot - 30, so a glyph of font height 30 ends at the cell's foot.
  EXPECT_DOUBLE_EQ(texts[1].at.top, chars[1]->bottom - 30);
  EXPECT_EQ(texts[1].font.escapement, -900);
  EXPECT_EQ(texts[2].text, u"a");
  EXPECT_DOUBLE_EQ(texts[2].at.left, chars[2]->right);
  EXPECT_DOUBLE_EQ(texts[2].at.top, chars[2]->top);
  EXPECT_EQ(texts[2].font.escapement, -900);
  // Unlike a row, where FaceFor gives 'a' Monaco, a column's letter takes the text face.
  EXPECT_EQ(texts[2].font.face, u"楷体");
}

TEST_F(CharacterTest, SelectedMarkOfAColumnKeepsItsCellBlack) {
  root_ = MakeRoot(layout_, /*vertical=*/true);
  root_->right = 900;
  charItem* comma = Chars(*Line(u"，"))[0];
  comma->selected = 1;
  auto& canvas = Draw();
  const auto fills = canvas.Of(Op::Fill);
  ASSERT_EQ(fills.size(), 1u);
  // The one fill covers exactly the comma's cell, in black.
  EXPECT_EQ(fills[0].at, (DoubleRect{comma->left, comma->top, comma->right, comma->bottom}));
  EXPECT_EQ(fills[0].colour, Rgb(0, 0, 0));
  const auto texts = canvas.Of(Op::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].colour, Rgb(255, 255, 255));
  EXPECT_FALSE(texts[0].background) << "the glyph moved; its cell was filled";
}

TEST_F(CharacterTest, PasswordBoxShowsStars) {
  // Each character, Chinese or not, becomes one star: three characters give "***".
  Line(u"pw中");
  EXPECT_EQ(Draw(TreeStyle{.passwordBox = true}).Texts(), u"***");
}

TEST_F(CharacterTest, AnnotatedCharacterIsOnlyItsMark) {
  chunk* block = Line(u"注");
  charItem* c = Chars(*block)[0];
  c->tMark = 5;
  auto& canvas = Draw();
  EXPECT_TRUE(canvas.Of(Op::Text).empty());
  const auto marks = canvas.Of(Op::RoundRect);
  ASSERT_EQ(marks.size(), 1u);
  // Mark 5 uses resource 260, the same one MarkPatternResource(5) gives.
  EXPECT_EQ(marks[0].text, u"/p/control/IMG/Res/260.png");
  // The lower-right quarter of the cell.
  EXPECT_EQ(marks[0].at.right, static_cast<int>(c->right));
  EXPECT_EQ(marks[0].at.bottom, static_cast<int>(c->bottom));
  // The sides are checked against 7.5 within 1 because the mark's rectangle is integral.
  EXPECT_NEAR(marks[0].at.right - marks[0].at.left, 7.5, 1);
  EXPECT_NEAR(marks[0].at.bottom - marks[0].at.top, 7.5, 1);
}

struct RunCase {
  const char* name;
  int mark;
  std::u16string pattern;   // empty: no rounded rectangle
  std::optional<Colour> textColour;  // none: no characters
  bool circled;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class FRunTest : public CharacterTest, public ::testing::WithParamInterface<RunCase> {};

// Characters 1 and 2 share a mark and form one run. Its rectangle runs from character 1's
// truncated left/top to character 2's truncated right, down to the block's bottom.
TEST_P(FRunTest, RunIsDrawnAsOneUnitAfterTheBlock) {
  chunk* block = Line(u"甲乙丙丁");
  const auto chars = Chars(*block);
  chars[1]->fMark = static_cast<std::int16_t>(GetParam().mark);
  chars[2]->fMark = static_cast<std::int16_t>(GetParam().mark);
  auto& canvas = Draw();
  const DoubleRect run{double(int(chars[1]->left)), double(int(chars[1]->top)), double(int(chars[2]->right)),
                       double(block->bottom)};

  // The unmarked characters first, in order; the run after them.
  ASSERT_GE(canvas.calls.size(), 2u);
  // Only the unmarked characters come before the run, so their calls are first.
  EXPECT_EQ(canvas.calls[0].text, u"甲");
  EXPECT_EQ(canvas.calls[1].text, u"丁");

  const auto rects = canvas.Of(Op::RoundRect);
  if (GetParam().pattern.empty()) {
    EXPECT_TRUE(rects.empty());
  } else {
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].text, GetParam().pattern);
    EXPECT_EQ(rects[0].at, run);
    EXPECT_EQ(rects[0].corner, 20);
  }
  const auto centred = canvas.Of(Op::TextCentred);
  if (GetParam().textColour) {
    ASSERT_EQ(centred.size(), 2u);
    EXPECT_EQ(centred[0].text, u"乙");
    EXPECT_EQ(centred[1].text, u"丙");
    EXPECT_EQ(centred[0].colour, *GetParam().textColour);
    EXPECT_EQ(centred[1].at, (DoubleRect{chars[2]->left, chars[2]->top, chars[2]->right, chars[2]->bottom}));
  } else {
    EXPECT_TRUE(centred.empty());
  }
  const auto ellipses = canvas.Of(Op::Ellipse);
  const auto lines = canvas.Of(Op::Line);
  // A circled run gets a dotted ellipse of width 3 around the run rectangle, plus one line from
  // its right edge to x 1000.
  if (GetParam().circled) {
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].at, run);
    EXPECT_EQ(ellipses[0].pen.colour, Rgb(0, 106, 14));
    EXPECT_EQ(ellipses[0].pen.width, 3);
    EXPECT_EQ(ellipses[0].pen.style, PenStyle::Dot);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at.left, run.right);
    EXPECT_EQ(lines[0].at.right, 1000) << "towards the side of the page";
  } else {
    EXPECT_TRUE(ellipses.empty());
    EXPECT_TRUE(lines.empty());
  }
}

// Marks 1, 5 and -4 give patterns 264, 260 and 278 with text in (235,235,235). Mark 21 gives 307
// with (200,255,200). Mark 22 draws only the circle. Mark 23 draws red text alone. Mark 24 draws
// nothing of the run.
INSTANTIATE_TEST_SUITE_P(
    Marks, FRunTest,
    ::testing::Values(RunCase{"Pattern1", 1, u"/p/control/IMG/Res/264.png", Rgb(235, 235, 235), false},
                      RunCase{"Pattern5", 5, u"/p/control/IMG/Res/260.png", Rgb(235, 235, 235), false},
                      RunCase{"BelowOne", -4, u"/p/control/IMG/Res/278.png", Rgb(235, 235, 235), false},
                      RunCase{"Green21", 21, u"/p/control/IMG/Res/307.png", Rgb(200, 255, 200), false},
                      RunCase{"Circled22", 22, u"", std::nullopt, true},
                      RunCase{"Red23", 23, u"", Rgb(255, 0, 0), false},
                      RunCase{"Above23", 24, u"", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Marks 5 and 21 touch but differ, so they give two rectangles split between characters 1 and 2.
TEST_F(CharacterTest, NeighbouringRunsWithOtherMarksAreSeparateUnits) {
  chunk* block = Line(u"一二三四");
  const auto chars = Chars(*block);
  chars[0]->fMark = 5;
  chars[1]->fMark = 5;
  chars[2]->fMark = 21;
  const auto rects = Draw().Of(Op::RoundRect);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].at.right, int(chars[1]->right));
  EXPECT_EQ(rects[1].at.left, int(chars[2]->left));
}

TEST_F(CharacterTest, BlocksOutsideTheCanvasAreSkipped) {
  Line(u"上");
  chunk* below = Line(u"下");
  PlaceTree(*root_, layout_);
  // The canvas ends between the two lines.
  RecordingCanvas canvas(1000, below->y);
  renderer_.DrawText(canvas, *root_, {}, 1000);
  EXPECT_EQ(canvas.Texts(), u"上");
  // A hidden block is not drawn at all.
  root_->first->first->hidden = 1;
  EXPECT_EQ(Draw().Texts(), u"下");
}

// The reading screen: one tree per slot, each holding one letter, so the drawn texts show the
// order.
class ReadingScreenTest : public ::testing::Test {
 protected:
  ReadingScreenTest() : book_(source_, PictureFolders{kFolder}), renderer_(book_, colours_, layout_) {
    // The page rectangle is the whole 1000 by 700 canvas used by Paint.
    screen_.page = IntRect{0, 0, 1000, 700};
  }

  // Each tree holds one letter, and its other ScreenTree part is left empty.
  ScreenTree Tree(char16_t letter) {
    trees_.push_back(MakeRoot(layout_));
    AddParagraph(*trees_.back(), {std::u16string(1, letter)});
    PlaceTree(*trees_.back(), layout_);
    return ScreenTree{trees_.back().get(), {}};
  }

  std::u16string Paint() {
    RecordingCanvas canvas(1000, 700);
    renderer_.PaintReadingScreen(canvas, screen_);
    // Checked on every Paint, so each case also checks that the backdrop is drawn first.
    EXPECT_EQ(canvas.calls.front().op, Op::Fill) << "the backdrop comes first";
    return canvas.Texts();
  }

  FakePictureSource source_;
  PictureBook book_;
  ColourSettings colours_;
  PageGeometry layout_;
  PageRenderer renderer_;
  ReadingScreen screen_;
  std::vector<ChunkPtr> trees_;
};

// Expected order: shown text, list overlay, banner buttons, banner text, layer panel, pendant,
// settings frame, top strip, the two list texts. The banner adds no letter, and z is skipped
// because its root is null.
TEST_F(ReadingScreenTest, TreesAreDrawnInTheReadingOrder) {
  screen_.shownText = Tree(u'a');
  screen_.listOverlay = Tree(u'b');
  screen_.banners[0] = Tree(u'c');  // panels only: its letter is not drawn
  screen_.bannerButtons[0] = Tree(u'd');
  screen_.bannerButtons[1] = Tree(u'e');
  screen_.bannerTexts[0] = Tree(u'f');
  screen_.layerPanelText = Tree(u'g');
  screen_.pendant = Tree(u'h');
  screen_.bars.settingsFrame = Tree(u'i');
  screen_.bars.topStripButtons = Tree(u'j');
  screen_.layerListText = Tree(u'k');
  screen_.secondListText = Tree(u'l');
  screen_.bars.topBarButtons = Tree(u'z');
  screen_.bars.topBarButtons.root = nullptr;       // not built
  EXPECT_EQ(Paint(), u"abdefghijkl");
  trees_[1]->hidden = 1;                // the list overlay closes
  EXPECT_EQ(Paint(), u"adefghijkl");
}

// From the cases: the right bar shows for x 910 and up, the left bar for x 150 and below, and the
// hover bar for y below topBarBottom 80. No mouse shows none. At (960, 10), R is drawn before H.
TEST_F(ReadingScreenTest, EdgeBarsFollowTheMouse) {
  screen_.rightEdgeButtons = Tree(u'R');
  screen_.leftEdgeButtons = Tree(u'L');
  screen_.topBarHover = Tree(u'H');
  screen_.topBarBottom = 80;
  const struct {
    std::optional<Point> mouse;
    const char16_t* drawn;
  } cases[] = {
      {std::nullopt, u""},  {Point{500, 400}, u""},  {Point{909, 400}, u""},  {Point{910, 400}, u"R"},
      {Point{999, 400}, u"R"}, {Point{150, 400}, u"L"}, {Point{151, 400}, u""}, {Point{500, 79}, u"H"},
      {Point{960, 10}, u"RH"},
  };
  for (const auto& c : cases) {
    screen_.mouse = c.mouse;
    EXPECT_EQ(Paint(), c.drawn) << (c.mouse ? c.mouse->x : -1) << "," << (c.mouse ? c.mouse->y : -1);
  }
}

// The limit is 700 - 130 - 110 = 460. A tree that tall gets no scroll bar; at 461 the bar is drawn
// after the text.
TEST_F(ReadingScreenTest, ScrollBarOnlyForATallTree) {
  screen_.shownText = Tree(u'a');
  screen_.scrollBar = Tree(u's');
  trees_[0]->height = 700 - 130 - 110;
  EXPECT_EQ(Paint(), u"a");
  trees_[0]->height += 1;
  EXPECT_EQ(Paint(), u"as");
}

TEST_F(ReadingScreenTest, TitleUnderlineOnlyUnderTheChapterOnScreen) {
  ScreenTree chapter = Tree(u'c');
  screen_.chapterRoot = chapter.root;
  screen_.shownText = chapter;
  screen_.titleUnderline = true;
  RecordingCanvas canvas(1000, 700);
  renderer_.PaintReadingScreen(canvas, screen_);
  const auto lines = canvas.Of(Op::Line);
  ASSERT_EQ(lines.size(), 1u);
  const chunk* first = chapter.root->first->first;
  // The underline runs from the first block's x to 980, 5 below that block's bottom.
  EXPECT_EQ(lines[0].at, (DoubleRect{double(first->x), double(first->bottom + 5), 980, double(first->bottom + 5)}));
  EXPECT_EQ(lines[0].pen.colour, 0xFF0A0Au);
  EXPECT_EQ(lines[0].pen.style, PenStyle::Dash);
  EXPECT_EQ(lines[0].pen.width, 1);

  // The chapter root stays set, but the tree on display is another one, so no underline is drawn.
  screen_.shownText = Tree(u'x');  // another screen on display
  RecordingCanvas other(1000, 700);
  renderer_.PaintReadingScreen(other, screen_);
  EXPECT_TRUE(other.Of(Op::Line).empty());
}

TEST(CaretTest, ShownOnlyInTheTreeOnScreenBelowTheTopBarWithNoPanelOpen) {
  PageGeometry layout;
  ChunkPtr chapter = MakeRoot(layout);
  ChunkPtr other = MakeRoot(layout);
  chunk* block = AddParagraph(*chapter, {u"字"})->first;
  PlaceTree(*chapter, layout);  // the block at y 130
  // Fields in order: current block, character, the tree on screen, top bar bottom 100, and no
  // covering panel.
  const CaretState shown{block, block->firstChar, chapter.get(), 100, false};
  EXPECT_TRUE(CaretVisible(shown));
  const auto bar = CaretBar(shown);
  ASSERT_TRUE(bar);
  // A bar 2 wide from the block's top at 130 down to 160.
  EXPECT_EQ(*bar, (IntRect{int(block->firstChar->left), 130, int(block->firstChar->left) + 2, 160}));

  CaretState s = shown;
  s.shownRoot = other.get();
  EXPECT_FALSE(CaretVisible(s)) << "another tree on screen";
  s = shown;
  // Top bar bottom 131 passes the block's top of 130, which hides the caret.
  s.topBarBottom = 131;
  EXPECT_FALSE(CaretVisible(s)) << "under the top bar";
  s = shown;
  s.coveringPanelOpen = true;
  EXPECT_FALSE(CaretVisible(s)) << "a panel covers the page";
  EXPECT_FALSE(CaretBar(s));
  s = shown;
  s.currentBlock = nullptr;
  EXPECT_FALSE(CaretVisible(s));
}

}  // namespace
}  // namespace zerrin
