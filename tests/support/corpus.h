#pragma once
// The sample novels of ../shared/corpus, read at run time. A clone of the repository alone does
// not have them: a test that needs a real novel skips, saying why, and runs wherever they are.
// The folder is the environment's ZERRIN_CORPUS_DIR when set, else the build's setting of that
// name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace zerrin::test {

inline std::filesystem::path CorpusFile(std::string_view name) {
  const char* folder = std::getenv("ZERRIN_CORPUS_DIR");
  return std::filesystem::path(folder && *folder ? folder : ZERRIN_CORPUS_DIR) / name;
}

}  // namespace zerrin::test

// In a test body or SetUp: skips the test when the sample novel `name` is not there.
#define ZERRIN_SKIP_WITHOUT_CORPUS(name)                                                              \
  if (!std::filesystem::is_regular_file(::zerrin::test::CorpusFile(name)))                           \
  GTEST_SKIP() << "needs the sample novel " << ::zerrin::test::CorpusFile(name).string()             \
               << ", which is not here (the shared corpus lies beside the repository, or set "       \
                  "ZERRIN_CORPUS_DIR)"
