/*
 * Wraps LocalFileSystem. Every read-type or write-type call first checks its path against the
 * chosen fault text under the mutex, then either returns an injected error without touching the
 * disk or forwards the call. FileExists and FolderExists always forward, so a test sees the real
 * state while its reads or writes fail.
 */
#include "support/faulty_file_system.h"

namespace zerrin::test {
namespace {
bool Contains(std::u16string_view path, const std::u16string& text) {
  // An empty text never matches, which is how a fault is turned off. Otherwise any substring
  // matches: with the text "notes", the path "/tmp/notes/a.txt" fails.
  return !text.empty() && path.find(text) != std::u16string_view::npos;
}
Error WriteFault(std::u16string_view path) {
  return MakeError(ErrorCode::WriteFailed, u"injected write fault: " + std::u16string(path));
}
}  // namespace

void FaultyFileSystem::FailReadsContaining(std::u16string text) {
  // The lock covers only the text, so a new fault applies from the next call on.
  std::lock_guard lock(mutex_);
  failReads_ = std::move(text);
}

void FaultyFileSystem::FailWritesContaining(std::u16string text) {
  std::lock_guard lock(mutex_);
  failWrites_ = std::move(text);
}

bool FaultyFileSystem::ReadFails(std::u16string_view path) const {
  std::lock_guard lock(mutex_);
  return Contains(path, failReads_);
}

bool FaultyFileSystem::WriteFails(std::u16string_view path) const {
  std::lock_guard lock(mutex_);
  return Contains(path, failWrites_);
}

Result<std::string> FaultyFileSystem::ReadFile(std::u16string_view path) {
  if (ReadFails(path)) return MakeError(ErrorCode::Unreadable, u"injected read fault: " + std::u16string(path));
  return local_.ReadFile(path);
}

Status FaultyFileSystem::WriteFile(std::u16string_view path, std::string_view bytes) {
  if (WriteFails(path)) return WriteFault(path);
  return local_.WriteFile(path, bytes);
}

std::vector<FolderEntry> FaultyFileSystem::ListFolder(std::u16string_view folder) {
  // ListFolder returns no status, so a read fault shows up as an empty folder.
  if (ReadFails(folder)) return {};
  return local_.ListFolder(folder);
}

bool FaultyFileSystem::FileExists(std::u16string_view path) { return local_.FileExists(path); }

bool FaultyFileSystem::FolderExists(std::u16string_view path) { return local_.FolderExists(path); }

Status FaultyFileSystem::CreateFolderPath(std::u16string_view path) {
  if (WriteFails(path)) return WriteFault(path);
  return local_.CreateFolderPath(path);
}

Status FaultyFileSystem::RemoveFile(std::u16string_view path) {
  if (WriteFails(path)) return WriteFault(path);
  return local_.RemoveFile(path);
}

Status FaultyFileSystem::Rename(std::u16string_view from, std::u16string_view to) {
  // The rename fails when either side matches. The error names `from` when both match.
  if (WriteFails(from) || WriteFails(to)) return WriteFault(WriteFails(from) ? from : to);
  return local_.Rename(from, to);
}

}  // namespace zerrin::test
