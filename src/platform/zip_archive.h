#pragma once
// Zip archives (minizip over zlib). Reading: the list of entries as the archive declares them,
// the extraction of one entry to a new file or into memory. Nothing here judges entry names:
// callers decide which names and sizes they accept before extracting anything. Writing: a new
// archive, entry by entry, put in place only when whole.
//
// One reader or writer belongs to one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace zerrin {

struct ZipEntry {
  std::string name;           // the stored bytes of the name, "/"-separated by convention
  bool utf8Name = false;      // the archive marks the name as UTF-8 (else it is in a legacy code page)
  std::uint64_t size = 0;     // declared uncompressed size
  bool directory = false;     // the name ends with "/"
  bool symlink = false;       // made on a Unix system with the mode of a symbolic link
  unsigned mode = 0;          // permission bits given by an archive made on a Unix system, else 0
};

class ZipReader final {
 public:
  // Damaged when the file is no readable archive (missing files are NotFound).
  static Result<std::unique_ptr<ZipReader>> Open(std::u16string_view path);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  const std::vector<ZipEntry>& entries() const { return entries_; }

  // Writes entry `index` to `destination`, which must not exist yet, with the entry's permission
  // bits where they are safe: never set-user-id, set-group-id or sticky, never writable by others
  // than the owner, always readable and writable by the owner (0644 when the archive gives none).
  // Never writes more than the entry's declared size. Damaged when the data does not inflate or its checksum is wrong;
  // a file left by a failed extraction is removed.
  Status Extract(std::size_t index, std::u16string_view destination);
  // The data of entry `index`. Refused, with nothing read, when its declared size is above
  // `maxBytes`; Damaged as for Extract.
  Result<std::string> Read(std::size_t index, std::uint64_t maxBytes);

 private:
  struct Handle;
  explicit ZipReader(std::unique_ptr<Handle> handle);

  std::unique_ptr<Handle> handle_;
  std::vector<ZipEntry> entries_;
};

class ZipWriter final {
 public:
  // Starts the archive in a temporary file beside `path`; nothing is at `path` until Finish.
  static Result<std::unique_ptr<ZipWriter>> Create(std::u16string_view path);
  // An archive never finished is removed.
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Adds an entry named `name` ("/"-separated) holding `data`, deflated or stored as it is, with
  // no extra fields.
  Status Add(std::string_view name, std::string_view data, bool compress = true);
  // Closes the archive and renames it over `path`. WriteFailed leaves the old file at `path`.
  Status Finish();

 private:
  struct Handle;
  explicit ZipWriter(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

}  // namespace zerrin
