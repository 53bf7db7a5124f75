#pragma once
#include <string>
#include <vector>

namespace zerrin {

// Starts the desktop application and runs its event loop; returns the exit status.
// `options` are the desktop's own command-line options (those after the global ones);
// `programFolder` (ending with "/") holds the settings, pictures and the library.
int RunDesktop(const char* argv0, const std::vector<std::string>& options, const std::u16string& programFolder);

}  // namespace zerrin
