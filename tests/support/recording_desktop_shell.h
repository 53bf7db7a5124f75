#pragma once
// A desktop shell that opens nothing: it records each request and answers Ok, or the error it
// was told to give. The desktop folder and the volumes are whatever the test sets.
// Single-threaded, like the real one.

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop_shell.h"

namespace zerrin::test {

class RecordingDesktopShell final : public DesktopShell {
 public:
  enum class Action { OpenFile, OpenAddress, RevealFile };
  struct Call {
    Action action;
    std::u16string target;
    bool operator==(const Call&) const = default;
  };

  Status OpenFile(std::u16string_view path) override { return Record(Action::OpenFile, path); }
  Status OpenAddress(std::u16string_view address) override { return Record(Action::OpenAddress, address); }
  Status RevealFile(std::u16string_view path) override { return Record(Action::RevealFile, path); }
  std::u16string DesktopFolder() const override { return desktop_; }
  std::vector<std::u16string> MountedVolumes() const override { return volumes_; }

  const std::vector<Call>& calls() const { return calls_; }
  // Every following request fails with `error` (and is still recorded).
  void FailWith(Error error) { failure_ = std::move(error); failing_ = true; }
  void SetDesktopFolder(std::u16string folder) { desktop_ = std::move(folder); }
  void SetMountedVolumes(std::vector<std::u16string> volumes) { volumes_ = std::move(volumes); }

 private:
  Status Record(Action action, std::u16string_view target) {
    calls_.push_back({action, std::u16string(target)});
    if (failing_) return failure_;
    return Ok();
  }

  std::vector<Call> calls_;
  bool failing_ = false;
  Error failure_;
  std::u16string desktop_ = u"/home/reader/Desktop/";
  std::vector<std::u16string> volumes_{u"/"};
};

}  // namespace zerrin::test
