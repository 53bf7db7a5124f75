#pragma once
// ScriptConverter over OpenCC, with the configurations and dictionaries the OpenCC package
// installs.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/script_converter.h"

namespace zerrin {

// The converter of one of kScriptConversions. InvalidArgument for another name; Unavailable
// when OpenCC cannot load the configuration or its dictionaries (the message says why).
Result<std::unique_ptr<ScriptConverter>> OpenScriptConverter(std::string_view name);

// Converters opened on first use and kept: loading OpenCC's dictionaries takes a moment. One
// thread at a time.
class ScriptConverterCache {
 public:
  Result<const ScriptConverter*> Get(std::string_view name);

 private:
  std::map<std::string, std::unique_ptr<ScriptConverter>, std::less<>> opened_;
};

}  // namespace zerrin
