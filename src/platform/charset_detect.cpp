/*
 * Runs uchardet over at most the first kDetectSampleBytes of the text and returns its charset name
 * in upper case. It returns an empty string when the detector cannot be created or rejects the
 * data.
 */
#include "platform/charset_detect.h"

#include <uchardet.h>

#include <memory>

namespace zerrin {

std::string DetectCharset(std::string_view bytes) {
  const std::unique_ptr<struct uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), uchardet_delete);
  if (!detector) return {};
  const std::string_view sample = bytes.substr(0, kDetectSampleBytes);
  if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0) return {};
  uchardet_data_end(detector.get());
  std::string name = uchardet_get_charset(detector.get());
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

}  // namespace zerrin
