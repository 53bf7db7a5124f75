// The renderer through the Qt canvas, compared with small golden pictures (tests/view/golden/)
// pixel by pixel with a tolerance for antialiasing and font versions. The faces are pinned:
// "楷体" must draw with LXGW WenKai and "Monaco" with DejaVu Sans Mono, as when the goldens
// were made. ZERRIN_UPDATE_GOLDENS=1 writes the pictures anew (look at each before keeping it).

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "chapter_builder.h"
#include "golden_compare.h"
#include "platform/file_system.h"
#include "platform/qt_canvas.h"
#include "support/temp_folder.h"
#include "view/core/layout/page_layout.h"
#include "view/core/paint/page_renderer.h"
#include "view/core/layout/reflow.h"
#include "view/core/layout/line_filling.h"

namespace zerrin {
namespace {

using testing::AddParagraph;
using testing::Chars;
using testing::Children;
using testing::MakeRoot;

// A 16 x 16 two-colour tile for pattern bitmap `resource`.
QImage PatternTile(QColor ground, QColor figure) {
  QImage tile(16, 16, QImage::Format_RGB32);
  tile.fill(ground);
  QPainter p(&tile);
  p.fillRect(0, 0, 8, 8, figure);
  p.fillRect(8, 8, 8, 8, figure);
  return tile;
}

class GoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.path() / "control/IMG/Res");
    const struct {
      int resource;
      QColor ground, figure;
    } tiles[] = {{264, QColor(30, 40, 110), QColor(60, 80, 160)},
                 {261, QColor(110, 30, 30), QColor(160, 70, 60)},
                 {307, QColor(20, 80, 40), QColor(40, 120, 60)},
                 {278, QColor(70, 70, 70), QColor(110, 110, 110)}};
    for (const auto& t : tiles) {
      const auto path = folder_.path() / "control/IMG/Res" / (std::to_string(t.resource) + ".png");
      ASSERT_TRUE(PatternTile(t.ground, t.figure).save(QString::fromStdString(path.string())));
    }
    book_ = std::make_unique<PictureBook>(source_, PictureFolders{folder_.folder()});
    renderer_ = std::make_unique<PageRenderer>(*book_, colours_, layout_);
    layout_.indent = 0;
    layout_.typography = false;  // the base rules, but for the typeset pictures (Typeset)
  }

  // Lines of text as separate paragraphs of one tree at (10, 10).
  chunk* Tree(const std::vector<std::u16string_view>& lines) {
    root_ = MakeRoot(layout_);
    for (std::u16string_view line : lines) AddParagraph(*root_, {line});
    MoveTree(*root_, 10, 10, layout_);
    return root_.get();
  }

  // One paragraph of `text` filled into lines (columns) of `lineLength`, as a loaded chapter
  // is, with the tree's first line at (10, 10) (vertical: its first column ending at `right`).
  void Typeset(std::u16string_view text, int lineLength, bool vertical = false, int right = 0) {
    layout_.typography = true;
    // Western words advance as the text face draws them, as on the page.
    layout_.latin = &glyphs_.Latin(u"楷体", layout_.textSize);
    layout_.lineLength = lineLength;
    root_ = MakeRoot(layout_, vertical);
    root_->right = static_cast<std::int16_t>(right);
    AddParagraph(*root_, {text});
    MoveTree(*root_, 10, 10, layout_);
    if (vertical) root_->right = static_cast<std::int16_t>(right);
    ReflowParagraph(*root_->first, layout_);
    PlaceTree(*root_, layout_);
  }

  charItem* At(int paragraph, int index) {
    chunk* p = root_->first;
    for (int i = 0; i < paragraph; ++i) p = p->next;
    return Chars(*p->first)[static_cast<std::size_t>(index)];
  }

  QImage Render(int width, int height, TreeStyle style = {}) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QtCanvas canvas(image);
    renderer_->DrawText(canvas, *root_, style, width);
    return image;
  }

  // The chapter's style: its rows are the typeset ones.
  static TreeStyle Chapter() { return TreeStyle{.chapter = true}; }

  void ExpectGolden(const QImage& actual, const char* name) { testing::ExpectMatchesGolden(actual, name); }

  test::TempFolder folder_{"zerrin_golden"};
  QtPictureSource source_;
  QtGlyphMetrics glyphs_;
  std::unique_ptr<PictureBook> book_;
  ColourSettings colours_;
  PageGeometry layout_;
  std::unique_ptr<PageRenderer> renderer_;
  ChunkPtr root_;
};

