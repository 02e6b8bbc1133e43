// Helpers shared by the library's sources; not part of its interface.
#ifndef CONVAL_INTERNAL_H
#define CONVAL_INTERNAL_H

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "conval/conval.h"

namespace conval {
namespace detail {

// Values are reached through untyped addresses: copying the bytes keeps
// every access aligned and free of aliasing assumptions.
template <class T>
T load(const void* address) {
  T value;
  std::memcpy(&value, address, sizeof value);
  return value;
}

template <class T>
void store(void* address, T value) {
  std::memcpy(address, &value, sizeof value);
}

// Formats into text and returns the length written, or -1 unless the whole
// text, zero byte included, fit in size bytes.
template <class... T>
int put(char* text, int size, const char* format, T... values) {
  const int n = std::snprintf(text, static_cast<std::size_t>(size), format, values...);
  return n >= 0 && n < size ? n : -1;
}

// Returns the float (type code 8) or double at value, as a double.
inline double load_real(const void* value, std::int8_t code) {
  return code == kFloat ? static_cast<double>(load<float>(value)) : load<double>(value);
}

// Returns the conversion letter of a float format: its first character that
// is one of e E f F g G, or nullptr when there is none.
inline const char* conversion_letter(const char* format) {
  return std::strpbrk(format, "eEfFgG");
}

// Returns d rounded to the nearest float as IEEE arithmetic does, without the
// undefined cast of a double beyond the float range.
inline float narrow(double d) {
  // Halfway between FLT_MAX and the next power of two: from here on, infinity.
  constexpr double kOverflow = 0x1.ffffffp127;
  if (std::fabs(d) <= static_cast<double>(FLT_MAX) || std::isnan(d)) {
    return static_cast<float>(d);
  }
  if (std::fabs(d) >= kOverflow) return std::signbit(d) ? -HUGE_VALF : HUGE_VALF;
  return std::signbit(d) ? -FLT_MAX : FLT_MAX;
}

// Where the number stands in a value text: [begin, end).
struct Span {
  std::size_t begin;
  std::size_t end;
};

// Rewrites text as prefix, the float or double at value in engineering form
// (mantissa 1 to below 1000 with automatic decimals, " E", an exponent that is
// a multiple of three) and suffix, and sets number to the mantissa. Leaves
// infinities and NaN as they are. False when the text would not fit.
bool engexp(char* text, const void* value, std::int8_t code, const char* prefix,
            const char* suffix, Span* number);

// Puts a comma between each group of three integer digits of the number at
// *number in text, and widens *number to match. False, with text unchanged,
// when the result would not fit kTextSize.
bool commas(char* text, Span* number);

}  // namespace detail
}  // namespace conval

#endif  // CONVAL_INTERNAL_H
