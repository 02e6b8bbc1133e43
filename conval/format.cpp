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
using detail::put;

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
  const char* start = nullptr;   // its '%'
  const char* letter = nullptr;  // its conversion character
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

// Whether v written with n fixed decimals surely reads back off by more than the
// tolerance: the nearest such decimal lies that far off by plain arithmetic,
// with room for its few roundings and, for a float, for the narrowing that
// may bring the text's value back onto v. Saves printing and reading back
// the probes that cannot pass.
bool surely_off(double v, int n, bool single) {
  static constexpr double kScale[kMaxProbeDecimals + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  // Relative: a few units in the last place of a double, and over half of a float's.
  constexpr double kDoubleRoom = 1e-14;
  constexpr double kFloatRoom = 1e-7;
  const double a = std::fabs(v);
  const double off = std::fabs(std::floor(a * kScale[n] + 0.5) / kScale[n] - a);
  return off > kTolerance + a * (single ? kFloatRoom : kDoubleRoom);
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
    found.start = p;
    if (found.arg == Arg::kInvalid || ++count > 1) return Conversion{};
    p = found.letter + 1;
  }
  return count == 1 ? found : Conversion{};
}

// Copies the literal text [begin, end) of a checked format as printf writes it.
void literal(char* out, const char* begin, const char* end) {
  for (; begin < end; ++begin) {
    *out++ = *begin;
    if (*begin == '%') ++begin;  // the second of a "%%"
  }
  *out = '\0';
}

// A working format, with the texts printf writes around its one conversion.
struct Work {
  char format[kWorkFormatSize];
  char prefix[kWorkFormatSize];
  char suffix[kWorkFormatSize];
  Arg arg = Arg::kInvalid;
};

