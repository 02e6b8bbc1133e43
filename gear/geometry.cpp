#include "gear/geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace gear {

namespace {

// Newton's steps of the inverse involute: it settles in a handful.
constexpr int kInverseSteps = 100;

}  // namespace

double involute(double a) { return std::tan(a) - a; }

double inverse_involute(double c) {
  if (!(c > 0)) return 0;
  // tan a - a exceeds a^3 / 3, and exceeds c at atan(c + pi / 2): both starts
  // lie above the root, where Newton's steps on the convex involute fall
  // toward it without passing it.
  double a = std::fmin(std::cbrt(3 * c), std::atan(c + kPi / 2));
  for (int i = 0; i < kInverseSteps; ++i) {
    const double t = std::tan(a);
    const double next = a - (involute(a) - c) / (t * t);
    if (!(next < a)) break;
    a = next;
  }
  return a;
}

double mesh_centre_distance(const Gear& g, const Angles& a, std::int32_t mate, double shift_sum) {
  const double teeth = g.teeth + mate;
  const double working = inverse_involute(a.inv_t + 2 * a.tan_n * shift_sum / teeth);
  return teeth * transverse_module(g, a) * a.cos_t / (2 * std::cos(working));
}

Angles helical_angles(const Angles& normal, double helix) {
  const double b = radians(helix);
  Angles a = normal;
  a.cos_b = std::cos(b);
  // The tangents carry the rest: cos = 1 / sqrt(1 + tan^2), sin = tan cos.
  const double tan_t = a.tan_n / a.cos_b;
  a.transverse = std::atan(tan_t);
  a.cos_t = 1 / std::sqrt(1 + tan_t * tan_t);
  a.sin_t = tan_t * a.cos_t;
  a.inv_t = tan_t - a.transverse;
  const double tan_bb = std::sin(b) / a.cos_b * a.cos_t;
  a.cos_bb = 1 / std::sqrt(1 + tan_bb * tan_bb);
  a.sin_bb = tan_bb * a.cos_bb;
  return a;
}

Angles angles_of(const Gear& g) {
  const double an = radians(g.angle);
  const double b = radians(g.helix);
  Angles a{};
  a.cos_n = std::cos(an);
  a.sin_n = std::sin(an);
  a.tan_n = std::tan(an);
  if (g.helix != 0) return helical_angles(a, g.helix);
  a.cos_b = std::cos(b);
  a.transverse = std::atan(a.tan_n / a.cos_b);
  a.cos_t = std::cos(a.transverse);
  a.sin_t = std::sin(a.transverse);
  a.inv_t = involute(a.transverse);
  const double base_helix = std::atan(std::tan(b) * a.cos_t);
  a.cos_bb = std::cos(base_helix);
  a.sin_bb = std::sin(base_helix);
  return a;
}

double module_of_pitch(double p) { return kMmPerInch / p; }

double transverse_module(const Gear& g) { return transverse_module(g, angles_of(g)); }

double transverse_angle_radians(const Gear& g) { return angles_of(g).transverse; }

double base_helix_radians(const Gear& g) {
  // The angle itself only gearcheck prints, so it is kept out of the angles
  // judging works out at every helix; its tangent as they take it.
  const Angles a = angles_of(g);
  const double b = radians(g.helix);
  if (g.helix != 0) return std::atan(std::sin(b) / a.cos_b * a.cos_t);
  return std::atan(std::tan(b) * a.cos_t);
}

double pitch_diameter(const Gear& g) { return pitch_diameter(g, angles_of(g)); }

double base_diameter(const Gear& g) { return base_diameter(g, angles_of(g)); }

double standard_tip_diameter(const Gear& g) { return standard_tip_diameter(g, angles_of(g)); }

double tip_diameter(const Gear& g) { return tip_diameter(g, angles_of(g)); }

double root_diameter(const Gear& g) { return root_diameter(g, angles_of(g)); }

double base_pitch(const Gear& g) { return base_pitch(g, angles_of(g)); }

double span_per_shift(const Gear& g) { return span_per_shift(g, angles_of(g)); }

double span(const Gear& g, std::int32_t k, double thinning) { return span(g, angles_of(g), k, thinning); }

