// Helpers shared by the library's sources; not part of its interface.
#ifndef CONVAL_INTERNAL_H
#define CONVAL_INTERNAL_H

#include <cfloat>
#include <cmath>
#include <cstring>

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

}  // namespace detail
}  // namespace conval

#endif  // CONVAL_INTERNAL_H
