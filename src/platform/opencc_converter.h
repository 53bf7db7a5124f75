#pragma once
// ScriptConverter over OpenCC, with the configurations and dictionaries the OpenCC package
// installs.

#include <memory>
#include <string_view>

#include "platform/result.h"
#include "platform/script_converter.h"

namespace zerrin {

// The converter of one of kScriptConversions. InvalidArgument for another name; Unavailable
// when OpenCC cannot load the configuration or its dictionaries (the message says why).
Result<std::unique_ptr<ScriptConverter>> OpenScriptConverter(std::string_view name);

}  // namespace zerrin
