/*
 * Wraps OpenCC for script conversion. OpenScriptConverter checks the name, opens its JSON
 * configuration and hands the handle to an OpenccConverter that closes it on destruction.
 * ScriptConverterCache keeps each converter it opened under its name, so later Gets return the
 * same pointer.
 */
#include "platform/opencc_converter.h"

#include <opencc/opencc.h>

#include <string>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

class OpenccConverter final : public ScriptConverter {
 public:
  explicit OpenccConverter(opencc_t handle) : handle_(handle) {}
  ~OpenccConverter() override { opencc_close(handle_); }
  OpenccConverter(const OpenccConverter&) = delete;
  OpenccConverter& operator=(const OpenccConverter&) = delete;

  std::u16string Convert(std::u16string_view text) const override {
    if (text.empty()) return {};
    const std::string utf8 = WideToUtf8(text);
    // OpenCC works on UTF-8, so the text goes out and comes back through UTF-8; a null result
    // returns the input unconverted.
    char* converted = opencc_convert_utf8(handle_, utf8.data(), utf8.size());
    if (converted == nullptr) return std::u16string(text);
    std::u16string result = Utf8ToWide(converted);
    opencc_convert_utf8_free(converted);
    return result;
  }

 private:
  opencc_t handle_;
};

}  // namespace

Result<std::unique_ptr<ScriptConverter>> OpenScriptConverter(std::string_view name) {
  if (!IsScriptConversion(name)) {
    return MakeError(ErrorCode::InvalidArgument, u"未知的转换：" + Utf8ToWide(name));
  }
  const std::string config = std::string(name) + ".json";
  opencc_t handle = opencc_open(config.c_str());
  // opencc_open signals failure by returning the handle value -1, not null.
  if (handle == reinterpret_cast<opencc_t>(-1)) {
    const char* why = opencc_error();
    return MakeError(ErrorCode::Unavailable,
                     u"无法载入繁简转换 " + Utf8ToWide(config) + u"：" + Utf8ToWide(why ? why : ""));
  }
  return std::unique_ptr<ScriptConverter>(new OpenccConverter(handle));
}

Result<const ScriptConverter*> ScriptConverterCache::Get(std::string_view name) {
  if (const auto found = opened_.find(name); found != opened_.end()) return found->second.get();
  Result<std::unique_ptr<ScriptConverter>> opened = OpenScriptConverter(name);
  // A failed open is not cached, so a later Get tries again.
  if (!opened) return opened.error();
  const ScriptConverter* converter = opened->get();
  opened_.emplace(std::string(name), std::move(*opened));
  return converter;
}

}  // namespace zerrin
