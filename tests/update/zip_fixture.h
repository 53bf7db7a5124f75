#pragma once
// Writes small zip archives byte by byte (stored entries), so a test can make exactly the
// archive it needs: hostile names, symbolic links, false sizes, bad checksums.

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zerrin::test {

struct FixtureEntry {
  std::string name;
  std::string data;
  bool symlink = false;                      // Unix mode of a symbolic link (data is the target)
  std::optional<std::uint32_t> declaredSize{};  // a size other than the data's
  bool badChecksum = false;
  std::uint32_t mode = 0;                    // Unix permission bits; 0 for the usual 0644 / 0755
};

inline std::string MakeZip(const std::vector<FixtureEntry>& entries) {
  std::string out;
  auto u16 = [](std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::string& s, std::uint32_t v) {
    u16(s, v & 0xFFFF);
    u16(s, v >> 16);
  };
  std::string central;
  for (const FixtureEntry& e : entries) {
    std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
    if (e.badChecksum) crc ^= 0xFFFFFFFFu;
    const auto size = static_cast<std::uint32_t>(e.data.size());
    const std::uint32_t declared = e.declaredSize.value_or(size);
    const auto offset = static_cast<std::uint32_t>(out.size());
    const unsigned flags = 1u << 11;  // names are UTF-8
    // Local header.
    u32(out, 0x04034b50);
    u16(out, 20);
    u16(out, flags);
    u16(out, 0);  // stored
    u16(out, 0);
    u16(out, 0x21);
    u32(out, crc);
    u32(out, size);
    u32(out, declared);
    u16(out, static_cast<unsigned>(e.name.size()));
    u16(out, 0);
    out += e.name;
    out += e.data;
    // Central directory record.
    u32(central, 0x02014b50);
    u16(central, (3u << 8) | 20);  // made on Unix
    u16(central, 20);
    u16(central, flags);
    u16(central, 0);
    u16(central, 0);
    u16(central, 0x21);
    u32(central, crc);
    u32(central, size);
    u32(central, declared);
    u16(central, static_cast<unsigned>(e.name.size()));
    u16(central, 0);
    u16(central, 0);
    u16(central, 0);
    u16(central, 0);
    const std::uint32_t mode = e.symlink ? 0120777
                               : (!e.name.empty() && e.name.back() == '/') ? 040755
                               : 0100000 | (e.mode != 0 ? e.mode : 0644);
    u32(central, mode << 16);
    u32(central, offset);
    central += e.name;
  }
  const auto centralOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  u32(out, 0x06054b50);
  u16(out, 0);
  u16(out, 0);
  u16(out, static_cast<unsigned>(entries.size()));
  u16(out, static_cast<unsigned>(entries.size()));
  u32(out, static_cast<std::uint32_t>(central.size()));
  u32(out, centralOffset);
  u16(out, 0);
  return out;
}

}  // namespace zerrin::test