TEST_F(GoldenTest, FacesArePinned) {
  EXPECT_EQ(QFontInfo(QtCanvas::MakeFont(FontSpec{u"楷体", 30, 0})).family(), QStringLiteral("LXGW WenKai"));
  EXPECT_EQ(QFontInfo(QtCanvas::MakeFont(FontSpec{u"Monaco", 30, 0})).family(), QStringLiteral("DejaVu Sans Mono"));
}

// The CJK stand-ins have taller line metrics than the faces they stand for; sized by their
// ideographs, an ideograph fills its cell as it would in the named face.
TEST_F(GoldenTest, IdeographsFillTheirCells) {
  for (const char16_t* face : {u"楷体", u"宋体", u"隶书"}) {
    for (int cell : {16, 30, 48}) {
      SCOPED_TRACE((QString::fromStdU16String(face) + QString::number(cell)).toStdString());
      const QFontMetricsF metrics(QtCanvas::MakeFont(FontSpec{face, cell, 0}));
      EXPECT_NEAR(metrics.horizontalAdvance(QChar(0x4E2D)), cell, 1.0);
      const QRectF ink = metrics.tightBoundingRect(QStringLiteral("中国永"));
      EXPECT_GT(ink.width() / 3, cell * 0.8) << "ideographs nearly as wide as the cell";
    }
  }
  // On the page: the ink of a row of ideographs stays inside its cells, top to bottom.
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QtCanvas canvas(image);
    canvas.SetFont(FontSpec{u"楷体", 30, 0});
    canvas.DrawText(10, 15, std::u16string_view(u"國中永"), Rgb(0, 0, 0), std::nullopt);
  }
  int top = 60, bottom = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (image.pixelColor(x, y).lightness() < 128) top = std::min(top, y), bottom = std::max(bottom, y);
  EXPECT_GE(top, 14);
  EXPECT_LE(bottom, 46);
  EXPECT_GE(bottom - top, 24);
}

TEST_F(GoldenTest, PlainAndSelectedCharacters) {
  // The carriage return in the middle and the one at the end draw nothing.
  Tree({u"選中文字ab\rc", u"Qi 气"});
  At(0, 1)->selected = 1;
  At(0, 4)->selected = 1;
  At(1, 0)->selected = 1;
  ExpectGolden(Render(300, 90), "selected");
}

TEST_F(GoldenTest, FRunsOfEveryKind) {
  Tree({u"一二三四五", u"一二三四五", u"一二三四五", u"一二三四五", u"一二三四五"});
  const int marks[] = {1, 21, 22, 23, 30};
  for (int line = 0; line < 5; ++line) {
    for (int i = 1; i <= 3; ++i) At(line, i)->fMark = static_cast<std::int16_t>(marks[line]);
  }
  ExpectGolden(Render(240, 260), "fruns");
}

TEST_F(GoldenTest, AnnotationMarks) {
  Tree({u"注释标记"});
  At(0, 1)->tMark = 4;
  At(0, 2)->tMark = 21;
  ExpectGolden(Render(150, 50), "annotation");
}

TEST_F(GoldenTest, RotatedTree) {
  Tree({u"斜体Ab"});
  root_->angle = 20;
  ExpectGolden(Render(170, 90), "rotated");
}

// Rows of eight ideographs: the comma hangs past the first row's end, the opening quotation
// mark and the Latin word go whole to the next row.
// Latin advances as the canvas draws the face: proportional in the Kai face, even in the
// monospaced one; measured once for each face and size.
TEST_F(GoldenTest, LatinAdvancesAreTheFacesOwn) {
  auto em = [](const LatinAdvances& table, char16_t ch) { return table.em[ch - LatinAdvances::kFirst]; };
  const LatinAdvances& kai = glyphs_.Latin(u"楷体", 30);
  const LatinAdvances& mono = glyphs_.Latin(u"Monaco", 30);
  EXPECT_LT(em(kai, u'i') * 1.5F, em(kai, u'W'));
  EXPECT_FLOAT_EQ(em(mono, u'i'), em(mono, u'W'));
  EXPECT_NE(kai, mono);
  EXPECT_EQ(&glyphs_.Latin(u"楷体", 30), &kai);
  const double drawn = QFontMetricsF(QtCanvas::MakeFont(FontSpec{u"楷体", 30, 0})).horizontalAdvance(QStringLiteral("Zerrin"));
  double sum = 0;
  for (char16_t ch : std::u16string_view(u"Zerrin")) sum += em(kai, ch) * 30;
  EXPECT_NEAR(sum, drawn, 0.5);
}

TEST_F(GoldenTest, TypesetRows) {
  Typeset(u"天地玄黄宇宙洪荒，日月盈昃辰宿列“寒来暑往”秋收冬藏。闰余成岁 Zerrin 律吕调阳。", 280);
  ExpectGolden(Render(320, 210, Chapter()), "typeset_rows");
}

