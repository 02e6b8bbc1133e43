// engexp and commas: the reshaping of a value text between formatting and writing.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "conval/conval.h"
#include "conval/internal.h"

namespace conval {
namespace detail {

namespace {

// The exponents whose power of ten is a normal double, both signs.
constexpr int kMaxPlainExponent = 307;
// A mantissa from [1, 10) reaches [1, 1000) in at most two steps; one more
// covers a logarithm that came out one too high.
constexpr int kMaxSteps = 5;
constexpr int kMaxGroups = kTextSize / 4 + 1;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// a × 10^-e, without the power itself overflowing or losing digits to
// subnormal range at the ends of the double exponents.
double scale(double a, int e) {
  if (e >= -kMaxPlainExponent - 1 && e <= kMaxPlainExponent) return a * std::pow(10.0, -e);
  const int half = e / 2;
  return a * std::pow(10.0, -half) * std::pow(10.0, half - e);
}

// Splits a finite a > 0 into m × 10^e with e a multiple of three and m in
// [1, 1000), every step held at the precision of M.
template <class M>
void engineering(double a, M* mantissa, std::int16_t* exponent) {
  // |log10 a| of a finite double stays below 400: the cast cannot overflow.
  int e = static_cast<int>(std::floor(std::log10(a)));
  M m = static_cast<M>(scale(a, e));
  for (int step = 0; (e % 3 != 0 || m < 1) && step < kMaxSteps; ++step) {
    m = static_cast<M>(m * 10);
    --e;
  }
  *mantissa = m;
  *exponent = static_cast<std::int16_t>(e);
}

// Writes the prefix and the engineering mantissa of v, held at the precision
// of M, with its automatic decimals; sets *e to the exponent. Returns the
// length, or -1 when it does not fit.
template <class M>
int put_mantissa(char* text, const char* prefix, double v, std::int16_t* e, const char* format) {
  M m = 0;
  if (v != 0) engineering(std::fabs(v), &m, e);
  if (v < 0) m = -m;
  return put(text, kTextSize, "%s%.*f", prefix, ndp(&m, format), static_cast<double>(m));
}

}  // namespace

bool engexp(char* text, const void* value, std::int8_t code, const char* prefix,
            const char* suffix, Span* number) {
  const double v = load_real(value, code);
  if (!std::isfinite(v)) return true;
  std::int16_t e = 0;
  char out[kTextSize];
  const int n = code == kFloat ? put_mantissa<float>(out, prefix, v, &e, "f")
                               : put_mantissa<double>(out, prefix, v, &e, "lf");
  if (n < 0) return false;
  const int rest = put(out + n, kTextSize - n, " E%d%s", static_cast<int>(e), suffix);
  if (rest < 0) return false;
  std::memcpy(text, out, static_cast<std::size_t>(n + rest) + 1);
  *number = {std::strlen(prefix), static_cast<std::size_t>(n)};
  return true;
}

bool commas(char* text, Span* number) {
  const auto begin = static_cast<std::ptrdiff_t>(number->begin);
  const auto end = static_cast<std::ptrdiff_t>(number->end);
  // The anchor stands three places left of the point, or two left of the
  // last digit, so that the first group to its right holds three digits.
  std::ptrdiff_t anchor = 0;
  bool found = false;
  for (std::ptrdiff_t p = end - 1; p >= begin && !found; --p) {
    if ((found = text[p] == '.')) anchor = p - 3;
  }
  for (std::ptrdiff_t p = end - 1; p >= begin && !found; --p) {
    if ((found = is_digit(text[p]))) anchor = p - 2;
  }
  std::ptrdiff_t at[kMaxGroups];
  int count = 0;
  for (; anchor > begin && count < kMaxGroups; anchor -= 3) {
    if (is_digit(text[anchor - 1])) at[count++] = anchor;
  }
  const auto len = static_cast<std::ptrdiff_t>(std::strlen(text));
  if (len + count >= kTextSize) return false;
  // Right to left, so that each place still counts from the unmoved start.
  for (int i = 0; i < count; ++i) {
    std::memmove(text + at[i] + 1, text + at[i], static_cast<std::size_t>(len + i - at[i] + 1));
    text[at[i]] = ',';
  }
  number->end += static_cast<std::size_t>(count);
  return true;
}

}  // namespace detail
}  // namespace conval
