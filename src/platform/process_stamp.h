#pragma once
// Which process owns something left on disk (a staging folder of an install), and whether that
// process still runs. A stamp is the process id with the process's start time, so that a later
// process given the same id is not taken for the owner.

#include <string>
#include <string_view>

namespace zerrin {

// "PID START" for the calling process.
std::string CurrentProcessStamp();

// Whether the process of `stamp` still runs. False for a stamp that does not parse.
bool ProcessStampAlive(std::string_view stamp);

}  // namespace zerrin
