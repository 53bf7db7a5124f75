#pragma once
// For start-up measurements (bench/compare.sh): with the environment variable
// ZERRIN_FIRST_FRAME_EXIT set, the process prints "first-frame NS" to stderr, NS being the
// steady clock in nanoseconds, as soon as its first frame has been painted, and ends at once.
// Without the variable nothing is installed.

class QApplication;

namespace zerrin {

void InstallFirstFrameProbe(QApplication& app);

}  // namespace zerrin
