// Arbitrary values of every type under arbitrary formats built from the
// conversion letters, flags, digits and suffix characters.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "check.h"
#include "console.h"
#include "reading.h"
#include "conval/conval.h"

namespace {

constexpr char kAlphabet[] = "cdehilsuEfFgGLxXon0123456789.-+ #%*$\nmt";
constexpr std::size_t kValueBytes = 8;
constexpr std::size_t kMaxFormat = 24;

// An engineering text, its suffix taken off, reads back to the value within
// its decimals: 1e-9 of the mantissa for a double, the float's own precision
// for a float.
void check_reads_back(std::string text, const std::string& format, double value, bool single) {
  const std::string suffix = format.substr(format.find_first_of("eEfFgG") + 1);
  if (text.size() > suffix.size() && text.back() == '\n' && suffix.find('\n') == std::string::npos) {
    text.pop_back();
  }
  if (text.size() < suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) return;
  text.erase(text.size() - suffix.size());
  testing_support::Reading r;
  if (!std::isfinite(value) || !testing_support::read_engineering(text, &r)) return;
  FUZZ_CHECK(r.exponent % 3 == 0);
  FUZZ_CHECK(value == 0 ? r.mantissa == 0 : std::fabs(r.mantissa) >= 1 && std::fabs(r.mantissa) <= 1000);
  const double tolerance = single ? 5e-7 : 1.1e-9;
  FUZZ_CHECK(std::fabs(r.value - value) <= tolerance * std::fabs(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Room for a text: the rest of it stays zero, so it is always terminated.
  unsigned char value[conval::kTextSize] = {};
  const std::size_t value_bytes = size < kValueBytes ? size : kValueBytes;
  std::memcpy(value, data, value_bytes);
  std::string format;
  for (std::size_t i = value_bytes; i < size && format.size() < kMaxFormat; ++i) {
    format += kAlphabet[data[i] % (sizeof kAlphabet - 1)];
  }

  std::int8_t code = 0;
  testing_support::on_console("", [&] { code = conval::cf(format.c_str()); });
  std::string out = testing_support::on_console("", [&] { conval::vpr("", value, format.c_str()); });
  const std::string cf_error = "cf ERROR\n";
  if (code < 0) {
    FUZZ_CHECK(out.compare(0, cf_error.size(), cf_error) == 0);
    out.erase(0, cf_error.size());
  }
  if (out == "vpr ERROR\n") return 0;
  FUZZ_CHECK(code >= 0);
  const bool line_end = format.find('\n') != std::string::npos;
  FUZZ_CHECK(out.size() <= conval::kTextSize - 1 + (line_end ? 1 : 0));
  if ((code == conval::kFloat || code == conval::kDouble) && format.find('%') == std::string::npos) {
    double v = 0;
    if (code == conval::kFloat) {
      float f = 0;
      std::memcpy(&f, value, sizeof f);
      v = f;
    } else {
      std::memcpy(&v, value, sizeof v);
    }
    check_reads_back(out, format, v, code == conval::kFloat);
  }
  return 0;
}
