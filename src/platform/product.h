#pragma once
// The product's own web site: named in the code pages and opened by the header menu's 访问主页
// while the settings name no other page.

namespace zerrin {

inline constexpr char16_t kProductSite[] = u"https://zerrin.example/";

}  // namespace zerrin
