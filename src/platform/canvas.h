#pragma once
// The drawing surface the page renderer paints on, and the pictures it draws. No Qt here: the
// Qt implementation (qt_canvas.h) paints with QPainter on a QImage; tests may record calls.
//
// Coordinates are client pixels, y growing downwards. Colours are 0x00BBGGRR values (red in the
// low byte). A canvas belongs to one thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zerrin {

using Colour = std::uint32_t;

constexpr Colour Rgb(int red, int green, int blue) {
  return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// Edges, right and bottom exclusive.
struct IntRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const IntRect&) const = default;
};

struct DoubleRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const DoubleRect&) const = default;
};

// A font as the page asks for it: `height` is the height of the character cell (ascent plus
// descent) in pixels, `escapement` the rotation of the text in tenths of a degree,
// counter-clockwise. Weight normal, no italics.
struct FontSpec {
  std::u16string face;
  int height = 0;
  int escapement = 0;
  bool extraBold = false;
  bool operator==(const FontSpec&) const = default;
};

enum class PenStyle { Solid, Dash, Dot };

struct Pen {
  Colour colour = 0;
  int width = 1;
  PenStyle style = PenStyle::Solid;
};

// A decoded picture, possibly with several frames (animated GIF). Immutable once loaded.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // At least 1 for a picture that loaded.
  virtual int FrameCount() const = 0;
  // Delay after `frame` in milliseconds (0 when the file gives none).
  virtual int FrameDelay(int frame) const = 0;
};

// Loads pictures from files (JPEG, PNG, GIF, BMP).
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // Null when the file does not exist or cannot be decoded.
  virtual std::unique_ptr<Picture> Load(std::u16string_view path) = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  virtual void FillRect(const IntRect& rect, Colour colour) = 0;

  // The font of the following text calls. Cheap to call with the same font again.
  virtual void SetFont(const FontSpec& font) = 0;
  // Draws `text` with the top-left corner of its cell at (x, y), turned by the font's
  // escapement about that point. With `background`, the text's cell is filled first (opaque
  // drawing); without, only the glyphs are drawn.
  virtual void DrawText(double x, double y, std::u16string_view text, Colour colour,
                        std::optional<Colour> background = std::nullopt) = 0;
  // Draws `text` on one line, centred horizontally in `cell`, from the cell's top.
  virtual void DrawTextCentred(const DoubleRect& cell, std::u16string_view text, Colour colour) = 0;
  // Draws `text` on one line in `cell` (the font's escapement is not applied): with End its
  // advance ends at the cell's right, from the cell's top; with InkCentre its ink is centred in
  // the cell both ways.
  enum class CellAlign { End, InkCentre };
  virtual void DrawTextInCell(const DoubleRect& cell, std::u16string_view text, Colour colour, CellAlign align) = 0;

  // A rectangle with rounded corners (ellipses of `cornerWidth` x `cornerHeight`), filled with
  // `pattern` tiled from the canvas origin (no fill when null) and outlined with `outline`
  // (no outline when null).
  virtual void RoundRect(const IntRect& rect, int cornerWidth, int cornerHeight, const Picture* pattern,
                         const Pen* outline) = 0;
  // The outline of the ellipse inscribed in `rect`.
  virtual void Ellipse(const IntRect& rect, const Pen& pen) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, const Pen& pen) = 0;

  // `frame` of `picture` stretched over `target` with smoothing, from its whole source area.
  // The picture must come from the PictureSource paired with this canvas.
  virtual void DrawPicture(const Picture& picture, int frame, const IntRect& target) = 0;

  // Drawing from now on lands only inside `clip` (everywhere again with nothing).
  virtual void SetClip(std::optional<IntRect> /*clip*/) {}
};

}  // namespace zerrin
