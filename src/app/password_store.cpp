/*
 * Scrambles the password with ScrambleText, giving an empty string when it reports a negative
 * result.
 */
#include "app/password_store.h"

#include "document/scramble.h"

namespace zerrin {

std::u16string StoredPassword(std::u16string_view password) {
  std::u16string stored;
  if (ScrambleText(password, stored) < 0) return {};
  return stored;
}

}  // namespace zerrin