// Columns right to left: commas and full stops in the upper right of their cells, quotation
// marks, brackets, the dash and the ellipsis turned; a full stop hangs at a column's foot.
TEST_F(GoldenTest, TypesetColumns) {
  Typeset(u"天地玄黄，宇宙洪荒。日月“盈昃”，辰宿《列张》……寒来暑往——秋收冬藏。", 265, true, 290);
  ExpectGolden(Render(300, 320, Chapter()), "typeset_columns");
}

// Typeset rows: “ ” in the text face against the words they enclose, ”。 and 、 compressed, every
// line but the last flush at the measure.
TEST_F(GoldenTest, TypesetQuotesAndCompression) {
  Typeset(u"中平元年，张让、赵忠、封谞、段珪、曹节、侯览、蹇硕、程旷、夏恽、郭胜十人朋比为奸，号为“十常侍”。帝尊信张让，呼为“阿父”。",
          392);
  ExpectGolden(Render(380, 250, Chapter()), "typeset_quotes");
}

// Western runs set as words in the text face, a quarter em from Han text: a date re-flowed and
// a paragraph typed character by character.
TEST_F(GoldenTest, TypesetWesternRuns) {
  Typeset(u"更新时间:2007-11-16 7:55:51 本章字数:4804", 700);
  chunk* typed = AddParagraph(*root_, {u""});
  PlaceTree(*root_, layout_);
  Caret caret{typed->first, typed->first->firstChar};
  for (char16_t ch : std::u16string_view(u"输入Zerrin test abc试试")) InsertWithLineFilling(caret, MarkedChar{ch, 0, 0, 0}, layout_);
  PlaceTree(*root_, layout_);
  ExpectGolden(Render(690, 110, Chapter()), "typeset_western");
}

// Ten cells a line: the eleventh character goes back onto the line before, whose two commas
// give up their blank halves for it; the line ends at the measure.
TEST_F(GoldenTest, TypesetLoneCharacterPulledBack) {
  Typeset(u"天地玄黄宇宙洪荒日月盈昃辰宿，列张，寒来暑", 332);
  ASSERT_EQ(Children(*root_->first).size(), 2u);
  ExpectGolden(Render(340, 100, Chapter()), "typeset_lone");
}

// The same in columns: a gap between columns, corner brackets for the quotation marks, the
// small marks in the upper right of their cells, ：！ centred upright.
TEST_F(GoldenTest, TypesetColumnsWithQuotesAndMarks) {
  Typeset(u"号为“十常侍”。帝曰：“可！”于2007年、天地玄黄，宇宙洪荒。", 265, true, 290);
  ExpectGolden(Render(300, 320, Chapter()), "typeset_columns_marks");
}

TEST_F(GoldenTest, FlashModeColours) {
  Tree({u"当前字符", u"当前字符"});
  root_->mainR = 0, root_->mainG = 0, root_->mainB = 255;
  root_->auxR = 0, root_->auxG = 0, root_->auxB = 0;
  MarkCurrentCharacter(*root_, At(0, 1));
  ExpectGolden(Render(150, 90), "flash");
  // In the chapter every character takes the page text colour.
  colours_.Text = static_cast<std::int32_t>(Rgb(160, 30, 30));
  ExpectGolden(Render(150, 90, TreeStyle{.chapter = true}), "chapter_colour");
}


// Program source: key and condition words extra-bold in their colours, a string, a comment,
// the code background, and the braces of the block holding the caret line lit.
TEST_F(GoldenTest, CodeParagraphWithCaretBraces) {
  root_ = MakeRoot(layout_);
  chunk* code = AddParagraph(*root_, {u"int main() {", u"  if (n) puts(\"hi\");", u"  return 0; // 0", u"}"}, true);
  MoveTree(*root_, 10, 10, layout_);
  TreeStyle style;
  style.caretBlock = code->first->next;
  style.caretChar = Chars(*code->first->next)[2];
  const QImage image = Render(330, 120, style);
  ExpectGolden(image, "code_paragraph");
  // The lit braces are too small for the golden's tolerance alone: look at a corner of each.
  const QColor lit(RedOf(static_cast<Colour>(colours_.CurInDa)), GreenOf(static_cast<Colour>(colours_.CurInDa)),
                   BlueOf(static_cast<Colour>(colours_.CurInDa)));
  for (const chunk* line : {code->first, code->first->next->next->next}) {
    const charItem* brace = Chars(*line)[line == code->first ? 11 : 0];
    ASSERT_TRUE(brace->ch == u'{' || brace->ch == u'}');
    EXPECT_EQ(image.pixelColor(static_cast<int>(brace->left) + 1, static_cast<int>(brace->top) + 1), lit);
  }
}

}  // namespace
}  // namespace zerrin
