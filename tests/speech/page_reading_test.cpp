// Reading aloud on the page: the controller with the reader and the reading module, a window
// that keeps what the worker posts until the test runs it, and the fake engine.
#include "speech/page_reading.h"

#include <gtest/gtest.h>

#include "../view/recording_canvas.h"
#include "../view/recording_window.h"
#include "document/imported_chapter.h"
#include "support/fake_clipboard.h"
#include "support/fake_speech_engine.h"
#include "support/temp_folder.h"
#include "view/core/bars/button_bars.h"
#include "view/core/paint/drawn_list.h"
#include "view/core/editing/editing_module.h"
#include "view/core/page/page_controller.h"
#include "view/core/reader/page_reader.h"

namespace zerrin {
namespace {

struct PageReading : ::testing::Test {
  PageReading() {
    auto module = std::make_unique<PageReadingAloud>(page, engine);
    reading = module.get();
    page.AddModule(std::move(module));
    auto editingModule = std::make_unique<EditingModule>(page, clipboard);
    editing = editingModule.get();
    reader = InstallReader(page, SystemLibraryPlaces(folder.folder(), u"/home/reader", u""),
                           PageSubsystems{.reading = reading, .editing = editing});
    page.AddModule(std::move(editingModule));
    page.Resize(1000, 1050);
    page.BuildButtonBars();
  }

  std::u16string Chapter(std::u16string_view name, std::u16string_view text) {
    const std::u16string path = folder.File(name);
    EXPECT_TRUE(WriteImportedChapter(path, text));
    return path;
  }

  // Presses a button of the bars with the mouse over it (the edge bars show near the edges).
  void Press(int picture) {
    const Point at = *reader.bars->ButtonCentre(picture);
    page.MouseMove(at);
    page.Click(at, MouseButton::Left);
  }

  // The marks of every character of the chapter on display.
  std::vector<int> Marks() {
    std::lock_guard lock(page.treeLock());
    std::vector<int> out;
    for (chunk* unit = page.chapter().root->first; unit; unit = unit->next)
      for (chunk* block = unit->first; block; block = block->next)
        for (charItem* c = block->firstChar; c; c = c->next) out.push_back(c->fMark);
    return out;
  }

