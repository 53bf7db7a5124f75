#pragma once
// The word tables of the code colouriser and the classification of one word of a code line.
//
// Six tables of exact, case-sensitive words. Five are fixed once built (system functions,
// boolean words, condition words, key words, variables); the own-function table grows while
// lines are classified and is never cleared, so one CodeWordTables should live as long as the
// run it colours (the page view's, or one command's). Single-threaded.

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zerrin {

// What a token of a code line is, and so how it is coloured.
enum class CodeClass {
  Plain,        // written without a span
  SysFuncCall,  // a system function directly followed by "("
  SysFunc,      // a system function used otherwise
  SelfFunc,     // an own function
  Bool,
  Condition,
  Key,
  Var,
  Digit,
  Include,      // a line from its "#" on
  OperatorD,    // "=", "{", "}"
  OperatorX,    // "(", ")"
};

class CodeWordTables {
 public:
  enum Table { kSysFunc, kSelfFunc, kBool, kCondition, kKey, kVar, kTableCount };

  // All six tables empty: no word is ever a function, key word or variable.
  CodeWordTables() = default;
  // The C and C++ words of code_word_lists.cpp in the five fixed tables; no own functions yet.
  static CodeWordTables Standard();

  void Add(Table table, std::u16string_view word);
  bool Holds(Table table, std::u16string_view word) const;
  std::size_t Size(Table table) const { return tables_[table].size(); }

  // Classifies `word` (a run of ASCII letters, digits and "_") followed by `next` (0 at the end
  // of the line). `callFlag` is the line's call flag: false at the start of every line; a key
  // word or a word taken as a call sets it. A word followed by "(" while the flag is set is a
  // call, and one that is not a system function is learned as an own function.
  CodeClass Classify(std::u16string_view word, char16_t next, bool& callFlag);

 private:
  std::array<std::unordered_set<std::u16string>, kTableCount> tables_;
};

}  // namespace zerrin
