#pragma once
// The lock password as the settings file stores it ("Mima"): its scrambled form.

#include <string>
#include <string_view>

namespace zerrin {

// The scrambled form of `password`; empty when scrambling failed (the scrambler has already
// told the user), so that the key is then written with an empty value.
std::u16string StoredPassword(std::u16string_view password);

}  // namespace zerrin
