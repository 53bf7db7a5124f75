/*
 * A pair of recording fakes for renderer tests. FakePictureSource maps paths to frame counts, logs
 * every load it is asked for, and returns FakePicture objects. RecordingCanvas turns each drawing
 * call into one Call entry in `calls`, in the order made. SetFont adds no entry; instead, every
 * later entry carries the font last set. Of and Texts filter the log after drawing, and PathOf
 * turns a picture back into the path it was loaded from.
 */
#pragma once
// Fakes of the drawing surface for renderer tests: a canvas that records every call, and a
// picture source that knows a set of paths (with frame counts) and records every load.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace zerrin::testing {

// Every fake picture is 10 by 10 with a 100 delay on each frame; only the frame count varies, as
// given to Add.
class FakePicture final : public Picture {
 public:
  FakePicture(std::u16string path, int frames) : path_(std::move(path)), frames_(frames) {}
  int Width() const override { return 10; }
  int Height() const override { return 10; }
  int FrameCount() const override { return frames_; }
  int FrameDelay(int) const override { return 100; }
  const std::u16string& path() const { return path_; }

 private:
  std::u16string path_;
  int frames_;
};

class FakePictureSource final : public PictureSource {
 public:
  // Adding a path again replaces its frame count.
  void Add(std::u16string path, int frames = 1) { files_[std::move(path)] = frames; }
  std::unique_ptr<Picture> Load(std::u16string_view path) override {
    // The path is logged before the lookup, so `loads` also lists paths that are not known; those
    // return null.
    loads.emplace_back(path);
    auto it = files_.find(std::u16string(path));
    if (it == files_.end()) return nullptr;
    return std::make_unique<FakePicture>(it->first, it->second);
  }
  std::vector<std::u16string> loads;

 private:
  std::map<std::u16string, int> files_;
};

enum class Op { Fill, Text, TextCentred, TextInCell, RoundRect, Ellipse, Line, Picture };

struct Call {
  Op op = Op::Fill;
  std::u16string text;           // drawn text; the picture's path for Picture/RoundRect
  Colour colour = 0;
  std::optional<Colour> background;
  FontSpec font;                 // the font in effect
  DoubleRect at;                 // text origin (left, top) or cell; shapes' rectangles
  int frame = 0;
  Pen pen;
  int corner = 0;
  Canvas::CellAlign align = Canvas::CellAlign::End;  // TextInCell
};

class RecordingCanvas final : public Canvas {
 public:
  RecordingCanvas(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Fills carry no text; only the rectangle and colour are kept.
  void FillRect(const IntRect& r, Colour colour) override { calls.push_back(Make(Op::Fill, {}, colour, Rect(r))); }
  void SetFont(const FontSpec& font) override { font_ = font; }
  void DrawText(double x, double y, std::u16string_view text, Colour colour,
                std::optional<Colour> background) override {
    Call call = Make(Op::Text, std::u16string(text), colour, DoubleRect{x, y, x, y});
    call.background = background;
    calls.push_back(call);
  }
  void DrawTextCentred(const DoubleRect& cell, std::u16string_view text, Colour colour) override {
    calls.push_back(Make(Op::TextCentred, std::u16string(text), colour, cell));
  }
  void DrawTextInCell(const DoubleRect& cell, std::u16string_view text, Colour colour, CellAlign align) override {
    Call call = Make(Op::TextInCell, std::u16string(text), colour, cell);
    call.align = align;
    calls.push_back(call);
  }
  // Only the pattern's path and the first corner width are kept; the second corner and the pen are
  // not recorded.
  void RoundRect(const IntRect& r, int cornerWidth, int, const Picture* pattern, const Pen*) override {
    Call call = Make(Op::RoundRect, PathOf(pattern), 0, Rect(r));
    call.corner = cornerWidth;
    calls.push_back(call);
  }
  void Ellipse(const IntRect& r, const Pen& pen) override {
    Call call = Make(Op::Ellipse, {}, pen.colour, Rect(r));
    call.pen = pen;
    calls.push_back(call);
  }
  void Line(int x1, int y1, int x2, int y2, const Pen& pen) override {
    // A line has no rectangle, so its endpoints go in the rectangle's fields: (x1, y1) as left/top
    // and (x2, y2) as right/bottom.
    Call call = Make(Op::Line, {}, pen.colour, DoubleRect{double(x1), double(y1), double(x2), double(y2)});
    call.pen = pen;
    calls.push_back(call);
  }
  void DrawPicture(const Picture& picture, int frame, const IntRect& target) override {
    Call call = Make(Op::Picture, PathOf(&picture), 0, Rect(target));
    call.frame = frame;
    calls.push_back(call);
  }

  // Returns copies in recorded order, so index 0 is the first call of that kind.
  std::vector<Call> Of(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.op == op) out.push_back(c);
    }
    return out;
  }
  // Every drawn text, in order.
  std::u16string Texts() const {
    std::u16string out;
    for (const Call& c : calls) {
      if (c.op == Op::Text || c.op == Op::TextCentred || c.op == Op::TextInCell) out += c.text;
    }
    return out;
  }

  std::vector<Call> calls;

 private:
  // Each entry takes the font set at the moment of the call; a later SetFont does not change
  // entries already made.
  Call Make(Op op, std::u16string text, Colour colour, DoubleRect at) const {
    Call call;
    call.op = op;
    call.text = std::move(text);
    call.colour = colour;
    call.font = font_;
    call.at = at;
    return call;
  }
  static DoubleRect Rect(const IntRect& r) { return DoubleRect{double(r.left), double(r.top), double(r.right), double(r.bottom)}; }
  // Every non-null picture given to this canvas must be a FakePicture, which holds for pictures
  // from FakePictureSource; a null pattern is logged as "(none)".
  static std::u16string PathOf(const Picture* p) {
    return p ? static_cast<const FakePicture*>(p)->path() : std::u16string(u"(none)");
  }
  int width_, height_;
  FontSpec font_;
};

}  // namespace zerrin::testing
