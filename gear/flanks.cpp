#include "gear/flanks.h"

#include <cmath>

namespace gear {

namespace {

// The roots of the undercut are sought to this share of the pitch radius,
// in at most so many steps.
constexpr double kUndercutTolerance = 1e-10;
constexpr int kUndercutSteps = 60;

// Returns the root of f between a and b, where f(a) = fa and f(b) = fb lie
// on either side of 0: regula falsi, halving the weight of an end that
// stays (the Illinois method), so that each step gains more than a bisection.
template <class F>
double root_between(F f, double a, double fa, double b, double fb, double tolerance) {
  double x = a;
  for (int i = 0; i < kUndercutSteps && std::fabs(b - a) > tolerance; ++i) {
    x = (a * fb - b * fa) / (fb - fa);
    const double fx = f(x);
    if (fx == 0) return x;
    if ((fx > 0) == (fb > 0)) {
      b = x, fb = fx;
      fa /= 2;
    } else {
      a = x, fa = fx;
      fb /= 2;
    }
  }
  return x;
}

// The rack's rounded tip as it rolls on the pitch circle of an external gear,
// in the transverse plane. In the frame of the rack, the pitch point lies at
// (0, r) and the tip circle's centre at (q, r - h) as the rack moves; the gear
// has turned by (q - q0) / r. The envelope of the tip circle, the fillet it
// cuts, lies on the line from the pitch point through the centre, a tip
// radius beyond it.
struct RackTip {
  double r;    // pitch radius
  double rb;   // base radius
  double q0;   // the centre's offset from the middle of the space when the gear is unturned
  double h;    // depth of the centre under the pitch line
  double rho;  // tip radius
  double space_at_base;  // half the space's polar angle at the base circle
};

RackTip rack_tip(const Gear& g, const Angles& a) {
  const double mt = transverse_module(g, a);
  const double rho = kRackTipRadius * g.module;
  const double centre_depth = kRackDedendum * g.module - rho;  // under the rack's reference line
  RackTip t{};
  t.r = pitch_diameter(g, a) / 2;
  t.rb = base_diameter(g, a) / 2;
  const double tan_t = a.tan_n / a.cos_b;
  t.q0 = kPi * mt / 4 - centre_depth * tan_t - rho / a.cos_t;
  t.h = centre_depth - g.shift * g.module;
  t.rho = rho;
  const double half_space = (kPi * mt / 4 - g.shift * g.module * tan_t) / t.r;
  t.space_at_base = half_space - a.inv_t;
  return t;
}

// Returns the radius of the fillet cut with the centre at q, and its point.
double fillet(const RackTip& t, double q, double* x, double* y) {
  // No length here comes near overflowing, so the plain root serves.
  const double n = std::sqrt(q * q + t.h * t.h);
  *x = q + t.rho * q / n;
  *y = t.r - t.h - t.rho * t.h / n;
  return std::sqrt(*x * *x + *y * *y);
}

// How far, as a polar angle, the fillet cut with the centre at q reaches past
// the involute into the tooth; under the base circle, past the radius at its foot.
double past_involute(const RackTip& t, double q) {
  double x = 0;
  double y = 0;
  const double radius = fillet(t, q, &x, &y);
  const double roll = roll_angle(radius, t.rb);
  const double involute_angle = t.space_at_base + roll - std::atan(roll);
  return std::atan2(x, y) - (q - t.q0) / t.r - involute_angle;
}

}  // namespace

bool fillet_point(const Gear& g, const Angles& a, double share, FilletPoint* out) {
  const RackTip t = rack_tip(g, a);
  if (!(t.h > 0)) return false;
  // The tip's centre rolls from under the space's middle to where the line
  // from the pitch point through it is square to the straight flank, at
  // the transverse pressure angle to the pitch line.
  const double q = share * t.h * a.cos_b / a.tan_n;
  double x = 0;
  double y = 0;
  out->radius = fillet(t, q, &x, &y);
  out->angle = std::atan2(x, y) - (q - t.q0) / t.r;
  return true;
}

double undercut_diameter(const Gear& g, const Angles& a) {
  const RackTip t = rack_tip(g, a);
  const double tolerance = kUndercutTolerance * t.r;
  double x = 0;
  double y = 0;
  const auto above_base = [&](double q) { return fillet(t, q, &x, &y) - t.rb; };
  // The fillet rises with q from the root: where it reaches the base circle.
  const double step = std::fmax(t.h, t.rho);
  double lo = 0;
  double below = above_base(lo);
  double hi = step;
  double above = above_base(hi);
  while (above < 0) {
    lo = hi, below = above;
    hi += step;
    above = above_base(hi);
  }
  const double foot = root_between(above_base, lo, below, hi, above, tolerance);
  const auto past = [&](double q) { return past_involute(t, q); };
  double lower = foot;
  double into = past(lower);
  if (into <= 0) return base_diameter(g, a);
  // Up the flank, to where the fillet falls back inside the involute.
  const double tip = tip_diameter(g, a) / 2;
  double upper = foot + step;
  double out = past(upper);
  while (out > 0) {
    if (fillet(t, upper, &x, &y) >= tip) return 2 * tip;
    lower = upper, into = out;
    upper += step;
    out = past(upper);
  }
  const double q = root_between(past, lower, into, upper, out, tolerance);
  return 2 * std::fmax(fillet(t, q, &x, &y), t.rb);
}

double undercut_diameter(const Gear& g) { return undercut_diameter(g, angles_of(g)); }

double form_diameter(const Gear& g, const Angles& a) {
  const double along = straight_flank_end(g, a);
  if (along < 0 && !g.internal) return undercut_diameter(g, a);
  const double d = diameter_along(g, a, std::fmax(0.0, along));
  // A ring of few teeth would have the rack's straight flank end past its root: its flanks end there.
  return g.internal ? std::fmin(d, root_diameter(g, a)) : d;
}

double form_diameter(const Gear& g) { return form_diameter(g, angles_of(g)); }

double broken_edge(const Gear& g, double tip) {
  const double broken = 2 * kTipBreak * g.module;
  return g.internal ? tip + broken : tip - broken;
}

Flanks flanks(const Gear& g, const Angles& a, double tip) {
  const double db = base_diameter(g, a);
  if (g.internal) return {std::fmax(db, broken_edge(g, tip)), form_diameter(g, a)};
  return {std::fmax(db, form_diameter(g, a)), broken_edge(g, tip)};
}

Flanks flanks(const Gear& g, double tip) { return flanks(g, angles_of(g), tip); }

Flanks flank_limits(const Gear& g) {
  const Angles a = angles_of(g);
  return flanks(g, a, tip_diameter(g, a));
}

bool has_involute(const Gear& g) {
  const Angles a = angles_of(g);
  const double tip = tip_diameter(g, a);
  const double form = form_diameter(g, a);
  const double inner = std::fmax(base_diameter(g, a), g.internal ? tip : form);
  return (g.internal ? form : tip) > inner;
}

ThinningRange thinning_range(const Gear& g) {
  const Angles a = angles_of(g);
  const double da = tip_diameter(g, a);
  const Flanks limits = flanks(g, a, da);
  // The spaces are narrowest where the flanks begin: low on an external
  // gear, whose teeth narrow outward, high on an internal one.
  const double foot = g.internal ? limits.high : limits.low;
  // A tooth's thickness on any circle falls by the same share of each mm of
  // thinning: where it reaches 0 is found from two thinnings, 0 and 1 mm.
  const double tip = tooth_thickness_at(g, 0, da);
  const double space = kPi * foot / g.teeth - tooth_thickness_at(g, 0, foot);
  return {-space / (tooth_thickness_at(g, 0, foot) - tooth_thickness_at(g, 1, foot)),
          tip / (tip - tooth_thickness_at(g, 1, da))};
}

bool could_be_thinned(const Gear& g, double thinning) {
  const ThinningRange r = thinning_range(g);
  return thinning > r.least && thinning < r.most;
}

std::int32_t mid_flank_teeth(const Gear& g) {
  const Angles a = angles_of(g);
  const Flanks limits = flanks(g, a, tip_diameter(g, a));
  const double middle = (limits.low + limits.high) / 2;
  // The contact rises with the span, a normal base pitch a tooth: the count
  // nearest the middle lies on one side or the other of the span that would
  // touch there.
  const double k = std::fmin(std::fmax(teeth_for_span(g, a, span_touching(g, a, middle)), 1.0),
                             static_cast<double>(g.teeth - 1));
  const auto below = static_cast<std::int32_t>(std::floor(k));
  const std::int32_t above = below < g.teeth - 1 ? below + 1 : below;
  const auto off = [&](std::int32_t n) { return std::fabs(contact_diameter(g, a, span(g, a, n)) - middle); };
  return off(above) < off(below) ? above : below;
}

}  // namespace gear
