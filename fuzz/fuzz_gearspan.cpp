// The whole dialogue of the program on arbitrary replies, in process.
#include <cstdint>
#include <string>

#include "check.h"
#include "console.h"
#include "span/report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  int status = -1;
  const std::string out = testing_support::on_console(input, [&] { status = gearspan::run(); });
  const std::string title = "GEAR PRESSURE ANGLE BY MEASUREMENT OF CHORDAL SPAN\n\n";
  FUZZ_CHECK(status == 0);
  FUZZ_CHECK(out.compare(0, title.size(), title) == 0);
  FUZZ_CHECK(!out.empty() && out.back() == '\n');
  return 0;
}
