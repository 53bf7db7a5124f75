/*
 * Tests drive a ReadingWorker over a FakePage that holds one tree and its lock, speaking through a
 * CSpeechVoice wrapped around a FakeSpeechEngine. With hold-until-released set, the engine parks
 * the worker inside a piece, so a test can look at the marks, the current block and how a stop
 * behaves while speech is under way. WaitUntilSpeaking(n) waits until n pieces have begun, and
 * Release lets the held piece finish. Each test builds paragraphs with AddParagraph and starts the
 * worker in WholeTree or FromCaret mode. It then waits on Idle before checking what was spoken and
 * that every mark is back.
 */
#include "speech/reading_worker.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "../view/chapter_builder.h"
#include "support/fake_speech_engine.h"

namespace zerrin {
namespace {

using namespace std::chrono_literals;
using testing::AddParagraph;
using testing::MakeRoot;

// A page holding one tree; scrolling moves every block up by the pixels scrolled.
class FakePage final : public ReadingPage {
 public:
  // The root is built from geometry, which is declared before root and so is initialised first.
  FakePage() : root(MakeRoot(geometry)) {}

  std::recursive_mutex& TreeLock() override { return lock; }
  // Returning null while shown is false models a page with nothing on display, and
  // EndsAtOnceWithNothingToReadOrNoEngine relies on it.
  chunk* ShownRoot() override { return shown ? root.get() : nullptr; }
  chunk* CurrentBlock() override { return current; }
  void SetCurrentBlock(chunk* block) override { current = block; }
  // A fixed height, so the FromCaret test can place block bottoms against it (600 - 60 is the line
  // it mentions).
  int PageHeight() override { return 600; }
  // Scrolling lowers every block's bottom by the pixels and adds them to scrolled; a scroll of 400
  // moves a block at 900 to 500.
  void ScrollBy(int pixels) override {
    scrolled += pixels;
    for (chunk* unit = root->first; unit; unit = unit->next)
      for (chunk* block = unit->first; block; block = block->next) block->bottom -= pixels;
  }
  void RequestRepaint() override { ++repaints; }
  void FinishedTree() override { finished = true; }

  // Reads the marks of a unit's first line under the lock.
  std::vector<int> Marks(const chunk* unit) {
    // Takes the same recursive mutex that TreeLock hands the worker, so the marks are not read
    // while the worker is writing them.
    std::lock_guard hold(lock);
    std::vector<int> out;
    for (const charItem* c = unit->first->firstChar; c; c = c->next) out.push_back(c->fMark);
    return out;
  }

