// Arbitrary bytes as the replies to a run of questions of every type code.
#include <cstdint>
#include <cstring>
#include <string>

#include "check.h"
#include "console.h"
#include "conval/conval.h"

namespace {

struct Question {
  const char* format;
  std::size_t width;  // bytes the target may take
};

constexpr Question kQuestions[] = {
    {"c", 1},  {"s", conval::kTextSize}, {"hd", 1}, {"hu", 1}, {"d", 2},  {"u", 2},  {"ld", 4},
    {"lu", 4}, {"f", 4},                 {"e", 4},  {"lf", 8}, {"le", 8}, {"lg", 8},
};
constexpr std::size_t kCount = sizeof kQuestions / sizeof kQuestions[0];
constexpr std::size_t kGuard = 16;
constexpr unsigned char kGuardByte = 0xA5;
constexpr std::size_t kMaxUnits = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first bytes pick the default and the length of the units; the rest is
  // standard input.
  double dflt = 0;
  if (size >= sizeof dflt) {
    std::memcpy(&dflt, data, sizeof dflt);
    data += sizeof dflt;
    size -= sizeof dflt;
  }
  std::size_t units_length = 0;
  if (size > 0) {
    units_length = *data++ % kMaxUnits;
    --size;
  }
  const std::string units(units_length, 'u');
  const std::string input(reinterpret_cast<const char*>(data), size);

  unsigned char memory[kCount][kGuard + conval::kTextSize + kGuard];
  std::memset(memory, kGuardByte, sizeof memory);
  std::memcpy(memory[1] + kGuard, "old", 4);
  const std::string out = testing_support::on_console(input, [&] {
    for (std::size_t i = 0; i < kCount; ++i) {
      conval::vin("Q", memory[i] + kGuard, kQuestions[i].format, dflt, units.c_str());
    }
  });

  for (std::size_t i = 0; i < kCount; ++i) {
    for (std::size_t at = 0; at < sizeof memory[i]; ++at) {
      if (at < kGuard || at >= kGuard + kQuestions[i].width) FUZZ_CHECK(memory[i][at] == kGuardByte);
    }
  }
  FUZZ_CHECK(std::memchr(memory[1] + kGuard, '\0', conval::kTextSize) != nullptr);
  FUZZ_CHECK(out.find(std::string(35, 'u')) == std::string::npos);
  return 0;
}