// Formats an integer as the type its conversion names; -1 when the value is
// out of that type's range or the text does not fit.
int put_integer(char* text, const char* format, Arg arg, std::int64_t v) {
  switch (arg) {
    case Arg::kInt:
      return v >= INT_MIN && v <= INT_MAX ? put(text, kTextSize, format, static_cast<int>(v)) : -1;
    case Arg::kLong:
      return v >= LONG_MIN && v <= LONG_MAX ? put(text, kTextSize, format, static_cast<long>(v)) : -1;
    // Negative values wrap, as printf shows a negative int under %u or %x.
    case Arg::kUnsigned:
      return v < 0 || static_cast<std::uint64_t>(v) <= UINT_MAX
                 ? put(text, kTextSize, format, static_cast<unsigned>(v))
                 : -1;
    case Arg::kUnsignedLong:
      return v < 0 || static_cast<std::uint64_t>(v) <= ULONG_MAX
                 ? put(text, kTextSize, format, static_cast<unsigned long>(v))
                 : -1;
    default:
      return -1;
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

bool is_real(std::int8_t code) { return code == kFloat || code == kDouble; }

// A bare integer format may name a long with "L", which printf defines only
// for long double: the working format says "l" instead.
void long_for_capital_l(char* work_format) {
  char* p = work_format + 1 + std::strspn(work_format + 1, "-+ #0123456789.");
  if (*p == 'L') *p = 'l';
}

// Whether the fixed text of a bare float format, grouping commas included,
// would fit the value text had its working format been short enough to build;
// an exponent text never counts as fixed.
bool fixed_text_fits(const void* value, const char* format, std::int8_t code) {
  const double v = detail::load_real(value, code);
  if (!std::isfinite(v)) return true;
  const char* letter = detail::conversion_letter(format);
  const char probe[] = {'%', '.', '*', *letter, '\0'};
  char text[kProbeTextSize];
  const int n = put(text, kProbeTextSize, probe, ndp(value, format), v);
  if (n < 0 || std::strpbrk(text, "eE")) return false;
  const std::size_t integer_digits = std::strcspn(text + (text[0] == '-'), ".");
  const std::size_t commas = integer_digits > 0 ? (integer_digits - 1) / 3 : 0;
  return static_cast<std::size_t>(n) + commas + std::strlen(letter + 1) < static_cast<std::size_t>(kTextSize);
}

// Builds the working format: a full format as it stands, a bare one behind a
// '%', and a bare float format rebuilt with automatic decimals and its suffix.
bool make_work(Work* work, const void* value, const char* format, std::int8_t code) {
  int n = 0;
  if (std::strchr(format, '%')) {
    n = put(work->format, kWorkFormatSize, "%s", format);
  } else if (is_real(code)) {
    const char* letter = detail::conversion_letter(format);
    n = put(work->format, kWorkFormatSize, "%%.%d%s%c%s", ndp(value, format), code == kDouble ? "l" : "",
            *letter, letter + 1);
  } else {
    n = put(work->format, kWorkFormatSize, "%%%s", format);
    if (n >= 0 && code >= kInt8) long_for_capital_l(work->format);
  }
  if (n < 0) return false;
  const Conversion conv = parse_format(work->format);
  if (conv.arg == Arg::kInvalid) return false;
  work->arg = conv.arg;
  literal(work->prefix, work->format, conv.start);
  literal(work->suffix, conv.letter + 1, work->format + n);
  return true;
}

// Formats the value by the working format and finds where its number stands;
// false when the format does not take the value's type or the text does not fit.
bool print(char* text, const Work& work, const void* value, std::int8_t code, detail::Span* number) {
  int n = -1;
  if (code == kText) {
    // Never read past what a text may hold, terminated or not.
    const char* s = static_cast<const char*>(value);
    if (work.arg == Arg::kText && std::memchr(s, '\0', kTextSize)) n = put(text, kTextSize, work.format, s);
  } else if (is_real(code)) {
    if (work.arg == Arg::kDouble) n = put(text, kTextSize, work.format, detail::load_real(value, code));
  } else {
    n = put_integer(text, work.format, work.arg, load_integer(value, code));
  }
  if (n < 0) return false;
  *number = {std::strlen(work.prefix), static_cast<std::size_t>(n) - std::strlen(work.suffix)};
  return true;
}

// Writes the float or double of a bare format in engineering form, followed by
// the format's suffix: what a fixed text too long to hold falls back to.
bool bare_engineering(char* text, const void* value, const char* format, std::int8_t code) {
  detail::Span number{};
  return detail::engexp(text, value, code, "", detail::conversion_letter(format) + 1, &number) &&
         detail::commas(text, &number);
}

// Writes the value into text, reshaped; false when it cannot be written whole.
bool write_value(char* text, const void* value, const char* format, std::int8_t code) {
  const bool bare_real = is_real(code) && !std::strchr(format, '%');
  Work work;
  if (!make_work(&work, value, format, code)) {
    // Too long to rebuild, a bare float format falls back as its text would.
    return bare_real && !fixed_text_fits(value, format, code) && bare_engineering(text, value, format, code);
  }
  detail::Span number{};
  bool ok = print(text, work, value, code, &number);
  if (!is_real(code)) return ok && (code < kInt16 || detail::commas(text, &number));
  if (ok && std::strpbrk(text, "eE")) {
    ok = detail::engexp(text, value, code, work.prefix, work.suffix, &number);
  }
  ok = ok && detail::commas(text, &number);
  return ok || (bare_real && bare_engineering(text, value, format, code));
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
  const double v = detail::load_real(value, single ? kFloat : kDouble);
  // Only fixed decimals can be foreseen so; an exponent or %g counts digits otherwise.
  const bool fixed = *letter == 'f' || *letter == 'F';
  for (int n = 0; n <= kMaxProbeDecimals; ++n) {
    if (fixed && surely_off(v, n, single)) continue;
    char text[kProbeTextSize];
    if (put(text, kProbeTextSize, probe, n, v) < 0) continue;
    const double back = std::strtod(text, nullptr);
    // For a float both sides are floats: wherever their difference nears the
    // tolerance, double holds it exactly.
    const double diff = single ? static_cast<double>(detail::narrow(back)) - v : back - v;
    if (std::fabs(diff) < kTolerance) return n;
  }
  return kMaxProbeDecimals + 1;
}

void vpr(const char* label, const void* value, const char* format) {
  const std::int8_t code = cf(format);
  char text[kTextSize];
  if (code < 0 || !write_value(text, value, format, code)) {
    std::puts("vpr ERROR");
    return;
  }
  // A failed write stays in stdout's error flag, for the program to report.
  if (*label != '\0') {
    (void)std::fputs(label, stdout);
    (void)std::fputs(" = ", stdout);
  }
  (void)std::fputs(text, stdout);
  if (std::strchr(format, '\n') && !std::strchr(text, '\n')) std::putchar('\n');
}

}  // namespace conval
