// cf, ndp and vpr: naming a value's type by its format, and writing it.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "conval/conval.h"
#include "conval/internal.h"

namespace conval {

using detail::load;

namespace {

constexpr int kWorkFormatSize = 20;  // vpr's working format, with its zero byte
constexpr int kProbeTextSize = 80;   // ndp's probe text, with its zero byte
constexpr int kMaxProbeDecimals = 9;
constexpr double kTolerance = 1e-9;
// A width or precision of more digits can never fit the value text, and
// would only make printf pad or expand at length.
constexpr int kMaxFieldDigits = 2;

// What the single conversion of a working format takes as its argument.
enum class Arg { kInvalid, kInt, kUnsigned, kLong, kUnsignedLong, kDouble, kText };

struct Conversion {
  Arg arg = Arg::kInvalid;
  const char* letter = nullptr;  // the conversion character in the format
};

// Skips at most kMaxFieldDigits digits; nullptr when there are more.
const char* skip_field(const char* p) {
  for (int i = 0; i < kMaxFieldDigits && *p >= '0' && *p <= '9'; ++i) ++p;
  return (*p >= '0' && *p <= '9') ? nullptr : p;
}

// Reads one conversion specification after its '%'.
Conversion parse_spec(const char* p) {
  Conversion conv;
  p += std::strspn(p, "-+ #0");
  if ((p = skip_field(p)) == nullptr) return conv;
  if (*p == '.' && (p = skip_field(p + 1)) == nullptr) return conv;
  int h = 0;
  int l = 0;
  for (; *p == 'h' && h < 2; ++p) ++h;
  if (*p == 'l') ++p, ++l;
  if (h > 0 && l > 0) return conv;
  conv.letter = p;
  if (*p == '\0') return conv;
  if (std::strchr("di", *p)) {
    conv.arg = l ? Arg::kLong : Arg::kInt;
  } else if (std::strchr("ouxX", *p)) {
    conv.arg = l ? Arg::kUnsignedLong : Arg::kUnsigned;
  } else if (std::strchr("eEfFgGaA", *p) && h == 0) {
    conv.arg = Arg::kDouble;
  } else if (*p == 'c' && h + l == 0) {
    conv.arg = Arg::kInt;
  } else if (*p == 's' && h + l == 0) {
    conv.arg = Arg::kText;
  }
  return conv;
}

// Returns the one conversion of format; kInvalid unless format holds exactly
// one well-formed conversion besides "%%", so printf never reads an argument
// that was not passed or of another type.
Conversion parse_format(const char* format) {
  Conversion found;
  int count = 0;
  for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p, '%')) {
    if (p[1] == '%') {
      p += 2;
      continue;
    }
    found = parse_spec(p + 1);
    if (found.arg == Arg::kInvalid || ++count > 1) return Conversion{};
    p = found.letter + 1;
  }
  return count == 1 ? found : Conversion{};
}

// Each helper formats into text and returns false unless the whole text,
// zero byte included, fit in size bytes.
template <class T>
bool put(char* text, int size, const char* format, T value) {
  const int n = std::snprintf(text, static_cast<std::size_t>(size), format, value);
  return n >= 0 && n < size;
}

bool put_integer(char* text, int size, const char* format, Arg arg, std::int64_t v) {
  switch (arg) {
    case Arg::kInt:
      return v >= INT_MIN && v <= INT_MAX && put(text, size, format, static_cast<int>(v));
    case Arg::kLong:
      return v >= LONG_MIN && v <= LONG_MAX && put(text, size, format, static_cast<long>(v));
    // Negative values wrap, as printf shows a negative int under %u or %x.
    case Arg::kUnsigned:
      return (v < 0 || static_cast<std::uint64_t>(v) <= UINT_MAX) &&
             put(text, size, format, static_cast<unsigned>(v));
    case Arg::kUnsignedLong:
      return (v < 0 || static_cast<std::uint64_t>(v) <= ULONG_MAX) &&
             put(text, size, format, static_cast<unsigned long>(v));
    default:
      return false;
  }
}

