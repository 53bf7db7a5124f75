/*
 * Reads a whole bzip2 file through libbzip2's FILE-based interface and returns data only if the
 * stream ends properly.
 */
#include "bzip2_file.h"

#include <bzlib.h>

#include <cstdio>
#include <memory>

namespace zerrin::assets {

std::optional<std::string> ReadBzip2File(const std::string& path) {
  // The unique_ptr closes the file on every return, after BZ2_bzReadClose has released the stream.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  int status = BZ_OK;
  BZFILE* bz = BZ2_bzReadOpen(&status, file.get(), 0, 0, nullptr, 0);
  if (status != BZ_OK) {
    BZ2_bzReadClose(&status, bz);
    return std::nullopt;
  }
  std::string out;
  char buffer[1 << 16];
  while (status == BZ_OK) {
    const int n = BZ2_bzRead(&status, bz, buffer, sizeof buffer);
    // The final read reports BZ_STREAM_END together with its last bytes, so those bytes are kept
    // as well. Any other status ends the loop, and the data is dropped.
    if (status == BZ_OK || status == BZ_STREAM_END) out.append(buffer, static_cast<std::size_t>(n));
  }
  const bool complete = status == BZ_STREAM_END;
  BZ2_bzReadClose(&status, bz);
  if (!complete) return std::nullopt;
  return out;
}

}  // namespace zerrin::assets
