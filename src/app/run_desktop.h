#pragma once
#include <string>
#include <vector>

namespace zerrin {

// Starts the desktop application and runs its event loop; returns the exit status.
// `options` are the desktop's own command-line options (those after the global ones).
int RunDesktop(const char* argv0, const std::vector<std::string>& options);

}  // namespace zerrin
