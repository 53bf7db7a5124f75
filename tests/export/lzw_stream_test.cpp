// The code stream itself, read by a decoder that accepts nothing a GIF decoder may not: code
// widths exactly as the table grows, no string added to a full table, the end code last,
// nothing after it.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "export/lzw_encoder.h"

namespace zerrin::gif {
namespace {

// Joins the data sub-blocks after the minimum code size byte; nullopt on a bad framing.
std::optional<std::string> JoinSubBlocks(const std::string& data, std::size_t pos) {
  std::string joined;
  while (pos < data.size()) {
    const std::size_t n = static_cast<unsigned char>(data[pos++]);
    if (n == 0) return pos == data.size() ? std::optional(joined) : std::nullopt;
    if (pos + n > data.size()) return std::nullopt;
    joined.append(data, pos, n);
    pos += n;
  }
  return std::nullopt;
}

// What the decoder met on the way: codes read with a full table kept, clears after the first.
struct StreamShape {
  int codesOnFullTable = 0;
  int laterClears = 0;
};

std::optional<std::vector<std::uint8_t>> StrictDecode(const std::string& codes, int minCodeSize,
                                                      StreamShape* shape = nullptr) {
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::size_t bitPos = 0;
  const auto read = [&](int width) -> int {
    if (bitPos + static_cast<std::size_t>(width) > codes.size() * 8) return -1;
    int v = 0;
    for (int i = 0; i < width; ++i, ++bitPos)
      v |= ((static_cast<unsigned char>(codes[bitPos / 8]) >> (bitPos % 8)) & 1) << i;
    return v;
  };
  std::vector<std::vector<std::uint8_t>> table;
  std::vector<std::uint8_t> out;
  int width = minCodeSize + 1, prev = -1;
  const auto reset = [&] {
    table.assign(static_cast<std::size_t>(clear + 2), {});
    for (int i = 0; i < clear; ++i) table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i)};
    width = minCodeSize + 1;
    prev = -1;
  };
  reset();
  if (read(width) != clear) return std::nullopt;  // the stream opens with a clear code
  for (;;) {
    const int code = read(width);
    if (code < 0) return std::nullopt;
    if (code == clear) {
      if (shape) ++shape->laterClears;
      reset();
      continue;
    }
    if (code == end) {
      // Only the padding of the last byte may follow, and it is zero.
      if (codes.size() != (bitPos + 7) / 8) return std::nullopt;
      if (bitPos % 8 && (static_cast<unsigned char>(codes.back()) >> (bitPos % 8)) != 0) return std::nullopt;
      return out;
    }
    std::vector<std::uint8_t> entry;
    if (prev < 0) {
      if (code >= clear) return std::nullopt;
      entry = table[static_cast<std::size_t>(code)];
    } else {
      if (code > static_cast<int>(table.size())) return std::nullopt;
      if (code == static_cast<int>(table.size())) {
        entry = table[static_cast<std::size_t>(prev)];
        entry.push_back(entry[0]);
      } else {
        entry = table[static_cast<std::size_t>(code)];
      }
      if (table.size() < 4096) {
        std::vector<std::uint8_t> added = table[static_cast<std::size_t>(prev)];
        added.push_back(entry[0]);
        table.push_back(std::move(added));
        if (static_cast<int>(table.size()) == (1 << width) && width < 12) ++width;
      } else if (shape) {
        ++shape->codesOnFullTable;
      }
    }
    out.insert(out.end(), entry.begin(), entry.end());
    prev = code;
  }
}

struct StreamCase {
  const char* name;
  int minCodeSize;
  int colours;
  std::vector<std::pair<int, int>> lengths;  // ranges of frame lengths, inclusive
};

// Every length in the ranges puts the final code and the end code on a different table size,
// so each width change and each clear is met right at the end of some stream.
TEST(LzwStream, EveryLengthDecodesStrictly) {
  const StreamCase cases[] = {
      {"noise, 8-bit: widths 9 and 10", 8, 256, {{1, 600}}},
      {"noise, 8-bit: first clear", 8, 256, {{3820, 3880}}},
      {"noise, 8-bit: second clear", 8, 256, {{7660, 7720}}},
      {"two colours, 2-bit codes", 2, 2, {{1, 400}}},
      {"one colour: long strings", 8, 1, {{1, 300}, {32100, 32200}}},
  };
  for (const StreamCase& c : cases) {
    for (const auto& [from, to] : c.lengths) {
      std::mt19937 rng(11);
      std::vector<std::uint8_t> all(static_cast<std::size_t>(to));
      for (auto& v : all) v = static_cast<std::uint8_t>(rng() % static_cast<unsigned>(c.colours));
      for (int n = from; n <= to; ++n) {
        const std::span<const std::uint8_t> indices(all.data(), static_cast<std::size_t>(n));
        std::string data;
        AppendLzwImageData(indices, c.minCodeSize, data);
        ASSERT_EQ(data[0], static_cast<char>(c.minCodeSize));
        const auto codes = JoinSubBlocks(data, 1);
        ASSERT_TRUE(codes) << c.name << " length " << n;
        const auto decoded = StrictDecode(*codes, c.minCodeSize);
        ASSERT_TRUE(decoded) << c.name << " length " << n;
        ASSERT_TRUE(std::equal(decoded->begin(), decoded->end(), indices.begin(), indices.end()))
            << c.name << " length " << n;
      }
    }
  }
}

// A page of text repeats the same few strings: a full table is kept rather than cleared, and a
// new table begins where the picture turns to other strings. Each length ends the stream at
// another point of the kept table or of the table after the clear.
TEST(LzwStream, KeptFullTableAndLaterClearDecodeStrictly) {
  std::mt19937 rng(5);
  const auto block = [&rng](std::size_t n, unsigned colours) {
    std::vector<std::uint8_t> b(n);
    for (auto& v : b) v = static_cast<std::uint8_t>(rng() % colours);
    return b;
  };
  const std::vector<std::uint8_t> first = block(3001, 4), second = block(2999, 16);
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 40; ++i) all.insert(all.end(), first.begin(), first.end());
  for (int i = 0; i < 40; ++i) all.insert(all.end(), second.begin(), second.end());
  for (const std::size_t n : {std::size_t{60000}, std::size_t{60001}, all.size() - 13, all.size()}) {
    const std::span<const std::uint8_t> indices(all.data(), n);
    std::string data;
    AppendLzwImageData(indices, 8, data);
    const auto codes = JoinSubBlocks(data, 1);
    ASSERT_TRUE(codes) << "length " << n;
    StreamShape shape;
    const auto decoded = StrictDecode(*codes, 8, &shape);
    ASSERT_TRUE(decoded) << "length " << n;
    ASSERT_TRUE(std::equal(decoded->begin(), decoded->end(), indices.begin(), indices.end())) << "length " << n;
    EXPECT_GT(shape.codesOnFullTable, 0) << "length " << n;
    if (n > 150000) {
      EXPECT_GT(shape.laterClears, 0) << "length " << n;
    }
  }
}

}  // namespace
}  // namespace zerrin::gif
