// Runs library code in process with standard input and output replaced.
#ifndef GEARSPAN_TESTS_CONSOLE_H
#define GEARSPAN_TESTS_CONSOLE_H

#include <functional>
#include <string>

namespace testing_support {

// Runs body with standard input reading exactly input and returns every byte
// body wrote to standard output.
std::string on_console(const std::string& input, const std::function<void()>& body);

}  // namespace testing_support

#endif
