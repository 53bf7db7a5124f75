// zerrin pinyin TEXT: the pinyin of a text as a blog category slug is made of it.

#include <cstdio>
#include <string>
#include <vector>

#include "pinyin/pinyin_lookup.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin::cli {

int RunPinyin(const std::vector<std::string>& args, const std::u16string& programFolder) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: zerrin pinyin TEXT\n");
    return 2;
  }
  PinyinLookup lookup(PinyinDataPath(programFolder));
  if (!lookup.IsOpen())
    std::fprintf(stderr, "zerrin pinyin: no usable table at '%s'; Chinese characters are left out\n",
                 PathToBytes(PinyinDataPath(programFolder)).c_str());
  std::printf("%s\n", lookup.ToPinyin(Utf8ToWide(args[0])).c_str());
  return 0;
}

}  // namespace zerrin::cli
