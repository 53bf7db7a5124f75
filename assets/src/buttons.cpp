// Button pictures: control/IMG/Button/0/N.png. A button with picture number p is drawn with
// p (normal), p + 1 (under the mouse) and p + 2 (selected). Top-bar buttons carry their
// caption; the others an icon. Where the numbers of two buttons overlap (41/42/43, 45/46/47,
// 288..290) a button's normal look wins over another's hover or selected look.

#include "generator.h"
#include "ornament.h"
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <map>

namespace zerrin::assets {
namespace {

// Draws the bar buttons and the two scroll thumbs. AddButtonJobs turns every ButtonSpec into three
// picture numbers and settles any clashes in a map before it queues one job per number. Each job
// renders either CaptionButton, a 180 x 60 rounded plaque with text, or IconButton, a 96 x 96 disc
// around a DrawIcon glyph. PaletteFor supplies the face gradient, rim and ink, so the three looks
// differ in colour, shadow and inner line. Look's values are added to picture numbers, so they
// must stay 0, 1 and 2.
enum class Look { Normal = 0, Hover = 1, Selected = 2 };
enum class Icon { None, Previous, Next, Contents, Dice, Width, Play, Voice, Search };

struct ButtonSpec {
  int p;
  const char* caption;  // nullptr for icon buttons
  // The icon is used only when caption is null; caption buttons carry Icon::None.
  Icon icon;
};

// Every button of the bars, in the order the bars are built.
const ButtonSpec kButtons[] = {
    {302, "首页", Icon::None}, {305, "藏书库", Icon::None}, {270, "新建", Icon::None},
    {273, "点评", Icon::None}, {290, "标注", Icon::None},   {276, "保存", Icon::None},
    {282, "导航", Icon::None}, {288, "HTML", Icon::None},   {296, "搜索", Icon::None},
    {47, "朗读", Icon::None},  {285, "工具", Icon::None},
    {41, nullptr, Icon::Previous}, {43, nullptr, Icon::Contents}, {42, nullptr, Icon::Next},
    {61, nullptr, Icon::Dice},     {51, nullptr, Icon::Width},
    {45, nullptr, Icon::Play},     {46, nullptr, Icon::Voice},    {279, nullptr, Icon::Search},
};

// faceTop and faceBottom are the ends of the face gradient, rim is the outline, and ink colours
// the text or glyph.
struct Palette {
  QColor faceTop, faceBottom, rim, ink;
};

// The selected look reverses the scheme: a dark red face with light ink, where the other two looks
// have light faces with dark ink.
Palette PaletteFor(Look look) {
  switch (look) {
    case Look::Normal: return {QColor(252, 248, 238), QColor(230, 217, 190), QColor(140, 100, 62), QColor(58, 42, 34)};
    case Look::Hover: return {QColor(255, 252, 242), QColor(247, 226, 176), QColor(196, 138, 48), QColor(166, 42, 28)};
    case Look::Selected: return {QColor(204, 68, 50), QColor(142, 32, 24), QColor(104, 22, 16), QColor(255, 246, 228)};
  }
  // This line is reached only for a value outside the three enumerators, and it yields
  // default-constructed colours.
  return {};
}

QImage CaptionButton(const QString& caption, Look look) {
  const int w = 180, h = 60;
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  const Palette pal = PaletteFor(look);
  // The face is inset 3 px on each side but 5 px at the bottom, which leaves room for the shadow
  // pushed 2 px down.
  const QRectF face(3, 3, w - 6, h - 8);
  // Hover gets an amber glow spread evenly around the face; the other looks get a dark drop
  // shadow. The shadow is put in before the painter is opened, so the face is drawn over it.
  if (look == Look::Hover) SoftShadow(img, face.adjusted(-1, -1, 1, 1), 13, QColor(230, 170, 60, 150), 4);
  else SoftShadow(img, face.translated(0, 2), 12, QColor(0, 0, 0, 90), 3);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient g(0, face.top(), 0, face.bottom());
  g.setColorAt(0, pal.faceTop);
  g.setColorAt(1, pal.faceBottom);
  p.setBrush(g);
  p.setPen(QPen(pal.rim, look == Look::Normal ? 1.6 : 2.0));
  p.drawRoundedRect(face, 12, 12);
  // A highlight along the top, or a pressed-in shadow for the selected look.
  QPainterPath inner;
  inner.addRoundedRect(face.adjusted(2.5, 2.5, -2.5, -2.5), 10, 10);
  p.setBrush(Qt::NoBrush);
  // A white inner line reads as a raised highlight, and a dark one on the selected look as a
  // pressed-in edge.
  p.setPen(QPen(look == Look::Selected ? QColor(0, 0, 0, 60) : QColor(255, 255, 255, 160), 1.4));
  p.drawPath(inner);
  // Small key-fret ornaments at both ends.
  const QColor fret = WithAlpha(look == Look::Selected ? pal.ink : pal.rim, 130);
  KeyFret(p, QRectF(face.left() + 9, face.center().y() - 6, 12, 12), fret, 1.3, 0);
  KeyFret(p, QRectF(face.right() - 21, face.center().y() - 6, 12, 12), fret, 1.3, 1);
  // Captions longer than two characters that start below U+0100 get 26 pt instead of 30. "HTML"
  // qualifies (4 characters, 'H'), so it fits the 174 px face, while a three-character CJK caption
  // keeps 30.
  QFont font = KaiFont(caption.size() > 2 && caption.at(0).unicode() < 0x100 ? 26 : 30, true);
  p.setFont(font);
  const QRectF textBox = face.adjusted(0, -1, 0, -1);
  if (look != Look::Selected) {
    // A light copy 1 px lower gives the text an engraved edge. The selected look skips it because
    // its face is dark.
    p.setPen(QColor(255, 255, 255, 150));
    p.drawText(textBox.translated(0, 1), Qt::AlignCenter, caption);
  }
  p.setPen(pal.ink);
  p.drawText(textBox, Qt::AlignCenter, caption);
  return img;
}

// Draws every glyph around the centre of box in units of s, half the box width. IconButton passes
// a 48 px box, so s = 24 and the basic pen is 3.36 px. save and restore keep the translation and
// pens from reaching the caller.
void DrawIcon(QPainter& p, Icon icon, const QColor& ink, const QRectF& box) {
  p.save();
  p.translate(box.center());
  const double s = box.width() / 2;  // half size
  const QPen line(ink, s * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(line);
  p.setBrush(Qt::NoBrush);
  switch (icon) {
    case Icon::Previous:
    case Icon::Next: {
      // d mirrors every x coordinate, so one path serves both directions.
      const double d = icon == Icon::Next ? 1 : -1;
      QPainterPath chevron(QPointF(-d * s * 0.25, -s * 0.55));
      chevron.lineTo(QPointF(d * s * 0.3, 0));
      chevron.lineTo(QPointF(-d * s * 0.25, s * 0.55));
      p.setPen(QPen(ink, s * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(chevron);
      break;
    }
    case Icon::Contents: {
      // A list of contents: three bullets with their lines.
      for (int i = -1; i <= 1; ++i) {
        // The three rows sit at -0.42 s, 0 and 0.42 s, which is about -10, 0 and 10 px when s =
        // 24.
        const double y = i * s * 0.42;
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(-s * 0.45, y), s * 0.1, s * 0.1);
        p.setPen(line);
        p.drawLine(QPointF(-s * 0.2, y), QPointF(s * 0.55, y));
      }
      break;
    }
    case Icon::Dice: {
      p.setPen(QPen(ink, s * 0.1));
      p.drawRoundedRect(QRectF(-s * 0.55, -s * 0.55, s * 1.1, s * 1.1), s * 0.2, s * 0.2);
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      const QPointF pips[] = {{-0.28, -0.28}, {0.28, -0.28}, {0, 0}, {-0.28, 0.28}, {0.28, 0.28}};
      // Each pip offset is given in units of s and scaled by q * s, giving the five-spot face of a
      // die.
      for (const QPointF& q : pips) p.drawEllipse(q * s, s * 0.1, s * 0.1);
      break;
    }
    case Icon::Width: {
      p.drawLine(QPointF(-s * 0.62, -s * 0.45), QPointF(-s * 0.62, s * 0.45));
      p.drawLine(QPointF(s * 0.62, -s * 0.45), QPointF(s * 0.62, s * 0.45));
      p.drawLine(QPointF(-s * 0.4, 0), QPointF(s * 0.4, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      for (double d : {-1.0, 1.0}) {
        QPolygonF head;
        // The arrow tips lie at ±0.48 s, beyond the shaft ends at ±0.4 s, so the shaft ends inside
        // the heads.
        head << QPointF(d * s * 0.48, 0) << QPointF(d * s * 0.22, -s * 0.2) << QPointF(d * s * 0.22, s * 0.2);
        p.drawPolygon(head);
      }
      break;
    }
    case Icon::Play: {
      p.setPen(QPen(ink, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(ink);
      QPolygonF tri;
      tri << QPointF(-s * 0.28, -s * 0.45) << QPointF(s * 0.5, 0) << QPointF(-s * 0.28, s * 0.45);
      p.drawPolygon(tri);
      break;
    }
    case Icon::Voice: {
      p.setPen(QPen(ink, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(ink);
      QPolygonF speaker;
      speaker << QPointF(-s * 0.6, -s * 0.18) << QPointF(-s * 0.38, -s * 0.18) << QPointF(-s * 0.1, -s * 0.42)
              << QPointF(-s * 0.1, s * 0.42) << QPointF(-s * 0.38, s * 0.18) << QPointF(-s * 0.6, s * 0.18);
      p.drawPolygon(speaker);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(ink, s * 0.11, Qt::SolidLine, Qt::RoundCap));
      // Both arcs are centred on the front of the speaker at -0.1 s. Qt measures arc angles in
      // sixteenths of a degree, so this is a 100° sweep facing right, from -50° to 50°.
      for (double r : {0.3, 0.55}) p.drawArc(QRectF(-s * 0.1 - s * r, -s * r, 2 * s * r, 2 * s * r), -50 * 16, 100 * 16);
      break;
    }
    case Icon::Search: {
      p.setPen(QPen(ink, s * 0.14));
      p.drawEllipse(QPointF(-s * 0.12, -s * 0.12), s * 0.36, s * 0.36);
      p.setPen(QPen(ink, s * 0.2, Qt::SolidLine, Qt::RoundCap));
      // The handle starts at (0.16 s, 0.16 s), 0.396 s from the lens centre, just outside its 0.36
      // s radius, so it meets the rim.
      p.drawLine(QPointF(s * 0.16, s * 0.16), QPointF(s * 0.52, s * 0.52));
      break;
    }
    case Icon::None:
      break;
  }
  p.restore();
}

QImage IconButton(Icon icon, Look look) {
  const int size = 96;
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  const Palette pal = PaletteFor(look);
  const QRectF face(6, 5, size - 12, size - 12);
  // A shadow radius of half the face width (42 px) makes the shadow round, matching the disc.
  if (look == Look::Hover) SoftShadow(img, face.adjusted(-2, -2, 2, 2), face.width() / 2, QColor(230, 170, 60, 170), 5);
  else SoftShadow(img, face.translated(0, 3), face.width() / 2, QColor(0, 0, 0, 100), 4);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient centre sits up and to the left of the face centre, so the disc looks lit from the
  // top left.
  QRadialGradient g(face.center() - QPointF(face.width() * 0.2, face.height() * 0.25), face.width() * 0.8);
  g.setColorAt(0, pal.faceTop);
  g.setColorAt(1, pal.faceBottom);
  p.setBrush(g);
  p.setPen(QPen(pal.rim, 3));
  p.drawEllipse(face);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(look == Look::Selected ? QColor(0, 0, 0, 60) : QColor(255, 255, 255, 170), 1.6));
  p.drawEllipse(face.adjusted(4, 4, -4, -4));
  DrawIcon(p, icon, pal.ink, face.adjusted(18, 18, -18, -18));
  return img;
}

// The two scroll thumbs: 106 runs up and down, 107 across.
QImage ScrollThumb(bool vertical) {
  const int len = 160, thick = 35;
  // The vertical thumb is 35 x 160 and the horizontal one 160 x 35.
  QImage img(vertical ? thick : len, vertical ? len : thick, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  const QRectF face = QRectF(QPointF(0, 0), img.size()).adjusted(5, 5, -5, -5);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs across the thickness, light in the middle, so the thumb looks rounded.
  QLinearGradient g = vertical ? QLinearGradient(face.left(), 0, face.right(), 0)
                               : QLinearGradient(0, face.top(), 0, face.bottom());
  g.setColorAt(0, QColor(214, 196, 166));
  g.setColorAt(0.45, QColor(246, 238, 222));
  g.setColorAt(1, QColor(196, 176, 142));
  p.setBrush(g);
  p.setPen(QPen(QColor(140, 100, 62), 1.5));
  // A radius of half the short side (12.5 px) makes the ends fully round.
  const double r = std::min(face.width(), face.height()) / 2;
  p.drawRoundedRect(face, r, r);
  p.setPen(QPen(QColor(140, 100, 62, 170), 1.5, Qt::SolidLine, Qt::RoundCap));
  for (int i = -1; i <= 1; ++i) {
    const QPointF c = face.center() + (vertical ? QPointF(0, i * 6) : QPointF(i * 6, 0));
    if (vertical) p.drawLine(c - QPointF(face.width() * 0.25, 0), c + QPointF(face.width() * 0.25, 0));
    else p.drawLine(c - QPointF(0, face.height() * 0.25), c + QPointF(0, face.height() * 0.25));
  }
  return img;
}

}  // namespace

void AddButtonJobs(std::vector<Job>& jobs) {
  // Claims in order: every normal look first, then hover, then selected; the first claim of a
  // number wins.
  struct Claim {
    const ButtonSpec* button;
    Look look;
  };
  // std::map keeps the numbers sorted, so the jobs are queued in ascending picture number.
  std::map<int, Claim> claims;
  for (Look look : {Look::Normal, Look::Hover, Look::Selected})
    for (const ButtonSpec& b : kButtons) claims.try_emplace(b.p + static_cast<int>(look), Claim{&b, look});
  for (const auto& [number, claim] : claims) {
    const ButtonSpec* b = claim.button;
    const Look look = claim.look;
    // b points into kButtons, an array that lives for the whole program, so the pointer stays
    // valid when the job runs later.
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/Button/0/%1.png").arg(number), [b, look] {
      return b->caption ? CaptionButton(QString::fromUtf8(b->caption), look) : IconButton(b->icon, look);
    }));
  }
  // The thumbs have fixed numbers outside the claims map, so they are queued separately.
  jobs.push_back(PictureJob(QStringLiteral("control/IMG/Button/0/106.png"), [] { return ScrollThumb(true); }));
  jobs.push_back(PictureJob(QStringLiteral("control/IMG/Button/0/107.png"), [] { return ScrollThumb(false); }));
}

}  // namespace zerrin::assets
