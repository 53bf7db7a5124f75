// The words behind the colouring of C and C++ code, all in one place. The tables are our own
// choice: without them nothing would ever be coloured as a key word, a function or a variable.
// A word belongs in one list only; were it in two, the classification order (boolean,
// condition, key, system function, variable) would decide.

#include <span>

#include "codecolour/code_words.h"

namespace zerrin {
namespace {

constexpr const char16_t* kBoolWords[] = {u"true", u"false", u"TRUE", u"FALSE"};

// Words that steer the flow of control.
constexpr const char16_t* kConditionWords[] = {
    u"if",    u"else",     u"switch", u"case",  u"default", u"for",      u"while",     u"do",
    u"break", u"continue", u"return", u"goto",  u"try",     u"catch",    u"throw",     u"co_return",
    u"co_await", u"co_yield",
};

// Types, storage classes and the other reserved words. A key word sets the line's call flag,
// so "int main(" teaches the colouriser that main is a function of the program.
constexpr const char16_t* kKeyWords[] = {
    // C
    u"auto", u"char", u"const", u"double", u"enum", u"extern", u"float", u"inline", u"int", u"long",
    u"register", u"restrict", u"short", u"signed", u"sizeof", u"static", u"struct", u"typedef",
    u"union", u"unsigned", u"void", u"volatile", u"_Bool", u"_Complex", u"_Atomic", u"_Noreturn",
    u"_Static_assert", u"_Thread_local", u"_Alignas", u"_Alignof", u"NULL",
    // C++
    u"alignas", u"alignof", u"asm", u"bool", u"char8_t", u"char16_t", u"char32_t", u"class",
    u"concept", u"consteval", u"constexpr", u"constinit", u"const_cast", u"decltype", u"delete",
    u"dynamic_cast", u"explicit", u"export", u"final", u"friend", u"mutable", u"namespace", u"new",
    u"noexcept", u"nullptr", u"operator", u"override", u"private", u"protected", u"public",
    u"reinterpret_cast", u"requires", u"static_assert", u"static_cast", u"template", u"this",
    u"thread_local", u"typeid", u"typename", u"using", u"virtual", u"wchar_t",
    // Standard type names that read as key words
    u"size_t", u"ptrdiff_t", u"int8_t", u"int16_t", u"int32_t", u"int64_t", u"uint8_t",
    u"uint16_t", u"uint32_t", u"uint64_t", u"FILE", u"string", u"vector", u"map", u"set",
    u"std",
};

// Functions of the C and C++ standard libraries (member functions of the containers and
// strings included, as they are written after a "." or "->").
constexpr const char16_t* kSystemFunctions[] = {
    // <stdio.h>
    u"printf", u"fprintf", u"sprintf", u"snprintf", u"scanf", u"fscanf", u"sscanf", u"puts",
    u"fputs", u"gets", u"fgets", u"getchar", u"putchar", u"getc", u"putc", u"fgetc", u"fputc",
    u"fopen", u"fclose", u"fread", u"fwrite", u"fseek", u"ftell", u"rewind", u"fflush", u"feof",
    u"perror", u"remove", u"rename",
    // <stdlib.h>
    u"malloc", u"calloc", u"realloc", u"free", u"exit", u"abort", u"atexit", u"atoi", u"atol",
    u"atof", u"strtol", u"strtoul", u"strtod", u"rand", u"srand", u"qsort", u"bsearch", u"abs",
    u"labs", u"system", u"getenv",
    // <string.h>
    u"strlen", u"strcpy", u"strncpy", u"strcat", u"strncat", u"strcmp", u"strncmp", u"strchr",
    u"strrchr", u"strstr", u"strtok", u"memcpy", u"memmove", u"memset", u"memcmp", u"memchr",
    // <ctype.h>
    u"isalpha", u"isdigit", u"isalnum", u"isspace", u"isupper", u"islower", u"toupper", u"tolower",
    // <math.h>
    u"sqrt", u"pow", u"exp", u"log", u"log10", u"sin", u"cos", u"tan", u"atan", u"atan2", u"fabs",
    u"floor", u"ceil", u"round", u"fmod",
    // <time.h>, <assert.h>
    u"time", u"clock", u"difftime", u"assert",
    // C++ <algorithm>, <utility>, <memory>, <string>
    u"sort", u"stable_sort", u"find", u"find_if", u"count", u"count_if", u"copy", u"fill",
    u"reverse", u"unique", u"lower_bound", u"upper_bound", u"binary_search", u"min", u"max",
    u"swap", u"move", u"forward", u"make_pair", u"make_unique", u"make_shared", u"getline",
    u"to_string", u"stoi", u"stol", u"stod",
    // members of the standard containers and strings
    u"push_back", u"pop_back", u"emplace_back", u"push_front", u"pop_front", u"insert", u"erase",
    u"clear", u"size", u"empty", u"begin", u"end", u"front", u"back", u"at", u"reserve",
    u"resize", u"c_str", u"substr", u"length", u"append",
};

// Names programs commonly give their variables, and the standard streams and objects.
constexpr const char16_t* kVariables[] = {
    u"i",    u"j",      u"k",     u"n",      u"argc",   u"argv",  u"len",    u"sum",
    u"tmp",  u"temp",   u"result", u"buf",   u"buffer", u"ptr",   u"stdin",  u"stdout",
    u"stderr", u"errno", u"cin",  u"cout",   u"cerr",   u"clog",  u"endl",
};

void AddAll(CodeWordTables& tables, CodeWordTables::Table table, std::span<const char16_t* const> words) {
  for (const char16_t* word : words) tables.Add(table, word);
}

}  // namespace

CodeWordTables CodeWordTables::Standard() {
  CodeWordTables tables;
  AddAll(tables, kBool, kBoolWords);
  AddAll(tables, kCondition, kConditionWords);
  AddAll(tables, kKey, kKeyWords);
  AddAll(tables, kSysFunc, kSystemFunctions);
  AddAll(tables, kVar, kVariables);
  return tables;
}

}  // namespace zerrin
