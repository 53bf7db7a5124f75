// `zerrin render` of a 20,000-character chapter, in process: the page controller with the
// build's program folder (its default backgrounds and pictures), one screen at the window size
// (1000 x 1050) painted through the Qt canvas, with and without compressing the PNG, and every
// screen of the chapter written to files as `render --all` writes them (compression overlapped
// on worker threads).
// Targets: a screen under 100 ms, all screens under 2 s.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <filesystem>

#include "document/imported_chapter.h"
#include "platform/file_system.h"
#include "platform/png_writer.h"
#include "platform/qt_canvas.h"
#include "platform/wide_string.h"
#include "support/bench_corpus.h"
#include "support/bench_page.h"
#include "view/core/page/page_controller.h"

namespace {

using namespace zerrin;

// 20,000 characters of 三国演义 from its first chapter on, as an imported chapter file.
std::u16string ChapterFile() {
  static const std::u16string path = [] {
    const std::u16string chapter = bench::FirstCharacters(bench::SanguoFromFirstChapter(), 20000);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zerrin-render-bench";
    std::filesystem::create_directories(dir);
    const std::u16string file = FromPath(dir / "0001_chapter.xml");
    WriteImportedChapter(file, chapter);
    return file;
  }();
  return path;
}

std::string Folder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / "zerrin-render-bench" / "screens";
    std::filesystem::create_directories(dir);
    return dir.string();
  }();
  return folder;
}

struct Page {
  NoPageWindow window;
  QtPictureSource pictures;
  ColourSettings colours;
  PageController page{window, PageServices{Utf8ToWide(ZERRIN_PROGRAM_DIR "/"), pictures, colours}};
  QImage image{bench::kPageWidth, bench::kPageHeight, QImage::Format_RGB32};

  Page() {
    page.Resize(bench::kPageWidth, bench::kPageHeight);
    bench::BuildScreensOnDefaultBackground(page);
    if (!page.OpenChapter(ChapterFile())) std::fprintf(stderr, "render_bench: the chapter did not open\n");
  }
  void Paint(int screen) {
    page.ShowScreen(screen);
    QtCanvas canvas(image);
    page.Paint(canvas);
  }
};

Page& SharedPage() {
  static Page page;
  return page;
}

void BM_PaintOneScreen(benchmark::State& state) {
  Page& p = SharedPage();
  int screen = 0;
  for (auto _ : state) p.Paint(screen++ % p.page.ScreenCount());
  state.counters["screens"] = p.page.ScreenCount();
}
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMillisecond);

void BM_PaintAndWriteOneScreen(benchmark::State& state) {
  Page& p = SharedPage();
  int screen = 0;
  for (auto _ : state) {
    p.Paint(screen++ % p.page.ScreenCount());
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    p.image.save(&png, "PNG", PngWriter::kQuality);
    benchmark::DoNotOptimize(png.size());
  }
}
BENCHMARK(BM_PaintAndWriteOneScreen)->Unit(benchmark::kMillisecond);

// Everything `render --all` does but starting the process: open, lay out, paint and write all.
void BM_AllScreens(benchmark::State& state) {
  for (auto _ : state) {
    Page p;
    PngWriter writer;
    for (int i = 0; i < p.page.ScreenCount(); ++i) {
      p.Paint(i);
      writer.Submit(p.image, QString::fromStdString(Folder() + "/" + std::to_string(i) + ".png"));
    }
    const bool written = writer.Finish().ok();
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_AllScreens)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  const bench::DrawingApplication app("render_bench");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
