/*
 * Classifies one word of a code line by checking the call case first, then the word tables, and
 * finally whether it is all digits. The own-function table learns new words here, so a name once
 * seen as a call stays coloured as an own function on every later line.
 */
#include "codecolour/code_words.h"

#include <algorithm>

namespace zerrin {

void CodeWordTables::Add(Table table, std::u16string_view word) { tables_[table].emplace(word); }

bool CodeWordTables::Holds(Table table, std::u16string_view word) const {
  // The set is keyed by std::u16string and has no transparent hash, so the view is copied into a
  // string for each lookup.
  return tables_[table].contains(std::u16string(word));
}

CodeClass CodeWordTables::Classify(std::u16string_view word, char16_t next, bool& callFlag) {
  if (callFlag && next == u'(') {
    if (Holds(kSysFunc, word)) return CodeClass::SysFuncCall;
    // The call flag is left set, so further words followed by "(" on the same line are also taken
    // as calls.
    Add(kSelfFunc, word);
    return CodeClass::SelfFunc;
  }
  // The first table holding the word decides, in this order.
  if (Holds(kBool, word)) return CodeClass::Bool;
  if (Holds(kCondition, word)) return CodeClass::Condition;
  if (Holds(kKey, word)) {
    callFlag = true;
    return CodeClass::Key;
  }
  if (Holds(kSysFunc, word)) return CodeClass::SysFunc;
  if (Holds(kVar, word)) return CodeClass::Var;
  if (Holds(kSelfFunc, word)) return CodeClass::SelfFunc;
  // An empty word is Plain, and only ASCII 0 to 9 count: "007" is Digit, "12a" is Plain.
  const bool number = !word.empty() && std::all_of(word.begin(), word.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  return number ? CodeClass::Digit : CodeClass::Plain;
}

}  // namespace zerrin
