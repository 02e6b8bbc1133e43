#include "spline/plan.h"

#include <cmath>
#include <cstdint>

#include "gear/flanks.h"
#include "gear/geometry.h"
#include "gear/pins.h"

namespace spline {

namespace {

constexpr double kShaftPin = 2;    // modules
constexpr double kHubPin = 1.75;   // modules
constexpr double kAnsiShaftPin = 1.92;  // inches over the diametral pitch
constexpr double kAnsiHubPin = 1.728;
// Pins tried for one that seats, in steps of a hundredth of the module either side of the usual one.
constexpr double kPinStep = 0.01;
constexpr int kPinSteps = 150;

Judged judged(const Plan& p, double width) {
  const inspect::Units& u = p.spline.units;
  const double shown = inspect::shown(width, u);
  const double under = inspect::rounded(inspect::shown(p.limits.least, u) - shown, u.decimals);
  const double over = inspect::rounded(shown - inspect::shown(p.limits.most, u), u.decimals);
  if (under > 0) return {Verdict::kUnder, width, under};
  if (over > 0) return {Verdict::kOver, width, over};
  return {Verdict::kWithin, width, 0};
}

constexpr Judged kImpossible{Verdict::kImpossible, 0, 0};

bool possible_in(const Widths& w, double width) { return width > w.least && width < w.most; }


}  // namespace

Widths possible_widths(const Spline& s) {
  const double pitch = gear::kPi * s.gear.module;
  const double tip = s.gear.internal ? std::fmax(s.minor, gear::base_diameter(s.gear)) : s.major;
  // The tooth's thickness where it ends changes in proportion to the width:
  // where it vanishes is found from two widths, 0 and 1 mm.
  const double at0 = gear::tooth_thickness_at(s.gear, thinning_of(s, 0), tip);
  const double at1 = gear::tooth_thickness_at(s.gear, thinning_of(s, 1), tip);
  const double zero = at0 / (at0 - at1);
  // A wider tooth is thicker there; a wider space leaves the tooth thinner.
  const gear::Angles a = gear::angles_of(s.gear);
  return s.gear.internal ? Widths{0, std::fmin(pitch, zero), a} : Widths{std::fmax(0.0, zero), pitch, a};
}

bool possible(const Spline& s, double width) { return possible_in(possible_widths(s), width); }

const char* pins_word(const Spline& s) { return s.designation.standard == Standard::kAnsiB921 ? "pins" : "balls"; }

double usual_pin(const Spline& s) {
  const Designation& d = s.designation;
  const bool ansi = d.standard == Standard::kAnsiB921 && !(s.gear.internal && d.form == Form::k45);
  const double pin = ansi ? (s.gear.internal ? kAnsiHubPin : kAnsiShaftPin) * gear::kMmPerInch / d.pitch
                          : (s.gear.internal ? kHubPin : kShaftPin) * s.gear.module;
  return inspect::shown(pin, s.units) * s.units.mm;
}

Readings readings_at_limits(const Plan& p) {
  const Spline& s = p.spline;
  Readings r{true, 0, {0, 0}, {0, 0}, {0, 0}};
  if (!s.gear.internal) {
    r.k = p.k > 0 ? p.k : span_teeth(s);
    r.span = {span_at(s, r.k, p.limits.least), span_at(s, r.k, p.limits.most)};
  }
  const PinsAt least = pins_at(s, p.pin, p.limits.least);
  const PinsAt most = pins_at(s, p.pin, p.limits.most);
  r.pins = {least.size, most.size};
  r.pins_contact = {least.contact, most.contact};
  // The drawing's own limits, rounded as the report prints them when asked, stand as given, not worked back.
  if (p.from != From::kNone && p.drawn == Drawn::kSpan) r.span = p.drawn_limits;
  if (p.from != From::kNone && p.drawn == Drawn::kPins) r.pins = p.drawn_limits;
  return r;
}

void settle(Plan* p) { p->readings = readings_at_limits(*p); }

bool pins_fit(const Plan& p, double pin) {
  const Spline& s = p.spline;
  return pins_at(s, pin, s.width).fits && pins_at(s, pin, p.limits.least).fits && pins_at(s, pin, p.limits.most).fits;
}

bool seated_pin(const Plan& p, double* pin) {
  const Spline& s = p.spline;
  const double usual = usual_pin(s);
  for (int i = 1; i <= kPinSteps; ++i) {
    for (const int side : {-1, 1}) {
      const double d = inspect::shown(usual + side * i * kPinStep * s.gear.module, s.units) * s.units.mm;
      if (d > 0 && pins_fit(p, d)) return *pin = d, true;
    }
  }
  return false;
}

std::int32_t span_teeth(const Spline& s) {
  const double middle = (s.flank_low + s.flank_high) / 2;
  std::int32_t best = 2;
  double nearest = HUGE_VAL;
  for (std::int32_t k = 2; k < s.gear.teeth; ++k) {
    const double off = std::fabs(span_contact(s, span_at(s, k, s.width)) - middle);
    if (off < nearest) nearest = off, best = k;
  }
  return best;
}

double span_at(const Spline& s, std::int32_t k, double width) { return gear::span(s.gear, k, thinning_of(s, width)); }

double span_contact(const Spline& s, double w) { return gear::contact_diameter(s.gear, w); }

PinsAt pins_at(const Spline& s, double pin, double width) {
  gear::Pins p{};
  if (!gear::measure_pins(s.gear, pin, thinning_of(s, width), &p)) return {false, 0, 0, 0};
  return on_spline(s, pin, p);
}

PinsAt on_spline(const Spline& s, double pin, const gear::Pins& p) {
  // The pins must touch the flanks under a shaft's major diameter (over a
  // hub's minor one) and stand clear of the root.
  const bool clear = s.gear.internal ? p.centre_diameter + pin < s.major : p.centre_diameter - pin > s.minor;
  const bool on = s.gear.internal ? p.contact_diameter > s.minor : p.contact_diameter < s.major;
  return {clear && on, p.size, p.contact_diameter, p.centre_diameter};
}

bool on_flanks(const Spline& s, double d) { return gear::on_flanks({s.flank_low, s.flank_high}, d); }

double span_width(const Spline& s, const gear::Angles& a, std::int32_t k, double w) {
  const double at_width = s.gear.internal ? s.width - gear::normal_space_width(s.gear, a, 0)
                                          : gear::normal_tooth_thickness(s.gear, a, 0) - s.width;
  return s.width + (w - gear::span(s.gear, a, k, at_width)) / a.cos_n;
}

bool pins_width(const Spline& s, const gear::Angles& a, double pin, double size, double* width) {
  double thinning = 0;
  if (!gear::thinning_from_pins(s.gear, a, pin, size, &thinning)) return false;
  *width = s.gear.internal ? gear::normal_space_width(s.gear, a, thinning)
                           : gear::normal_tooth_thickness(s.gear, a, thinning);
  return true;
}

Judged judge_span(const Plan& p, std::int32_t k, double w) { return judge_span(p, k, w, possible_widths(p.spline)); }

Judged judge_span(const Plan& p, std::int32_t k, double w, const Widths& widths) {
  const Spline& s = p.spline;
  const gear::Angles& a = widths.angles;
  const double width = span_width(s, a, k, w);
  if (!(w > 0) || !possible_in(widths, width) || !(gear::contact_diameter(s.gear, a, w) < s.major)) return kImpossible;
  return judged(p, width);
}

Judged judge_pins(const Plan& p, double size) { return judge_pins(p, size, possible_widths(p.spline)); }

Judged judge_pins(const Plan& p, double size, const Widths& widths) {
  const Spline& s = p.spline;
  const gear::Angles& a = widths.angles;
  double width = 0;
  if (!(size > 0) || !pins_width(s, a, p.pin, size, &width)) return kImpossible;
  gear::Pins pins{};
  if (!possible_in(widths, width) || !gear::pins_measuring(s.gear, a, p.pin, size, &pins) ||
      !on_spline(s, p.pin, pins).fits) {
    return kImpossible;
  }
  return judged(p, width);
}

inspect::Terms terms(const Plan& p) {
  const bool hub = p.spline.gear.internal;
  return {"spline", hub ? "space width" : "tooth thickness", hub, false, hub};
}


}  // namespace spline
