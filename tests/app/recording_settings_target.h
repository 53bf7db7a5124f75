#pragma once
// A BasicSettingsTarget that records each call as one line of text ("sizes 36 22",
// "faces 楷体|", "background 3") and offers a background set of `count` pictures.

#include <string>
#include <vector>

#include "app/basic_settings.h"

namespace zerrin::testing {

class RecordingSettingsTarget final : public BasicSettingsTarget {
 public:
  explicit RecordingSettingsTarget(std::vector<std::u16string> backgrounds = {}) : backgrounds_(std::move(backgrounds)) {}

  void SetTextSizes(int textSize, int codeSize) override {
    calls.push_back(u"sizes " + Number(textSize) + u" " + Number(codeSize));
  }
  void SetFaces(std::u16string face, std::u16string codeFace) override {
    calls.push_back(u"faces " + face + u"|" + codeFace);
  }
  void SetLineSpacing(int pixels) override { calls.push_back(u"line spacing " + Number(pixels)); }
  void SetBackground(int index) override { calls.push_back(u"background " + Number(index)); }
  std::vector<std::u16string> Backgrounds() const override { return backgrounds_; }

  std::vector<std::u16string> calls;

 private:
  static std::u16string Number(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
  }

  std::vector<std::u16string> backgrounds_;
};

}  // namespace zerrin::testing
