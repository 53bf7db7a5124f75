// CXmlCursor against pugixml on the same chapter-shaped content (ours as UTF-16, pugixml as
// UTF-8), and the load of a 20,000-character chapter file. Items are documents, so the two
// parse rows compare directly: ratio = our documents per second / pugixml's. Both sides do the
// same work: parse, walk every element, read its Type attribute and the text of every element
// without child elements (pugixml's default parse decodes every text and attribute).

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "document/chapter_file.h"
#include "document/imported_chapter.h"
#include "document/imported_chapter_xml.h"
#include "document/xml_cursor.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/bench_corpus.h"

namespace {

using namespace zerrin;

// Lines of the novel, repeated as needed.
std::u16string NovelText(std::size_t codeUnits) {
  const auto bytes = ReadFileBytes(Utf8ToWide(ZERRIN_CORPUS_DIR "/sanguo.txt"));
  if (!bytes) {
    std::fprintf(stderr, "corpus missing: %s\n", ZERRIN_CORPUS_DIR "/sanguo.txt");
    std::exit(1);
  }
  const std::u16string novel = DecodeText(*bytes, CodePage::Ansi);
  std::u16string text;
  while (text.size() < codeUnits) text += novel.substr(0, codeUnits - text.size());
  return text;
}

// The importer's chapter for `characters` of the novel: one paragraph per line of the novel, or,
// with `lineLength` > 0, per `lineLength` characters (a document dense in elements).
std::u16string ChapterOf(const std::u16string& novel, std::size_t characters, std::size_t lineLength) {
  std::u16string lines;
  std::size_t inLine = 0;
  for (std::size_t i = 0; lines.size() < characters; ++i) {
    const char16_t c = novel[i % novel.size()];
    if (lineLength == 0) {
      lines += c;
    } else if (c != u'\n') {
      lines += c;
      if (++inLine == lineLength) {
        lines += u'\n';
        inLine = 0;
      }
    }
  }
  return ImportedChapterXml(lines);
}

// A chapter document of just over 1 MB of UTF-16.
std::u16string MegabyteChapter(std::size_t lineLength) {
  constexpr std::size_t kTarget = 1024 * 1024 / 2;  // code units
  const std::u16string novel = NovelText(600000);
  std::size_t characters = 100000;
  std::u16string xml = ChapterOf(novel, characters, lineLength);
  for (int round = 0; round < 3; ++round) {
    characters = characters * kTarget / xml.size() + 1;
    xml = ChapterOf(novel, characters, lineLength);
  }
  while (xml.size() < kTarget) xml = ChapterOf(novel, characters += 500, lineLength);
  return xml;
}

const std::u16string& Document(std::int64_t kind) {
  static const std::u16string novelLines = MegabyteChapter(0);
  static const std::u16string shortLines = MegabyteChapter(20);
  return kind == 0 ? novelLines : shortLines;
}

// Elements walked, and the code units (ours) or bytes (pugixml) of the texts and attributes read.
struct Walked {
  int elements = 0;
  std::size_t read = 0;
};

Walked WalkOurs(CXmlCursor& x) {
  Walked w;
  int depth = 0;
  while (true) {
    if (x.FindElement()) {
      ++w.elements;
      w.read += x.GetAttribute(u"Type").size();
      if (x.Record(x.CurrentElement()).firstChild == 0) w.read += x.GetElementText().size();
      x.EnterElement();
      ++depth;
    } else if (depth > 0) {
      x.LeaveElement();
      --depth;
    } else {
      break;
    }
  }
  return w;
}

void WalkPugi(const pugi::xml_node& node, Walked& w) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    ++w.elements;
    w.read += std::strlen(c.attribute("Type").value());
    if (!c.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; }))
      w.read += std::strlen(c.child_value());
    WalkPugi(c, w);
  }
}

void BM_CXmlCursor_ParseAndWalk(benchmark::State& state) {
  const std::u16string& doc = Document(state.range(0));
  Walked w;
  for (auto _ : state) {
    CXmlCursor x;
    x.SetDocument(doc);
    w = WalkOurs(x);
    benchmark::DoNotOptimize(w);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size() * 2));
  state.counters["elements"] = w.elements;
  state.counters["read"] = static_cast<double>(w.read);
  state.counters["doc_bytes"] = static_cast<double>(doc.size() * 2);
}
// Argument 0: the novel's paragraphs as lines; 1: lines of 20 characters.
BENCHMARK(BM_CXmlCursor_ParseAndWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Pugixml_ParseAndWalk(benchmark::State& state) {
  const std::string doc = WideToUtf8(Document(state.range(0)));
  Walked w;
  for (auto _ : state) {
    pugi::xml_document d;
    d.load_buffer(doc.data(), doc.size(), pugi::parse_default, pugi::encoding_utf8);
    w = Walked{};
    WalkPugi(d, w);
    benchmark::DoNotOptimize(w);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
  state.counters["elements"] = w.elements;
  state.counters["read"] = static_cast<double>(w.read);
  state.counters["doc_bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_Pugixml_ParseAndWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Unscramble, parse and build the chunk tree of a stored chapter of 20,000 characters.
void BM_LoadChapter20000(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zerrin-bench-chapter";
  std::filesystem::create_directories(dir);
  const std::u16string path = FromPath(dir / "0001_chapter.xml");
  // Exactly 20,000 characters of text besides the line breaks.
  WriteImportedChapter(path, bench::FirstCharacters(NovelText(30000), 20000));
  for (auto _ : state) {
    const Result<LoadedChapter> r = ReadChapter(path, PageGeometry{});
    benchmark::DoNotOptimize(r.ok());
  }
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadChapter20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
