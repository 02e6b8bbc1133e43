#include "gear/pins.h"

#include <cmath>

namespace gear {

namespace {

constexpr int kMaxNewtonSteps = 100;
constexpr double kInchPinExternal = 1.728;
constexpr double kInchPinInternal = 1.44;

// Odd tooth counts leave no space opposite a space: the pins lie 180 - 180 / z
// degrees apart, and the chord between them is the circle times cos(90 / z).
double across(const Gear& g) { return g.teeth % 2 == 0 ? 1 : std::cos(kPi / 2 / g.teeth); }

// The involute of the pressure angle at the pin centre.
double centre_involute(const Gear& g, const Angles& a, double pin, double thinning) {
  const double mz = g.module * g.teeth;
  const double pin_angle = pin / (mz * a.cos_n);
  const double inv_t = a.inv_t;
  if (g.internal) return inv_t + normal_space_width(g, a, thinning) / mz - pin_angle;
  return inv_t + pin_angle + normal_tooth_thickness(g, a, thinning) / mz - kPi / g.teeth;
}

// Where the pin touches, as the distance in the plane tangent to the base
// cylinder from the line of tangency: the pin centre lies at rb tan phi, and
// the contact half a pin along the flank's normal, inclined at b_b to the
// transverse plane, inward on an external gear and outward on an internal one.
double contact_distance(const Gear& g, const Angles& a, double pin, double phi) {
  const double toward = pin / 2 * a.cos_bb;
  const double centre = base_diameter(g, a) / 2 * std::tan(phi);
  return g.internal ? centre + toward : centre - toward;
}

}  // namespace

namespace {

// Fills out with the pins whose centres lie on the circle of diameter centre,
// at the pressure angle phi; false unless they touch both flanks.
bool pins_centred(const Gear& g, const Angles& a, double pin, double centre, double phi, Pins* out) {
  const double t = contact_distance(g, a, pin, phi);
  const double contact = diameter_along(g, a, t);
  const double rf = root_diameter(g, a) / 2;
  const double da = tip_diameter(g, a);
  const bool touches = g.internal ? centre / 2 + pin / 2 < rf && contact > da
                                  : t > 0 && centre / 2 - pin / 2 > rf && contact < da;
  if (!touches || !std::isfinite(centre)) return false;
  const double chord = centre * across(g);
  *out = {centre, g.internal ? chord - pin : chord + pin, contact, phi};
  return true;
}

}  // namespace

bool measure_pins(const Gear& g, double pin, double thinning, Pins* out) {
  const Angles a = angles_of(g);
  const double c = centre_involute(g, a, pin, thinning);
  if (!(pin > 0) || !(c > 0) || !std::isfinite(c)) return false;
  const double phi = inverse_involute(c);
  return pins_centred(g, a, pin, base_diameter(g, a) / std::cos(phi), phi, out);
}

bool pins_measuring(const Gear& g, const Angles& a, double pin, double size, Pins* out) {
  const double centre = (g.internal ? size + pin : size - pin) / across(g);
  const double db = base_diameter(g, a);
  if (!(pin > 0) || !(centre > db) || !std::isfinite(centre)) return false;
  return pins_centred(g, a, pin, centre, std::acos(db / centre), out);
}

bool pins_measuring(const Gear& g, double pin, double size, Pins* out) {
  return pins_measuring(g, angles_of(g), pin, size, out);
}

double pin_touching_at(const Gear& g, double d) {
  const Angles a = angles_of(g);
  const double db = base_diameter(g, a);
  if (!(d > db) || !std::isfinite(d)) return 0;
  // tan of the pressure angle at the contact, and the pin centre's involute
  // with no pin at all.
  const double roll = roll_angle(d, db);
  const double c0 = centre_involute(g, a, 0, 0);
  // A pin D across moves the centre's involute by +-k (tan phi - roll), k =
  // 1 / cos^2 b_b, since D = +-db (tan phi - roll) / cos b_b puts the contact
  // on d: phi is the root of f = (1 - k) tan phi - phi + k roll - c0. On a
  // spur gear k is 1 and phi = roll - c0; otherwise f falls and is concave,
  // and both starts lie above its root, so Newton's steps fall toward it
  // without passing it.
  const double cb = a.cos_bb;
  const double k = 1 / (cb * cb);
  const double bound = k * roll - c0;
  if (!(bound > 0)) return 0;
  double phi = bound;
  if (k > 1) {
    phi = std::fmin(bound, std::atan(bound / (k - 1)));
    for (int i = 0; i < kMaxNewtonSteps; ++i) {
      const double c = std::cos(phi);
      const double f = (1 - k) * std::tan(phi) - phi + bound;
      const double next = phi - f / ((1 - k) / (c * c) - 1);
      if (!(next < phi)) break;
      phi = next;
    }
  }
  if (!(phi < kPi / 2)) return 0;
  const double pin = (g.internal ? roll - std::tan(phi) : std::tan(phi) - roll) * db / cb;
  return pin > 0 ? pin : 0;
}

double inch_standard_pin(const Gear& g) {
  return (g.internal ? kInchPinInternal : kInchPinExternal) * g.module;
}

bool thinning_from_pins(const Gear& g, double pin, double size, double* thinning) {
  return thinning_from_pins(g, angles_of(g), pin, size, thinning);
}

bool thinning_from_pins(const Gear& g, const Angles& a, double pin, double size, double* thinning) {
  const double centre = (g.internal ? size + pin : size - pin) / across(g);
  const double db = base_diameter(g, a);
  if (!(centre > db) || !std::isfinite(centre)) return false;
  const double mz = g.module * g.teeth;
  const double rest = involute(std::acos(db / centre)) - a.inv_t;
  const double pin_angle = pin / (mz * a.cos_n);
  if (g.internal) {
    *thinning = mz * (rest + pin_angle) - normal_space_width(g, a, 0);
  } else {
    *thinning = normal_tooth_thickness(g, a, 0) - mz * (rest - pin_angle + kPi / g.teeth);
  }
  return std::isfinite(*thinning);
}

}  // namespace gear
