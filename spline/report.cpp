#include "spline/report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "gear/geometry.h"
#include "inspect/lines.h"
#include "spline/designation.h"

namespace spline {

namespace {

constexpr int kShiftDecimals = 4;

const char* width_name(const Spline& s) { return s.gear.internal ? "Space width" : "Tooth thickness"; }

void diameter(const char* name, const Limits& l, const inspect::Units& u) {
  if (l.least == l.most) return inspect::line(name, l.least, u);
  std::printf("%s, limits = ", name);
  inspect::range(l.least, l.most, u);
}

// Writes the line that says whose the limits are.
void whose(const Plan& p) {
  const Spline& s = p.spline;
  const Designation& d = s.designation;
  const char* name = standard_name(d.standard);
  if (p.from == From::kNone) {
    std::printf("No limits given: %s's come from the drawing, and a reading says what it measures\n", name);
    return;
  }
  if (p.from == From::kGiven) {
    if (d.standard == Standard::kDin5480) {
      std::printf("The limits are those given: %s's come from the drawing\n", name);
    } else {
      std::printf("The limits are those given\n");
    }
    return;
  }
  const Tolerance& t = s.tolerance;
  if (d.standard == Standard::kAnsiB921) {
    constexpr int kDecimals = 5;  // tenths of the ten-thousandths the standard tabulates
    std::printf("The limits are %s class %d's: m + λ = %.*f in, λ = %.*f in\n", name,
                static_cast<int>(d.quality), kDecimals, t.total / gear::kMmPerInch, kDecimals,
                t.lambda / gear::kMmPerInch);
    return;
  }
  constexpr double kMicrometres = 1000;
  std::printf("The limits are %s class %d%s's: T + λ = %.1f µm, λ = %.1f µm over %g mm engaged%s\n",
              name, static_cast<int>(d.quality), d.field, t.total * kMicrometres, t.lambda * kMicrometres,
              s.engaged, s.half_pitch ? ", half the pitch diameter" : "");
}

void figures(const Plan& p) {
  const Spline& s = p.spline;
  const inspect::Units& u = s.units;
  const bool hub = s.gear.internal;
  inspect::line("Pitch diameter", gear::pitch_diameter(s.gear), u);
  inspect::line("Base diameter", gear::base_diameter(s.gear), u);
  diameter("Major diameter", s.major_limits, u);
  diameter("Minor diameter", s.minor_limits, u);
  if (s.designation.standard == Standard::kDin5480) {
    std::printf("Profile shift coefficient = %.*f\n", kShiftDecimals, inspect::rounded(s.gear.shift, kShiftDecimals));
  }
  if (s.effective) {
    inspect::line(hub ? "Minimum effective space width" : "Maximum effective tooth thickness", s.effective_limit, u);
    inspect::line(hub ? "Maximum effective space width" : "Minimum effective tooth thickness", other_effective(s), u);
  }
  inspect::line(width_name(s), s.width, u);
  if (p.from != From::kNone) {
    std::printf("%s, limits = ", width_name(s));
    inspect::range(p.limits.least, p.limits.most, u);
  }
  whose(p);
}

// Writes a contact line for the nominal width; on the flanks only when the
// contacts at both limits are too.
void contact(const char* who, const Spline& s, const double (&d)[3]) {
  const bool on = on_flanks(s, d[0]) && on_flanks(s, d[1]) && on_flanks(s, d[2]);
  inspect::contact(who, {d[0], 0, nullptr, on, s.flank_low, s.flank_high}, s.units);
}

// The limits of a reading as the report prints them, the smaller first.
inspect::Limits printed(double a, double b, const inspect::Units& u) {
  return {inspect::shown(std::min(a, b), u) * u.mm, inspect::shown(std::max(a, b), u) * u.mm};
}

// Writes the span lines over r's count, from r's readings at the limits;
// returns the limits of the span as printed.
inspect::Limits spans(const Plan& p, const Readings& r) {
  const Spline& s = p.spline;
  const std::int32_t k = r.k;
  const double w = span_at(s, k, s.width);
  const double least = r.span.least;
  const double most = r.span.most;
  inspect::span(k, w, s.units);
  if (p.from != From::kNone) inspect::span_range(k, "limits", std::min(least, most), std::max(least, most), s.units);
  contact("Jaws", s, {span_contact(s, w), span_contact(s, least), span_contact(s, most)});
  return printed(least, most, s.units);
}

// Writes the lines of the pins or balls, from r's readings at the limits;
// returns the limits over them as printed.
inspect::Limits pins(const Plan& p, const Readings& r) {
  const Spline& s = p.spline;
  const PinsAt nominal = pins_at(s, p.pin, s.width);
  const PinsAt least{true, r.pins.least, r.pins_contact.least, 0};
  const PinsAt most{true, r.pins.most, r.pins_contact.most, 0};
  const bool hub = s.gear.internal;
  if (p.usual > 0) {
    std::printf("The usual %s, ", pins_word(s));
    inspect::length(p.usual, s.units);
    std::printf(" %s, cannot touch both flanks of this spline%s: these are the nearest that can\n", s.units.name,
                p.from == From::kNone ? "" : " within its limits");
  }
  inspect::pins(hub, p.pin, pins_word(s), nominal.size, s.units);
  if (p.from != From::kNone) {
    inspect::pins_range(hub, p.pin, pins_word(s), "limits", std::min(least.size, most.size),
                        std::max(least.size, most.size), s.units);
  }
  contact(s.designation.standard == Standard::kAnsiB921 ? "Pins" : "Balls", s,
          {nominal.contact, least.contact, most.contact});
  return printed(least.size, most.size, s.units);
}

inspect::Limits span_limits(const Plan& p, std::int32_t k) {
  if (p.readings.known && p.readings.k == k) return printed(p.readings.span.least, p.readings.span.most, p.spline.units);
  return printed(span_at(p.spline, k, p.limits.least), span_at(p.spline, k, p.limits.most), p.spline.units);
}

inspect::Limits pin_limits(const Plan& p) {
  const Spline& s = p.spline;
  if (p.readings.known) return printed(p.readings.pins.least, p.readings.pins.most, s.units);
  return printed(pins_at(s, p.pin, p.limits.least).size, pins_at(s, p.pin, p.limits.most).size, s.units);
}

// j judged again at the printed limits of its reading: between the balls
// of a hub a larger reading is a wider space.
// Without limits from the drawing or the standard, a reading is judged by none.
inspect::Judged at_limits(const Plan& p, const Judged& j, double reading, const inspect::Limits& limits) {
  if (j.verdict == Verdict::kImpossible) return inspect::kNotAReading;
  const Spline& s = p.spline;
  return inspect::judge_reading(reading, j.width, p.from == From::kNone ? nullptr : &limits, s.gear.internal,
                                s.units);
}

void verdict(const char* method, const inspect::Judged& j, const Plan& p) {
  inspect::verdict("Measured", method, j, terms(p), p.spline.units);
}

constexpr int kSpanMethodSize = sizeof "span over 1000 teeth";
constexpr int kPinsMethodSize = sizeof "between balls";

bool span_method(std::int32_t k, char (&method)[kSpanMethodSize]) {
  const int n = std::snprintf(method, sizeof method, "span over %d %s", static_cast<int>(k), inspect::teeth(k));
  return n > 0 && n < kSpanMethodSize;
}

bool pins_method(const Spline& s, char (&method)[kPinsMethodSize]) {
  const int n = std::snprintf(method, sizeof method, "%s %s", s.gear.internal ? "between" : "over", pins_word(s));
  return n > 0 && n < kPinsMethodSize;
}

void readings(const Plan& p, std::int32_t k, const inspect::Limits& span_printed, const inspect::Limits& pins_printed) {
  if (p.span_reading <= 0 && p.pin_reading <= 0) return;
  std::putchar('\n');
  const Spline& s = p.spline;
  char span[kSpanMethodSize];
  if (p.span_reading > 0 && span_method(k, span)) {
    verdict(span, at_limits(p, judge_span(p, k, p.span_reading), p.span_reading, span_printed), p);
  }
  char pins[kPinsMethodSize];
  if (p.pin_reading > 0 && pins_method(s, pins)) {
    verdict(pins, at_limits(p, judge_pins(p, p.pin_reading), p.pin_reading, pins_printed), p);
  }
}

// What each part of a lot shares: the spline, the teeth spanned and the
// widths any part could show, found once for the lot.
struct LotOf {
  const Plan* p;
  std::int32_t k;
  Widths widths;
  inspect::Limits span;  // printed
  inspect::Limits pins;
};

inspect::Judged span_of(const void* context, double mm) {
  const auto* l = static_cast<const LotOf*>(context);
  return at_limits(*l->p, judge_span(*l->p, l->k, mm, l->widths), mm, l->span);
}

inspect::Judged pins_of(const void* context, double mm) {
  const auto* l = static_cast<const LotOf*>(context);
  return at_limits(*l->p, judge_pins(*l->p, mm, l->widths), mm, l->pins);
}

constexpr int kGearSize = 160;

// Sets out to the spline, and the reading the lot goes on with and its
// limits, as the record's last cell gives them.
void describe(const Plan& p, const char* method, bool over_pins, const inspect::Limits& limits,
              char (&out)[kGearSize]) {
  const Spline& s = p.spline;
  const Designation& d = s.designation;
  const inspect::Units& u = s.units;
  char pitch[inspect::kLengthSize];
  const int n = d.standard == Standard::kAnsiB921 ? std::snprintf(pitch, sizeof pitch, "%g DP", d.pitch)
                                                  : std::snprintf(pitch, sizeof pitch, "module %g", d.module);
  if (n < 0 || n >= static_cast<int>(sizeof pitch)) pitch[0] = '\0';
  inspect::Text t{out, 0, true, sizeof out};
  inspect::append(&t, {standard_name(d.standard), s.gear.internal ? " hub, " : " shaft, "});
  inspect::append_count(&t, d.teeth);
  inspect::append(&t, {" teeth, ", pitch, ", "});
  // DIN 5480 has the one form; the others name theirs, root and angle.
  if (d.standard != Standard::kDin5480) inspect::append(&t, {"form ", form_code(d.form), ", "});
  inspect::append(&t, {d.standard == Standard::kDin5480 ? "quality " : "class "});
  inspect::append_count(&t, d.quality);
  inspect::append(&t, {d.field, "; "});
  inspect::append_reading(&t, method, over_pins ? pins_word(s) : nullptr, s.gear.internal, p.pin,
                          p.from == From::kNone ? nullptr : &limits, u);
  if (!t.fits) out[0] = '\0';
}

}  // namespace

int lot(const Plan& p, const inspect::Typed& typed, inspect::Record* record, inspect::Drawing* chart) {
  const Spline& s = p.spline;
  const std::int32_t k = p.span_reading > 0 ? p.k : 0;
  char pins[kPinsMethodSize];
  char span[kSpanMethodSize];
  const bool over_pins = p.pin_reading > 0 && pins_method(s, pins);
  const bool spanned = p.span_reading > 0 && span_method(k, span);
  // Only the limits of the reading the lot goes on with, where there are any.
  const bool limited = p.from != From::kNone;
  const inspect::Limits none{0, 0};
  const LotOf parts{&p, k, possible_widths(s), !over_pins && spanned ? span_limits(p, k) : none,
                    over_pins ? pin_limits(p) : none};
  // The record's cell only for a record: without one, a lot of one part costs no more than its report.
  char gear[kGearSize] = "";
  if (record != nullptr && record->fd >= 0) describe(p, spanned ? span : "", over_pins, over_pins ? parts.pins : parts.span, gear);
  return inspect::lot_of(
      {"splinecheck", nullptr, nullptr, terms(p), s.units, nullptr, nullptr, &parts, record, gear, chart},
      {over_pins ? pins : nullptr, typed.pins.text, p.pin_reading, pins_of, limited ? &parts.pins : nullptr},
      {spanned ? span : nullptr, typed.span.text, p.span_reading, span_of, limited ? &parts.span : nullptr});
}

void report(const Plan& p) {
  std::putchar('\n');
  figures(p);
  std::putchar('\n');
  const Readings r = p.readings.known ? p.readings : readings_at_limits(p);
  const inspect::Limits span = p.spline.gear.internal ? inspect::Limits{0, 0} : spans(p, r);
  const inspect::Limits over = pins(p, r);
  readings(p, r.k, span, over);
}

}  // namespace spline