double contact_diameter(const Gear& g, double w) { return contact_diameter(g, angles_of(g), w); }

double span_face_width(const Gear& g, double w) { return span_face_width(angles_of(g), w); }

double shift_from_span(const Gear& g, std::int32_t k, double w) {
  Gear standard = g;
  standard.shift = 0;
  const Angles a = angles_of(g);
  return (w - span(standard, a, k)) / span_per_shift(g, a);
}

double shift_from_tip_diameter(const Gear& g, double od) { return shift_from_tip_diameter(g, angles_of(g), od); }

double helix_for_tip_diameter(const Gear& g, double tip) {
  // (z / cos b + 2 + 2x) m = tip, the 2 taken from an internal gear's.
  const double per_cos = tip / g.module - (g.internal ? -2 : 2) - 2 * g.shift;
  if (!(per_cos > 0)) return -1;
  const double c = g.teeth / per_cos;
  if (c >= 1) return 0;
  return std::acos(c) * (180 / kPi);
}

double normal_tooth_thickness(const Gear& g, double thinning) {
  return normal_tooth_thickness(g, angles_of(g), thinning);
}

double normal_space_width(const Gear& g, double thinning) { return normal_space_width(g, angles_of(g), thinning); }

double tooth_thickness_at(const Gear& g, double thinning, double d) {
  const Angles a = angles_of(g);
  const double ay = std::acos(std::fmin(1.0, base_diameter(g, a) / d));
  const double st = normal_tooth_thickness(g, a, thinning) / a.cos_b;
  // Away from the centre an external tooth narrows and an internal one widens.
  const double turn = a.inv_t - involute(ay);
  return d * (st / pitch_diameter(g, a) + (g.internal ? -turn : turn));
}

double virtual_teeth(const Gear& g) { return g.teeth / std::pow(angles_of(g).cos_b, 3); }

double exact_virtual_teeth(const Gear& g) {
  const Angles a = angles_of(g);
  return g.teeth / (a.cos_bb * a.cos_bb * a.cos_b);
}

Chordal chordal_thickness(const Gear& g, double thinning, double zv) {
  const Angles a = angles_of(g);
  const double r = zv * g.module / 2;
  const double t = normal_tooth_thickness(g, thinning) / (2 * r);
  const double d = pitch_diameter(g, a);
  const double da = tip_diameter(g, a);
  const double addendum = (g.internal ? d - da : da - d) / 2;
  // How far the chord lies inside the reference arc.
  const double sag = r * (1 - std::cos(t));
  if (!g.internal) return {2 * r * std::sin(t), addendum + sag};
  // The tongue bridges the concave tip, so the tip's own sag between its
  // edges adds to the height; its normal thickness is taken across the tip
  // helix, tan b_a = tan b d_a / d.
  const double tip_helix = std::atan(std::tan(radians(g.helix)) * da / d);
  // r - addendum, in the order that keeps the tip's radius above 0 however small it is.
  const double ra = da / 2 + (r - d / 2);
  const double ta = tooth_thickness_at(g, thinning, da) * std::cos(tip_helix) / (2 * ra);
  return {2 * r * std::sin(t), addendum - sag + ra * (1 - std::cos(ta))};
}

double it11(double d) {
  // Upper ends of the size bands, in mm, and their tolerances, in um.
  static constexpr double kUpTo[] = {3,   6,   10,  18,  30,  50,   80,   120,  180,  250, 315,
                                     400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150};
  static constexpr double kTolerance[] = {60,  75,  90,  110, 130, 160, 190,  220,  250,  290, 320,
                                          360, 400, 440, 500, 560, 660, 780, 920, 1100, 1350};
  const double* band = std::lower_bound(std::begin(kUpTo), std::end(kUpTo), d);
  if (band != std::end(kUpTo)) return kTolerance[band - std::begin(kUpTo)] / 1000;
  return 100 * (0.004 * d + 2.1) / 1000;
}

double blank_allowance(const Gear& g) { return blank_allowance(g, angles_of(g)); }

std::int32_t default_span_teeth(std::int32_t teeth) { return teeth / 9 + 1; }

}  // namespace gear
