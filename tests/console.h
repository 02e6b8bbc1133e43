// Runs library code in process with standard input and output replaced.
#ifndef GEARSPAN_TESTS_CONSOLE_H
#define GEARSPAN_TESTS_CONSOLE_H

#include <functional>
#include <string>

#include "conval/conval.h"

namespace testing_support {

// Runs body with standard input reading exactly input and returns every byte
// body wrote to standard output.
std::string on_console(const std::string& input, const std::function<void()>& body);

// Returns every byte vpr writes for value under format.
template <class T>
std::string written(const char* label, T value, const char* format) {
  return on_console("", [&] { conval::vpr(label, &value, format); });
}

}  // namespace testing_support

#endif
