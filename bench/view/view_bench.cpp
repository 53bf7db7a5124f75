// Page layout and painting against QTextDocument, in the same run:
//  - ours: a chapter tree of 20,000 characters (one block per paragraph, as a chapter file
//    gives it) is re-flowed into lines and placed, then its first 1000 x 1000 screen is painted
//    through the Qt canvas;
//  - Qt: a QTextDocument with the same text and the same font at the same pixel size is laid
//    out at a comparable line width and its first 1000 x 1000 is drawn.
// The text is the first 20,000 characters of 三国演义's first chapters (../shared/corpus).
// Prints both times and the ratio ours / Qt (target: at most 1).

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/chunk_ops.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/qt_canvas.h"
#include "platform/wide_string.h"
#include "support/bench_page.h"
#include "view/core/layout/page_layout.h"
#include "view/core/paint/page_renderer.h"
#include "view/core/layout/reflow.h"

namespace {

using namespace zerrin;

constexpr std::size_t kCharacters = 20000;
constexpr int kScreen = 1000;

const std::vector<std::u16string>& Paragraphs() {
  static const std::vector<std::u16string> paragraphs = [] {
    std::vector<std::u16string> out;
    const auto bytes = ReadFileBytes(Utf8ToWide(ZERRIN_CORPUS_DIR "/sanguo.txt"));
    if (!bytes) return out;
    const std::u16string text = DecodeText(*bytes, CodePage::Ansi);
    std::size_t total = 0;
    bool started = false;
    std::size_t pos = 0;
    while (pos < text.size() && total < kCharacters) {
      std::size_t end = text.find(u'\n', pos);
      if (end == std::u16string::npos) end = text.size();
      std::u16string line = text.substr(pos, end - pos);
      pos = end + 1;
      const std::size_t first = line.find_first_not_of(u" \t\r\u3000");
      if (first == std::u16string::npos) continue;
      line = line.substr(first);
      while (!line.empty() && (line.back() == u'\r' || line.back() == u' ')) line.pop_back();
      if (!started) started = line.find(u"第一回") != std::u16string::npos;
      if (!started) continue;
      if (total + line.size() > kCharacters) line.resize(kCharacters - total);
      total += line.size();
      out.push_back(std::move(line));
    }
    return out;
  }();
  return paragraphs;
}

std::size_t CharacterCount() {
  std::size_t n = 0;
  for (const auto& p : Paragraphs()) n += p.size();
  return n;
}

// The tree a chapter file gives: one paragraph per line, each one block holding the line.
ChunkPtr BuildChapter(const PageGeometry& layout) {
  ChunkPtr root = CreateRoot(layout);
  root->x = static_cast<std::int16_t>((layout.pageWidth - layout.lineLength) / 2 + 50);
  chunk* previous = nullptr;
  for (const std::u16string& text : Paragraphs()) {
    NodeSpec p;
    p.type = kContainer;
    p.level = 2;
    p.size = root->size;
    p.prev = previous;
    p.parent = root.get();
    chunk* paragraph = CreateNode(p);
    NodeSpec b;
    b.type = kCharBlock;
    b.level = 3;
    b.size = root->size;
    b.parent = paragraph;
    FillBlock(*CreateNode(b), text, true);
    previous = paragraph;
  }
  return root;
}

struct Figures {
  double secondsPerRun = 0;
};
Figures ours, qt, placeOnly;

template <class Run>
void Measure(benchmark::State& state, Figures& figures, Run run) {
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    run();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  figures.secondsPerRun = total / static_cast<double>(state.iterations());
  state.counters["chars"] = static_cast<double>(CharacterCount());
}

class NoPictures final : public PictureSource {
 public:
  std::unique_ptr<Picture> Load(std::u16string_view) override { return nullptr; }
};

void BM_ZerrinLayoutAndPaint(benchmark::State& state) {
  const PageGeometry layout;
  const ColourSettings colours;
  NoPictures source;
  PictureBook book(source, PictureFolders{u"/nonexistent/"});
  PageRenderer renderer(book, colours, layout);
  QImage image(kScreen, kScreen, QImage::Format_RGB32);
  std::size_t lines = 0;
  Measure(state, ours, [&] {
    ChunkPtr root = BuildChapter(layout);
    RelayoutChapter(*root, layout);
    image.fill(Qt::white);
    QtCanvas canvas(image);
    renderer.DrawText(canvas, *root, TreeStyle{.chapter = true}, kScreen);
    lines = 0;
    for (const chunk* p = root->first; p; p = p->next) {
      for (const chunk* b = p->first; b; b = b->next) ++lines;
    }
    benchmark::DoNotOptimize(root->height);
  });
  state.counters["lines"] = static_cast<double>(lines);
  image.save(QStringLiteral("view_bench_ours.png"));
}
BENCHMARK(BM_ZerrinLayoutAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_QTextDocumentLayoutAndPaint(benchmark::State& state) {
  QString text;
  for (const std::u16string& p : Paragraphs()) {
    text += QString::fromStdU16String(p);
    text += QLatin1Char('\n');
  }
  const QFont font = QtCanvas::MakeFont(FontSpec{u"楷体", PageGeometry{}.textSize, 0});
  QImage image(kScreen, kScreen, QImage::Format_RGB32);
  int lines = 0;
  Measure(state, qt, [&] {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    // Our lines hold about 23 cells of 30 pixels.
    document.setTextWidth(23 * 30);
    document.setPlainText(text);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());  // the whole layout
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(145, 130);
    document.drawContents(&painter, QRectF(0, 0, kScreen - 145, kScreen - 130));
    lines = document.lineCount();
  });
  state.counters["lines"] = lines;
  image.save(QStringLiteral("view_bench_qt.png"));
}
BENCHMARK(BM_QTextDocumentLayoutAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// For the record: placing the laid-out chapter again, as after a keystroke in a large chapter.
void BM_ZerrinPlaceOnly(benchmark::State& state) {
  const PageGeometry layout;
  ChunkPtr root = BuildChapter(layout);
  RelayoutChapter(*root, layout);
  Measure(state, placeOnly, [&] {
    PlaceTree(*root, layout);
    benchmark::DoNotOptimize(root->height);
  });
}
BENCHMARK(BM_ZerrinPlaceOnly)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  const bench::DrawingApplication app("view_bench");
  if (CharacterCount() < kCharacters) {
    std::fprintf(stderr, "view_bench: %s/sanguo.txt gave only %zu characters\n", ZERRIN_CORPUS_DIR, CharacterCount());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (ours.secondsPerRun > 0 && qt.secondsPerRun > 0) {
    const double ratio = ours.secondsPerRun / qt.secondsPerRun;
    std::printf("\n%zu characters, first %d x %d screen painted\n", CharacterCount(), kScreen, kScreen);
    std::printf("  ours (re-flow + placement + paint): %8.2f ms\n", ours.secondsPerRun * 1000);
    std::printf("  QTextDocument (layout + draw):      %8.2f ms\n", qt.secondsPerRun * 1000);
    if (placeOnly.secondsPerRun > 0) std::printf("  ours, placement alone:              %8.3f ms\n", placeOnly.secondsPerRun * 1000);
    std::printf("  ratio ours / Qt %.3f (target <= 1.0: %s)\n", ratio, ratio <= 1.0 ? "met" : "MISSED");
  }
  return 0;
}
