#include "gear/geometry.h"

#include <cmath>

namespace gear {

double radians(double degrees) { return degrees * (kPi / 180); }

double involute(double a) { return std::tan(a) - a; }

double module_of_pitch(double p) { return kMmPerInch / p; }

double base_pitch(const Gear& g) { return kPi * g.module * std::cos(radians(g.angle)); }

double span(const Gear& g, std::int32_t k) {
  const double a = radians(g.angle);
  return g.module * std::cos(a) * (kPi * (k - 0.5) + g.teeth * involute(a)) + g.shift * span_per_shift(g);
}

double span_per_shift(const Gear& g) { return 2 * g.module * std::sin(radians(g.angle)); }

double outside_diameter(const Gear& g) { return (g.teeth + 2 + 2 * g.shift) * g.module; }

double root_diameter(const Gear& g) { return (g.teeth - 2.5 + 2 * g.shift) * g.module; }

double base_diameter(const Gear& g) { return g.teeth * g.module * std::cos(radians(g.angle)); }

double contact_diameter(const Gear& g, double w) { return std::hypot(base_diameter(g), w); }

bool on_flanks(const Gear& g, double w, double od) {
  const double d = contact_diameter(g, w);
  return d > base_diameter(g) && d > root_diameter(g) && d < od;
}

double shift_from_span(const Gear& g, std::int32_t k, double w) {
  const Gear standard{g.module, g.angle, g.teeth, 0};
  return (w - span(standard, k)) / span_per_shift(g);
}

double shift_from_outside_diameter(const Gear& g, double od) {
  return (od / g.module - g.teeth - 2) / 2;
}

std::int32_t mid_flank_span(const Gear& g) {
  const double low = std::fmax(base_diameter(g), root_diameter(g));
  const double middle = (low + outside_diameter(g)) / 2;
  std::int32_t best = 1;
  double nearest = HUGE_VAL;
  for (std::int32_t k = 1; k <= g.teeth - 2; ++k) {
    const double off = std::fabs(contact_diameter(g, span(g, k)) - middle);
    if (off < nearest) nearest = off, best = k;
  }
  return best;
}

std::int32_t default_span_teeth(std::int32_t teeth) { return teeth / 9 + 1; }

}  // namespace gear
