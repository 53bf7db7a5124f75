// The main window's geometry rules: docking, sliding, full screen, dropped pictures, the
// splitter's collapse button.

#include "app/frame_geometry.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zerrin {
namespace {

const ScreenMetrics kScreen{1920, 1080, 40, 2, 4};

TEST(Docking, EachEdgeSnapsTheWindowAndChoosesItsSide) {
  const FrameRect moved{600, 300, 1400, 900};  // 800 x 600
  struct Case {
    int x, y;
    DockResult expected;
  };
  for (const Case& c : {
           Case{900, 10, {{600, -2, 1400, 598}, kDockTop}},
           Case{900, 1025, {{600, 440, 1400, 1040}, kDockBottom}},
           Case{5, 500, {{0, -2, 800, 1040}, kDockLeft}},
           Case{1915, 500, {{1120, -2, 1920, 1040}, kDockRight}},
           Case{900, 500, {moved, kDockRight}},  // away from the edges: nothing changes
       }) {
    const DockResult got = DockWhileMoving(kDockRight, c.x, c.y, moved, kScreen);
    EXPECT_EQ(got.rect, c.expected.rect) << c.x << "," << c.y;
    EXPECT_EQ(got.side, c.expected.side) << c.x << "," << c.y;
  }
  EXPECT_EQ(DockWhileMoving(kDockOff, 5, 5, moved, kScreen).side, kDockOff);
}

TEST(Docking, SlidesOutUntilTheStripShowsAndBackIntoView) {
  // Docked at the top: out of view in one window height, clamped so the strip stays.
  SlideResult out = SlideStep(kDockTop, false, {600, -2, 1400, 598}, kScreen);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.rect, (FrameRect{595, -596, 1400, 4}));
  SlideResult in = SlideStep(kDockTop, true, {600, -596, 1400, 4}, kScreen);
  EXPECT_TRUE(in.done);
  EXPECT_EQ(in.rect, (FrameRect{605, -2, 1400, 598}));

  // At the right edge the window leaves the strip (and 5 pixels more) on screen.
  out = SlideStep(kDockRight, false, {1120, -2, 1920, 1040}, kScreen);
  EXPECT_EQ(out.rect, (FrameRect{1911, -2, 2716, 1040}));
  EXPECT_TRUE(out.done);
  // A left-docked window far out needs more than one step back.
  in = SlideStep(kDockLeft, true, {-2000, -2, -1200, 1040}, kScreen);
  EXPECT_FALSE(in.done);
  EXPECT_EQ(in.rect, (FrameRect{-1195, -2, -400, 1040}));
  EXPECT_TRUE(SlideStep(kDockOff, true, in.rect, kScreen).done);
}

TEST(FullScreen, PutsThePageOverTheScreenOrFallsBackToTheScreen) {
  // The view lies 3 pixels in from the frame's left and top.
  EXPECT_EQ(FullScreenRect({100, 0, 1100, 1040}, {103, 3, 1097, 1037}, kScreen),
            (FrameRect{-3, -3, 1923, 1083}));
  EXPECT_EQ(FullScreenRect({0, 0, 100, 100}, {50, 50, 400, 400}, kScreen), (FrameRect{0, 0, 1920, 1080}));
}

TEST(DroppedPictures, AreScaledByWholeQuotientsOnly) {
  EXPECT_EQ(MeasuredPictureSize(3000, 1000, kScreen, true), (PictureSize{3000, 1000}));
  EXPECT_EQ(MeasuredPictureSize(4000, 1000, kScreen, true), (PictureSize{2000, 500}));
  EXPECT_EQ(MeasuredPictureSize(4000, 3300, kScreen, true), (PictureSize{1333, 1100}));
  EXPECT_EQ(MeasuredPictureSize(4000, 1000, kScreen, false), (PictureSize{4000, 1000}));
  for (std::u16string_view name : {u"a.PNG", u"b.jpeg", u"c.d.tif"}) EXPECT_TRUE(IsPictureFileName(name.data(), name.data() + name.size()));
  for (std::u16string_view name : {u"a.txt", u"png.x", u"gif"}) EXPECT_EQ(IsPictureFileName(name.data(), name.data() + name.size()), name == u"gif");
}

TEST(SplitterCollapse, ARightClickThenTwoClicksWidenAndRestoreTheTree) {
  SplitterCollapse collapse;
  EXPECT_EQ(collapse.ButtonRect(0, 1000, 600), (FrameRect{2, 275, 10, 325}));
  EXPECT_EQ(collapse.Toggle(200, 0, 1000), 0);  // direction 1 collapses
  EXPECT_EQ(collapse.Toggle(0, 0, 1000), 200);
  collapse.SwapDirection();
  EXPECT_EQ(collapse.direction(), 2);
  EXPECT_EQ(collapse.Toggle(200, 0, 1000), 1000);
  EXPECT_TRUE(collapse.collapsed());
  EXPECT_EQ(collapse.Toggle(1000, 0, 1000), 200);
  EXPECT_FALSE(collapse.collapsed());
}

}  // namespace
}  // namespace zerrin