  test::TempFolder folder{"zerrin_reading"};
  testing::RecordingWindow window;
  testing::FakePictureSource pictures;
  ColourSettings colours;
  test::FakeSpeechEngine engine;
  test::FakeClipboard clipboard;
  PageController page{window, PageServices{folder.folder(), pictures, colours}};
  PageReadingAloud* reading = nullptr;
  EditingModule* editing = nullptr;
  Reader reader;
};

TEST_F(PageReading, LoadingAnotherChapterStopsReadingAndWaitsFirst) {
  EXPECT_EQ(page.StartSpeechEngine(), 2);
  page.SelectVoice(0);
  ASSERT_TRUE(reader.navigation->OpenChapterPath(Chapter(u"a.xml", u"第一回\n天下大势，分久必合，合久必分。\n")));
  engine.SetHoldUntilReleased(true);
  page.chapter().currentBlock = nullptr;
  reading->StartOrStop();
  engine.WaitUntilSpeaking(1);
  EXPECT_TRUE(reading->reading());

  ASSERT_TRUE(reader.navigation->OpenChapterPath(Chapter(u"b.xml", u"第二回\n张飞怒鞭督邮。\n")));
  EXPECT_TRUE(page.ReadingWorkerIdle().IsSet()) << "the old tree went only after the worker ended";
  EXPECT_FALSE(engine.speaking());
  EXPECT_EQ(engine.spoken().size(), 1u);
  for (int mark : Marks()) EXPECT_EQ(mark, 0);
}

// The worker holds characters of the tree between pieces: an edit must not delete them under it.
TEST_F(PageReading, AnEditWhileReadingStopsTheReadingFirst) {
  page.StartSpeechEngine();
  ASSERT_TRUE(reader.navigation->OpenChapterPath(Chapter(u"a.xml", u"第一回\n桃园结义。\n")));
  chunk* block = page.chapter().root->first->next->first;
  page.chapter().currentBlock = block;
  page.chapter().currentChar = block->firstChar->next;
  engine.SetHoldUntilReleased(true);
  reading->StartOrStop();
  engine.WaitUntilSpeaking(1);
  ASSERT_TRUE(reading->reading());

  page.Key(KeyInput{.key = PageKey::Backspace});
  EXPECT_TRUE(page.ReadingWorkerIdle().IsSet());
  EXPECT_FALSE(reading->reading());
  for (int mark : Marks()) EXPECT_EQ(mark, 0) << "the highlight is put back before the edit";
  EXPECT_TRUE(page.chapter().modified);
}

TEST_F(PageReading, TheButtonReadsFromTheCaretAndStopsAtOnce) {
  page.StartSpeechEngine();
  page.SelectVoice(0);
  ASSERT_TRUE(reader.navigation->OpenChapterPath(Chapter(u"a.xml", u"第一回\n桃园结义。\n第二段。\n")));
  chunk* second = page.chapter().root->first->next->next;
  ASSERT_NE(second, nullptr);
  page.chapter().currentBlock = second->first;
  engine.SetHoldUntilReleased(true);
  Press(button::kReadAloud);
  engine.WaitUntilSpeaking(1);
  EXPECT_EQ(engine.spoken()[0], u"第二段。");
  EXPECT_GT(window.posted.load(), 0);

  Press(button::kReadAloud);
  page.ReadingWorkerIdle().Wait();
  EXPECT_FALSE(reading->reading());
  EXPECT_EQ(engine.spoken().size(), 1u);
}

TEST_F(PageReading, TheVoiceListChoosesAVoiceAndRestartsTheUnit) {
  engine.SetVoices({u"Chinese (Mandarin)", u"English", u"French"});
  ASSERT_EQ(page.StartSpeechEngine(), 3);
  page.SelectVoice(7);  // outside the list: the first
  EXPECT_EQ(reading->voiceIndex(), 0);
  ASSERT_TRUE(reader.navigation->OpenChapterPath(Chapter(u"a.xml", u"第一回\n桃园结义。\n")));
  page.chapter().currentBlock = nullptr;

  EXPECT_FALSE(reading->voiceListShown());
  Press(button::kVoices);
  ASSERT_TRUE(reading->voiceListShown());
  const chunk* entry = ListEntry(*reading->voiceList(), 2);
  ASSERT_NE(entry, nullptr);
  // Painted over the page while open.
  testing::RecordingCanvas canvas(1000, 1050);
  page.Paint(canvas);

  engine.SetHoldUntilReleased(true);
  reading->StartOrStop();
  engine.WaitUntilSpeaking(1);
  EXPECT_TRUE(page.Click(Point{entry->x + entry->width / 2, entry->y + entry->height / 2}, MouseButton::Left));
  EXPECT_FALSE(reading->voiceListShown());
  EXPECT_EQ(reading->voiceIndex(), 2);
  engine.WaitUntilSpeaking(2);
  EXPECT_EQ(engine.spoken()[1], engine.spoken()[0]) << "the unit being read is read again";
  EXPECT_EQ(engine.SelectedVoice(), 2);
  reading->StopAndWait();

  // The last row steps the sleep timer on and keeps the list open.
  Press(button::kVoices);
  for (int expected : {15, 30}) {
    const chunk* last = reading->voiceList()->first;
    while (last->next) last = last->next;
    page.Click(Point{last->x + last->width / 2, last->y + last->height / 2}, MouseButton::Left);
    EXPECT_EQ(reading->sleepMinutes(), expected);
    EXPECT_TRUE(reading->voiceListShown());
  }
  EXPECT_EQ(reading->voiceIndex(), 2);

  // A click elsewhere closes the list and is handled as usual.
  page.Click(Point{600, 900}, MouseButton::Left);
  EXPECT_FALSE(reading->voiceListShown());
}

TEST_F(PageReading, AnEngineThatCannotStartIsReportedOnceAndReadingDoesNothing) {
  engine.FailInitialize(MakeError(ErrorCode::Unavailable, u"没有语音数据"));
  EXPECT_EQ(page.StartSpeechEngine(), 0);
  page.SelectVoice(0);
  ASSERT_EQ(window.reported.size(), 1u);
  ASSERT_TRUE(reader.navigation->OpenChapterPath(Chapter(u"a.xml", u"第一回\n桃园结义。\n")));
  reading->StartOrStop();
  page.ReadingWorkerIdle().Wait();
  EXPECT_TRUE(engine.spoken().empty());
  EXPECT_EQ(window.reported.size(), 1u);
}

TEST_F(PageReading, AChapterReadToItsEndGoesOnWithTheNext) {
  page.StartSpeechEngine();
  page.SelectVoice(0);
  const std::u16string second = Chapter(u"b.xml", u"第二回\n张飞怒鞭督邮。\n");
  int opened = 0;
  reading->SetNextChapter([&] {
    ++opened;
    return opened == 1 && reader.navigation->OpenChapterPath(second);
  });
  ASSERT_TRUE(reader.navigation->OpenChapterPath(Chapter(u"a.xml", u"第一回\n桃园结义。\n")));
  page.chapter().currentBlock = nullptr;
  reading->StartOrStop();
  page.ReadingWorkerIdle().Wait();
  window.RunPosted();  // opens b.xml and reads it
  page.ReadingWorkerIdle().Wait();
  window.RunPosted();  // no chapter after it
  const std::vector<std::u16string> spoken = engine.spoken();
  ASSERT_FALSE(spoken.empty());
  EXPECT_EQ(spoken.back(), u"张飞怒鞭督邮。");
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace zerrin

namespace zerrin {
namespace {

// 朗读 alone shows nothing but a button's colour; ▶ without a voice or a text does nothing
// visible. The caption says what happened each time.
TEST_F(PageReading, TheCaptionSaysWhereTheReadingBarIsAndWhyReadingCannotStart) {
  engine.FailInitialize(MakeError(ErrorCode::Unavailable, u"没有安装语音"));
  page.StartSpeechEngine();
  ASSERT_TRUE(reader.navigation->OpenChapterPath(Chapter(u"a.xml", u"第一回\n桃园结义。\n")));
  reading->StartOrStop();
  EXPECT_FALSE(reading->reading());
  EXPECT_EQ(page.shownCaption(), u"  无法朗读：没有安装语音");

  reader.reader->ToggleReadingBar();  // off (it starts shown)
  reader.reader->ToggleReadingBar();  // on again: the reader is told where it is
  EXPECT_NE(page.shownCaption().find(u"▶"), std::u16string::npos);

  reader.reader->SaveChapter();
  EXPECT_EQ(page.shownCaption(), u"  已保存");
}

}  // namespace
}  // namespace zerrin