// Returns the integer of type code code at value, widened.
std::int64_t load_integer(const void* value, std::int8_t code) {
  switch (code) {
    case kChar:
    case kInt8: return load<std::int8_t>(value);
    case kUint8: return load<std::uint8_t>(value);
    case kInt16: return load<std::int16_t>(value);
    case kUint16: return load<std::uint16_t>(value);
    case kInt32: return load<std::int32_t>(value);
    default: return load<std::uint32_t>(value);
  }
}

double load_real(const void* value, std::int8_t code) {
  return code == kFloat ? static_cast<double>(load<float>(value)) : load<double>(value);
}

// Builds the working format of a float or double: a full format as it
// stands, a bare one rebuilt with automatic decimals and its suffix.
bool real_format(char* work, const void* value, const char* format, std::int8_t code) {
  if (std::strchr(format, '%')) return put(work, kWorkFormatSize, "%s", format);
  const char* letter = detail::conversion_letter(format);
  const int n = std::snprintf(work, kWorkFormatSize, "%%.%d%s%c%s", ndp(value, format),
                              code == kDouble ? "l" : "", *letter, letter + 1);
  return n >= 0 && n < kWorkFormatSize;
}

// Writes the value into text by its working format; false when the format
// does not take the value's type or anything does not fit.
bool format_value(char* text, const void* value, const char* format, std::int8_t code) {
  char work[kWorkFormatSize];
  if (code == kFloat || code == kDouble) {
    if (!real_format(work, value, format, code)) return false;
  } else if (!put(work, kWorkFormatSize, std::strchr(format, '%') ? "%s" : "%%%s", format)) {
    return false;
  }
  const Conversion conv = parse_format(work);
  if (code == kText) {
    // Never read past what a text may hold, terminated or not.
    const char* s = static_cast<const char*>(value);
    return conv.arg == Arg::kText && std::memchr(s, '\0', kTextSize) != nullptr &&
           put(text, kTextSize, work, s);
  }
  if (code == kFloat || code == kDouble) {
    return conv.arg == Arg::kDouble && put(text, kTextSize, work, load_real(value, code));
  }
  return put_integer(text, kTextSize, work, conv.arg, load_integer(value, code));
}

}  // namespace

std::int8_t cf(const char* format) {
  if (std::strchr(format, 'c')) return kChar;
  if (std::strchr(format, 's')) return kText;
  int code = -1;
  if (std::strpbrk(format, "di")) code = kInt16;
  if (std::strchr(format, 'u')) code = kUint16;
  if (std::strpbrk(format, "eEfFgG")) code = kFloat;
  if (std::strchr(format, 'h')) code -= 2;
  if (std::strpbrk(format, "lL")) code += code == kFloat ? 1 : 2;
  if (code < 0) std::puts("cf ERROR");
  return static_cast<std::int8_t>(code);
}

int ndp(const void* value, const char* format) {
  const bool single = cf(format) == kFloat;
  const char* letter = detail::conversion_letter(format);
  if (letter == nullptr) return kMaxProbeDecimals + 1;
  const char probe[] = {'%', '.', '*', *letter, '\0'};
  const double v = single ? static_cast<double>(load<float>(value)) : load<double>(value);
  for (int n = 0; n <= kMaxProbeDecimals; ++n) {
    char text[kProbeTextSize];
    const int len = std::snprintf(text, sizeof text, probe, n, v);
    if (len < 0 || len >= kProbeTextSize) continue;
    const double back = std::strtod(text, nullptr);
    // Both sides are floats for a float: their difference in double is exact.
    const double diff = single ? static_cast<double>(detail::narrow(back)) - v : back - v;
    if (std::fabs(diff) < kTolerance) return n;
  }
  return kMaxProbeDecimals + 1;
}

void vpr(const char* label, const void* value, const char* format) {
  const std::int8_t code = cf(format);
  char text[kTextSize];
  if (code < 0 || !format_value(text, value, format, code)) {
    std::puts("vpr ERROR");
    return;
  }
  if (*label != '\0') {
    std::fputs(label, stdout);
    std::fputs(" = ", stdout);
  }
  std::fputs(text, stdout);
  if (std::strchr(format, '\n') && !std::strchr(text, '\n')) std::putchar('\n');
}

}  // namespace conval