  PageGeometry geometry;
  ChunkPtr root;
  std::recursive_mutex lock;
  bool shown = true;
  chunk* current = nullptr;
  int scrolled = 0;
  // Atomic because these are set through calls the worker makes from its own thread, while the
  // test thread reads them.
  std::atomic<int> repaints{0};
  std::atomic<bool> finished{false};
};

const std::u16string kGroups = u"天下大势分久必合，合久必分周末七国，分争并入于秦及秦灭之，后楚汉分争又并入于汉。及汉室之衰。";
// The pieces of kGroups: the first takes the comma at 28 and ends before the full stop at 39.
const std::u16string kFirst = u"天下大势分久必合，合久必分周末七国，分争并入于秦及秦灭之，后楚汉分争又并入于汉";
const std::u16string kSecond = u"。及汉室之衰。";

struct Reading : ::testing::Test {
  // The voice keeps the engine and the worker keeps page and voice, so they are declared before
  // the worker; it is destroyed first, in reverse order.
  Reading() : voice(engine), worker(page, voice) {}
  test::FakeSpeechEngine engine;
  FakePage page;
  CSpeechVoice voice;
  ReadingWorker worker;
};

TEST_F(Reading, HighlightsThePieceBeingSpokenAndPutsItsMarksBack) {
  chunk* unit = AddParagraph(*page.root, {kGroups});
  // A nonzero mark, so the test can tell that the worker restores the earlier values rather than
  // clearing to zero.
  unit->first->firstChar->fMark = 3;  // a mark of the chapter's own
  const std::vector<int> before = page.Marks(unit);
  engine.SetHoldUntilReleased(true);
  worker.Start(ReadingMode::WholeTree);

  engine.WaitUntilSpeaking(1);
  const std::vector<int> during = page.Marks(unit);
  // While the first piece is held, exactly the characters of kFirst carry mark 1, and every later
  // character keeps its earlier mark.
  for (std::size_t i = 0; i < during.size(); ++i) EXPECT_EQ(during[i], i < kFirst.size() ? 1 : before[i]) << i;
  EXPECT_EQ(page.current, unit->first);

  engine.Release();
  engine.WaitUntilSpeaking(2);
  EXPECT_EQ(page.Marks(unit)[0], 3) << "the first piece's marks are back before the second is spoken";
  engine.Release();
  worker.Idle().Wait();
  EXPECT_EQ(engine.spoken(), (std::vector<std::u16string>{kFirst, kSecond}));
  EXPECT_EQ(page.Marks(unit), before);
  EXPECT_TRUE(page.finished);
  EXPECT_FALSE(worker.reading());
}

TEST_F(Reading, AStopRequestEndsAfterThePieceOrAtOnce) {
  chunk* unit = AddParagraph(*page.root, {kGroups});
  const std::vector<int> before = page.Marks(unit);
  engine.SetHoldUntilReleased(true);

  worker.Start(ReadingMode::WholeTree);
  engine.WaitUntilSpeaking(1);
  worker.RequestStop(ReadingWorker::StopHow::AfterPiece);
  // With AfterPiece, Idle stays unset for the whole 50 ms because the engine still holds the first
  // piece.
  EXPECT_FALSE(worker.Idle().WaitFor(50ms)) << "the piece being spoken is finished first";
  engine.Release();
  worker.Idle().Wait();
  EXPECT_EQ(engine.spoken().size(), 1u);

  worker.Start(ReadingMode::WholeTree);
  engine.WaitUntilSpeaking(2);
  // Two pieces were begun, and finished stays false because the tree was never read to its end.
  worker.RequestStop(ReadingWorker::StopHow::Now);  // the engine's cancel cuts the piece off
  worker.Idle().Wait();
  EXPECT_EQ(engine.spoken().size(), 2u);
  EXPECT_EQ(page.Marks(unit), before);
  EXPECT_FALSE(page.finished);
}

TEST_F(Reading, AStopWhileTheInterfaceHoldsTheLockStillPutsTheMarksBack) {
  chunk* unit = AddParagraph(*page.root, {kGroups});
  const std::vector<int> before = page.Marks(unit);
  engine.SetHoldUntilReleased(true);

  // Stopped from the reading button while the page paints: nobody waits for the thread.
  worker.Start(ReadingMode::WholeTree);
  engine.WaitUntilSpeaking(1);
  {
    // Holding the page lock stands in for painting, so the worker cannot restore the marks until
    // the block ends; the Idle wait comes after the lock is released.
    std::lock_guard painting(page.lock);
    worker.RequestStop(ReadingWorker::StopHow::Now);
    std::this_thread::sleep_for(50ms);  // the worker meets the held lock
  }
  worker.Idle().Wait();
  EXPECT_EQ(page.Marks(unit), before);

  // Stopped and waited for by the interface thread that holds the lock: no deadlock, and the
  // marks are back when the wait returns.
  worker.Start(ReadingMode::WholeTree);
  engine.WaitUntilSpeaking(2);
  {
    std::lock_guard painting(page.lock);
    // This thread still holds the lock when StopAndWait returns, so the marks are read directly,
    // and they must already be restored.
    worker.StopAndWait();
    std::vector<int> marks;
    for (const charItem* c = unit->first->firstChar; c; c = c->next) marks.push_back(c->fMark);
    EXPECT_EQ(marks, before);
  }
}

TEST_F(Reading, ASecondStartWaitsForTheFirstThread) {
  AddParagraph(*page.root, {kGroups});
  engine.SetHoldUntilReleased(true);
  worker.Start(ReadingMode::WholeTree);
  engine.WaitUntilSpeaking(1);
  // Only a stop request: the held piece keeps the first thread running, so the Start on the other
  // thread stays blocked until Release lets the piece end.
  worker.RequestStop();

  auto second = std::async(std::launch::async, [&] { worker.Start(ReadingMode::WholeTree); });
  EXPECT_EQ(second.wait_for(50ms), std::future_status::timeout);
  EXPECT_EQ(engine.spoken().size(), 1u);
  engine.Release();
  second.get();
  engine.WaitUntilSpeaking(2);
  EXPECT_EQ(engine.spoken()[1], kFirst) << "the new reading starts from the top";
  worker.StopAndWait();
}

TEST_F(Reading, FromTheCaretStartsAtItsUnitAndScrollsNearTheBottom) {
  chunk* first = AddParagraph(*page.root, {u"第一段。"});
  chunk* second = AddParagraph(*page.root, {u"第二段。"});
  chunk* third = AddParagraph(*page.root, {u"第三段。"});
  first->first->bottom = 100;
  second->first->bottom = 560;  // past 600 - 60
  third->first->bottom = 900;   // 500 once scrolled: no second scroll
  page.current = second->first;
  // FromCaret begins at the unit of page.current, which is the second, so the first unit is
  // skipped, and the current block follows the reading to the third unit.
  worker.Start(ReadingMode::FromCaret);
  worker.Idle().Wait();
  EXPECT_EQ(engine.spoken(), (std::vector<std::u16string>{u"第二段。", u"第三段。"}));
  EXPECT_EQ(page.scrolled, 400);
  EXPECT_EQ(page.current, third->first);

  // The whole tree reads from the top and never scrolls.
  page.scrolled = 0;
  worker.Start(ReadingMode::WholeTree);
  worker.Idle().Wait();
  // spoken() accumulates across runs: two pieces from FromCaret plus three from WholeTree make
  // five, and index 2 is the first piece of the new run.
  EXPECT_EQ(engine.spoken().size(), 5u);
  EXPECT_EQ(engine.spoken()[2], u"第一段。");
  EXPECT_EQ(page.scrolled, 0);
}

TEST_F(Reading, ARestartWithANewVoiceReadsTheUnitAgain) {
  AddParagraph(*page.root, {u"第一段。"});
  chunk* second = AddParagraph(*page.root, {kGroups});
  engine.SetHoldUntilReleased(true);
  worker.Start(ReadingMode::WholeTree);
  engine.Release();
  // The first unit has one piece, so the second piece spoken is the first piece of the second
  // unit.
  engine.WaitUntilSpeaking(2);  // in the second unit
  EXPECT_EQ(engine.SelectedVoice(), 0);

  // The index is set before the restart; current still points at the second unit's line, so
  // FromCaret speaks kFirst again with voice 1.
  worker.SetVoiceIndex(1);
  worker.RequestStop(ReadingWorker::StopHow::Now);
  worker.Start(ReadingMode::FromCaret);
  engine.WaitUntilSpeaking(3);
  EXPECT_EQ(engine.spoken()[2], kFirst);
  EXPECT_EQ(engine.SelectedVoice(), 1);
  EXPECT_EQ(page.current, second->first);
  worker.StopAndWait();
}

TEST_F(Reading, EndsAtOnceWithNothingToReadOrNoEngine) {
  AddParagraph(*page.root, {u"第一段。"});
  // With no shown root, the worker ends without speaking.
  page.shown = false;
  worker.Start(ReadingMode::WholeTree);
  worker.Idle().Wait();
  EXPECT_TRUE(engine.spoken().empty());

  page.shown = true;
  // A zero timer counts as already run out; nullopt then clears it for the rest of the test.
  worker.SetSleepTimer(0ms);  // the timer has run out
  worker.Start(ReadingMode::WholeTree);
  worker.Idle().Wait();
  EXPECT_TRUE(engine.spoken().empty());
  worker.SetSleepTimer(std::nullopt);

  // The engine's failure to start leaves reading silent, and the page unchanged.
  test::FakeSpeechEngine broken;
  broken.FailInitialize(MakeError(ErrorCode::Unavailable, u"no data"));
  CSpeechVoice silent(broken);
  // A second worker on the same page whose voice failed to initialise speaks nothing and never
  // reports a finished tree.
  ReadingWorker mute(page, silent);
  mute.Start(ReadingMode::WholeTree);
  mute.Idle().Wait();
  EXPECT_TRUE(broken.spoken().empty());
  EXPECT_FALSE(page.finished);
  ASSERT_TRUE(silent.initError().has_value());
}

}  // namespace
}  // namespace zerrin
