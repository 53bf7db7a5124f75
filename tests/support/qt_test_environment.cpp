// One QApplication for the whole test program, made before the first test and destroyed after
// the last, with the face substitutes installed so the system's face names draw with the free
// faces. A test program gets it by linking test_support_qt; nothing needs to be called.
// Under ctest the platform is offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/faces.h"
#include "platform/runtime_folder.h"

namespace {

class QtTestEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    zerrin::EnsureRuntimeFolder();  // as the program does
    app_ = std::make_unique<QApplication>(argc_, argv_);
    // A test that closes its last window must not end an event loop another test runs.
    QApplication::setQuitOnLastWindowClosed(false);
    zerrin::InstallFaceSubstitutes();
  }
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps references to both for its whole life.
  int argc_ = 1;
  char name_[16] = "zerrin_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// GoogleTest owns the environment.
[[maybe_unused]] ::testing::Environment* const g_qt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace
