#include <cstdint>

#include "conval/conval.h"

int main() {
  double length = 0;
  conval::vin("Length", &length, "lf", 2.5, "in");
  conval::vpr("Length", &length, "lf in\n");
  const std::int16_t count = 1234;
  conval::vpr("Count", &count, "d\n");
  return 0;
}
