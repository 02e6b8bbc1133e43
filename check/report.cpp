#include "check/report.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "gear/flanks.h"
#include "gear/geometry.h"
#include "gear/pins.h"
#include "inspect/lot.h"

namespace gearcheck {

namespace {

constexpr double kMetricPinStep = 0.01;  // mm
constexpr int kMethodSize = sizeof "between balls";
constexpr int kSpanMethodSize = sizeof "span over 1000 teeth";

using inspect::length;
using inspect::line;
using inspect::range;
using inspect::rounded;

double degrees(double radians) { return radians * (180 / gear::kPi); }

bool thinned(const Inspection& in) { return in.limited; }

bool helical(const Inspection& in) { return in.gear.helix != 0; }

const char* pins_word(const Inspection& in) { return helical(in) ? "balls" : "pins"; }
const char* pins_title(const Inspection& in) { return helical(in) ? "Balls" : "Pins"; }

void diameters(const Inspection& in) {
  const gear::Gear& g = in.gear;
  const Units& u = in.units;
  line("Pitch diameter", gear::pitch_diameter(g), u);
  line("Base diameter", gear::base_diameter(g), u);
  line(g.internal ? "Inside diameter" : "Outside diameter", gear::tip_diameter(g), u);
  line("Root diameter", gear::root_diameter(g), u);
  if (!helical(in)) return;
  if (u.inch) {
    std::printf("Transverse diametral pitch = %.4f\n", gear::kMmPerInch / gear::transverse_module(g));
  } else {
    std::printf("Transverse module = %.4f mm\n", gear::transverse_module(g));
  }
  std::printf("Transverse pressure angle = %.4f deg\n", degrees(gear::transverse_angle_radians(g)));
  std::printf("Base helix angle = %.4f deg\n", degrees(gear::base_helix_radians(g)));
}

// Says on which circles the unthinned and the thinnest teeth are touched,
// and whether that is on the working flanks; thinning between moves the
// contact between these two.
void contact(const char* who, double unthinned, double thinnest, const Inspection& in) {
  const gear::Gear& g = in.gear;
  const Units& u = in.units;
  const gear::Flanks limits = gear::flank_limits(g);
  const bool on = gear::on_flanks(limits, unthinned) && gear::on_flanks(limits, thinnest);
  inspect::contact(who, {unthinned, thinnest, thinned(in) ? "thinned" : nullptr, on, limits.low, limits.high}, u);
}

void spans(const Inspection& in, std::int32_t k) {
  const gear::Gear& g = in.gear;
  const Units& u = in.units;
  const double w = gear::span(g, k, 0);
  inspect::span(k, w, u);
  if (thinned(in)) inspect::span_range(k, "thinned", in.span_limits.least, in.span_limits.most, u);
  if (helical(in)) line("Face width needed for the span", gear::span_face_width(g, w), u);
  contact("Jaws", gear::contact_diameter(g, w), gear::contact_diameter(g, gear::span(g, k, in.most)), in);
}

// Pins that pins_fit has accepted at the thinning.
gear::Pins measured(const Inspection& in, double thinning) {
  gear::Pins p{};
  (void)gear::measure_pins(in.gear, in.pin, thinning, &p);
  return p;
}

// Says where the faces of the pins a gauge bears on lie against the tips:
// outside them on an external gear, inside them on an internal one, where
// the widest spaces let the pins sink deepest.
void pin_faces(const Inspection& in, const gear::Pins& deepest) {
  const gear::Gear& g = in.gear;
  const Units& u = in.units;
  const double tip = gear::tip_diameter(g);
  const double clear = g.internal ? (tip - (deepest.centre_diameter - in.pin)) / 2
                                  : (deepest.centre_diameter + in.pin - tip) / 2;
  const char* beyond = g.internal ? "inside the tips" : "above the tip";
  const char* short_of = g.internal ? "beyond the tips: a gauge cannot reach between them; take larger ones"
                                    : "under the tip: a micrometer cannot bear on them; take larger ones";
  if (rounded(clear / u.mm, u.decimals) > 0) {
    std::printf("%s stand ", pins_title(in));
    length(clear, u);
    std::printf(" %s %s\n", u.name, beyond);
  } else if (rounded(-clear / u.mm, u.decimals) > 0) {
    std::printf("%s %s ", pins_title(in), g.internal ? "lie" : "stand");
    length(-clear, u);
    std::printf(" %s %s\n", u.name, short_of);
  } else if (g.internal) {
    std::printf("%s stand level with the tips: a gauge cannot reach between them; take larger ones\n", pins_title(in));
  } else {
    std::printf("%s stand level with the tip: a micrometer cannot bear on them; take larger ones\n", pins_title(in));
  }
}

void pins(const Inspection& in) {
  const gear::Gear& g = in.gear;
  const Units& u = in.units;
  const gear::Pins nominal = measured(in, 0);
  const double thinnest = thinned(in) ? in.most : 0;
  const gear::Pins deepest = measured(in, thinnest);
  inspect::pins(g.internal, in.pin, pins_word(in), nominal.size, u);
  if (thinned(in)) {
    inspect::pins_range(g.internal, in.pin, pins_word(in), "thinned", in.pin_limits.least, in.pin_limits.most, u);
  }
  if (g.teeth % 2 != 0) {
    std::printf("%s lie in the spaces nearest opposite, %.4f deg apart, since the tooth count is odd\n",
                pins_title(in), 180 - 180.0 / g.teeth);
  }
  contact(pins_title(in), nominal.contact_diameter, deepest.contact_diameter, in);
  pin_faces(in, deepest);
}

void chordal(const Inspection& in) {
  const gear::Gear& g = in.gear;
  const Units& u = in.units;
  const double zv = gear::virtual_teeth(g);
  if (helical(in)) {
    std::printf("Virtual tooth count = %.4f, z / cos^3 of the helix angle as the handbooks give it\n", zv);
  }
  // A helical tooth is gauged across its normal section.
  const char* label = helical(in) ? "Normal chordal thickness" : "Chordal thickness";
  const gear::Chordal c = gear::chordal_thickness(g, 0, zv);
  std::printf("%s = ", label);
  length(c.thickness, u);
  std::printf(" %s at a chordal height of ", u.name);
  length(c.height, u);
  std::printf(" %s\n", u.name);
  if (thinned(in)) {
    std::printf("%s, thinned = ", label);
    range(gear::chordal_thickness(g, in.least, zv).thickness, gear::chordal_thickness(g, in.most, zv).thickness, u);
  }
}

// Sets method to "over pins", "between balls" and so on, as in measures.
bool pins_method(const Inspection& in, char (&method)[kMethodSize]) {
  const int n = std::snprintf(method, sizeof method, "%s %s", in.gear.internal ? "between" : "over", pins_word(in));
  return n > 0 && n < kMethodSize;
}

void readings(const Inspection& in) {
  if (in.span_reading <= 0 && in.pin_reading <= 0) return;
  std::putchar('\n');
  const inspect::Terms t = terms(in.gear);
  if (in.span_reading > 0) inspect::verdict("Measured", "span", judge_span(in), t, in.units);
  char method[kMethodSize];
  if (in.pin_reading > 0 && pins_method(in, method)) inspect::verdict("Measured", method, judge_pins(in), t, in.units);
}

bool thinnable(const gear::ThinningRange& range, double thinning) {
  return thinning > range.least && thinning < range.most;
}

const inspect::Limits* limits_of(const Inspection& in, const inspect::Limits& printed) {
  return in.limited ? &printed : nullptr;
}

// Judges the span of in over its k teeth; a are the angles of its gear and
// range the thinnings it could show.
Judged span_judged(const Inspection& in, const gear::Angles& a, const gear::ThinningRange& range) {
  const gear::Gear& g = in.gear;
  if (!(gear::contact_diameter(g, a, in.span_reading) < gear::tip_diameter(g, a))) return inspect::kNotAReading;
  const double thinning = (gear::span(g, a, in.k) - in.span_reading) / gear::span_per_thinning(a);
  if (!thinnable(range, thinning)) return inspect::kNotAReading;
  return inspect::judge_reading(in.span_reading, thinning, limits_of(in, in.span_limits), false, in.units);
}

// Judges the measurement over or between pins of in; a are the angles of
// its gear and range the thinnings it could show.
Judged pins_judged(const Inspection& in, const gear::Angles& a, const gear::ThinningRange& range) {
  const gear::Gear& g = in.gear;
  double thinning = 0;
  gear::Pins p{};
  if (!gear::thinning_from_pins(g, a, in.pin, in.pin_reading, &thinning) ||
      !gear::pins_measuring(g, a, in.pin, in.pin_reading, &p) || !thinnable(range, thinning)) {
    return inspect::kNotAReading;
  }
  // Between the pins of an internal gear a larger reading is a wider space.
  return inspect::judge_reading(in.pin_reading, thinning, limits_of(in, in.pin_limits), g.internal, in.units);
}

// What each part of a lot shares: the gear, its angles, the teeth spanned
// and the thinnings any part could show, found once for the lot.
struct LotOf {
  const Inspection* in;
  gear::Angles a;
  gear::ThinningRange range;
};

Judged span_of(const void* context, double mm) {
  const auto* l = static_cast<const LotOf*>(context);
  Inspection in = *l->in;
  in.span_reading = mm;
  return span_judged(in, l->a, l->range);
}

Judged pins_of(const void* context, double mm) {
  const auto* l = static_cast<const LotOf*>(context);
  Inspection in = *l->in;
  in.pin_reading = mm;
  return pins_judged(in, l->a, l->range);
}

}  // namespace

double standard_pin(const gear::Gear& g, const Units& u) {
  if (u.inch) return rounded(gear::inch_standard_pin(g) / u.mm, u.decimals) * u.mm;
  // Where the shift carries the reference circle, but kept to the middle half
  // of the working flanks, clear of their ends.
  const gear::Flanks limits = gear::flank_limits(g);
  const double quarter = (limits.high - limits.low) / 4;
  const double d = std::fmin(std::fmax(gear::pitch_diameter(g) + 2 * g.shift * g.module, limits.low + quarter),
                             limits.high - quarter);
  return std::round(gear::pin_touching_at(g, d) / kMetricPinStep) * kMetricPinStep;
}

bool pins_fit(const gear::Gear& g, double pin, double least, double most) {
  gear::Pins p{};
  return gear::measure_pins(g, pin, 0, &p) && gear::measure_pins(g, pin, least, &p) &&
         gear::measure_pins(g, pin, most, &p);
}

void derive_limits(Inspection* in) {
  const gear::Gear& g = in->gear;
  const Units& u = in->units;
  const auto printed = [&](double a, double b) {
    return inspect::Limits{shown(std::fmin(a, b), u) * u.mm, shown(std::fmax(a, b), u) * u.mm};
  };
  if (!g.internal) in->span_limits = printed(gear::span(g, in->k, in->most), gear::span(g, in->k, in->least));
  in->pin_limits = printed(measured(*in, in->most).size, measured(*in, in->least).size);
}

Judged judge_span(const Inspection& in) {
  return span_judged(in, gear::angles_of(in.gear), gear::thinning_range(in.gear));
}

Judged judge_pins(const Inspection& in) {
  return pins_judged(in, gear::angles_of(in.gear), gear::thinning_range(in.gear));
}

inspect::Terms terms(const gear::Gear& g) { return {"gear", g.internal ? "widening" : "thinning", g.internal, true, true}; }

namespace {

constexpr int kGearSize = 192;

// Sets out to the gear, its limits and its pins as the record's last cell
// gives them, the limits those of the reading the lot goes on with.
void describe(const Inspection& in, const char* method, bool over_pins, const inspect::Limits& limits,
              char (&out)[kGearSize]) {
  const gear::Gear& g = in.gear;
  const Units& u = in.units;
  inspect::Text t{out, 0, true, sizeof out};
  if (u.inch) {
    inspect::append_number(&t, "%g DP, ", gear::kMmPerInch / g.module);
  } else {
    inspect::append_number(&t, "module %g, ", g.module);
  }
  inspect::append_count(&t, g.teeth);
  inspect::append(&t, {" teeth, "});
  if (g.internal) inspect::append(&t, {"internal, "});
  inspect::append_number(&t, "%g deg, ", g.angle);
  if (g.helix != 0) inspect::append_number(&t, "helix %g deg, ", g.helix);
  inspect::append_number(&t, "x %+.2f", g.shift);
  char length[inspect::kLengthSize];
  if (g.tip > 0 && inspect::format_length(g.tip, u, length)) {
    inspect::append(&t, {", ", g.internal ? "inside" : "outside", " diameter ", length, " ", u.name});
  }
  inspect::append(&t, {"; "});
  inspect::append_reading(&t, method, over_pins ? pins_word(in) : nullptr, g.internal, in.pin,
                          in.limited ? &limits : nullptr, u);
  if (!t.fits) out[0] = '\0';
}

}  // namespace

int lot(const Inspection& in, const inspect::Typed& typed, inspect::Record* record, inspect::Drawing* chart) {
  const gear::Gear& g = in.gear;
  const LotOf parts{&in, gear::angles_of(g), gear::thinning_range(g)};
  char pins[kMethodSize];
  char span[kSpanMethodSize];
  const int n = std::snprintf(span, sizeof span, "span over %d %s", static_cast<int>(in.k), inspect::teeth(in.k));
  const bool spanned = in.span_reading > 0 && n > 0 && n < kSpanMethodSize;
  const bool over_pins = in.pin_reading > 0 && pins_method(in, pins);
  char gear[kGearSize] = "";
  if (record != nullptr && record->fd >= 0) {
    describe(in, over_pins ? pins : spanned ? span : "", over_pins, over_pins ? in.pin_limits : in.span_limits, gear);
  }
  return inspect::lot_of(
      {"gearcheck", nullptr, nullptr, terms(g), in.units, nullptr, nullptr, &parts, record, gear, chart},
      {over_pins ? pins : nullptr, typed.pins.text, in.pin_reading, pins_of, limits_of(in, in.pin_limits)},
      {spanned ? span : nullptr, typed.span.text, in.span_reading, span_of, limits_of(in, in.span_limits)});
}

void report(const Inspection& in) {
  std::putchar('\n');
  diameters(in);
  std::putchar('\n');
  if (!in.gear.internal) spans(in, in.k);
  pins(in);
  chordal(in);
  readings(in);
}

}  // namespace gearcheck
