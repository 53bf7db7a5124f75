#pragma once
// The settings window's basic page acting on the page on display. A face chosen there is also
// written to the settings file at once, as the preferences do: the file keeps "默认" as chosen,
// which the shut-down (writing only faces that are set) would otherwise never record.

#include <string>

#include "app/basic_settings.h"
#include "view/core/page/page_controller.h"

namespace zerrin {

class PageSettingsTarget final : public BasicSettingsTarget {
 public:
  // `page` must outlive the target; faces go to the settings file at `settingsPath`.
  PageSettingsTarget(PageController& page, std::u16string settingsPath)
      : page_(page), settingsPath_(std::move(settingsPath)) {}

  void SetTextSizes(int textSize, int codeSize) override;
  void SetFaces(std::u16string face, std::u16string codeFace) override;
  void SetLineSpacing(int pixels) override { page_.SetLineSpacing(pixels); }
  void SetBackground(int index) override;
  std::vector<std::u16string> Backgrounds() const override { return page_.defaultBackgrounds(); }

 private:
  PageController& page_;
  std::u16string settingsPath_;
};

}  // namespace zerrin
