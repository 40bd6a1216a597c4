// Every GUI test program needs one QApplication; this one runs offscreen unless the caller
// chose a platform, so the tests need no display.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class OffscreenApp : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "tessaline_gui";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kOffscreenApp =
    ::testing::AddGlobalTestEnvironment(new OffscreenApp);

}  // namespace
