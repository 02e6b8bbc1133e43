// Reads an engineering text back, for the tests and the fuzz targets alike.
#ifndef GEARSPAN_TESTS_READING_H
#define GEARSPAN_TESTS_READING_H

#include <cstdlib>
#include <regex>
#include <string>

namespace testing_support {

struct Reading {
  double mantissa = 0;  // commas dropped
  long exponent = 0;
  double value = 0;  // the decimal text converted whole, so no power of ten can overflow
};

// Reads text that is exactly an engineering form ("-1,000.5 E-6");
// false when it is not one.
inline bool read_engineering(const std::string& text, Reading* reading) {
  static const std::regex form("(-?[0-9][0-9,]*(\\.[0-9]+)?) E(-?[0-9]+)");
  std::smatch match;
  if (!std::regex_match(text, match, form)) return false;
  std::string mantissa = match[1].str();
  for (std::size_t comma; (comma = mantissa.find(',')) != std::string::npos;) mantissa.erase(comma, 1);
  reading->mantissa = std::strtod(mantissa.c_str(), nullptr);
  reading->exponent = std::strtol(match[3].str().c_str(), nullptr, 10);
  reading->value = std::strtod((mantissa + "e" + match[3].str()).c_str(), nullptr);
  return true;
}

}  // namespace testing_support

#endif
