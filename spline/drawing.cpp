#include "spline/drawing.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "gear/geometry.h"
#include "inspect/lines.h"

namespace spline {

namespace {

using inspect::append;
using inspect::format_length;
using inspect::Text;

void add_length(Text* t, double mm, const inspect::Units& u) {
  char a[inspect::kLengthSize];
  if (format_length(mm, u, a)) append(t, {a, " ", u.name});
}

// Adds "<a> to <b> <units>" to t, the smaller first.
void add_range(Text* t, double a, double b, const inspect::Units& u) {
  char low[inspect::kLengthSize];
  char high[inspect::kLengthSize];
  if (format_length(std::fmin(a, b), u, low) && format_length(std::fmax(a, b), u, high)) {
    append(t, {low, " to ", high, " ", u.name});
  }
}

}  // namespace

void draw(const Plan& p, inspect::Drawing* d) {
  if (d == nullptr || d->fd < 0) return;
  const Spline& s = p.spline;
  const gear::Gear& g = s.gear;
  const inspect::Units& u = s.units;
  const gear::Angles a = gear::angles_of(g);
  const bool hub = g.internal;
  const bool limited = p.from != From::kNone;
  const char* word = pins_word(s);
  const double pitch = gear::pitch_diameter(g, a);
  // The metal of a hub's tooth is what its space leaves of the pitch.
  const double metal = hub ? gear::kPi * pitch / g.teeth - s.width : s.width;
  const inspect::Teeth teeth{g.teeth,
                             hub,
                             pitch,
                             gear::base_diameter(g, a),
                             hub ? s.minor : s.major,
                             hub ? s.major : s.minor,
                             hub ? s.flank_high : s.flank_low,
                             metal,
                             a.inv_t};
  const Readings r = p.readings.known ? p.readings : readings_at_limits(p);
  const std::int32_t k = hub ? 0 : r.k;
  const double w = k > 0 ? span_at(s, k, s.width) : 0;
  const PinsAt nominal = pins_at(s, p.pin, s.width);
  char dimension[inspect::kCaptionSize];
  Text dim{dimension, 0, true, sizeof dimension};
  append(&dim, {hub ? "Between " : "Over "});
  add_length(&dim, p.pin, u);
  append(&dim, {" ", word, " = "});
  add_length(&dim, nominal.size, u);
  if (limited) {
    append(&dim, {", limits "});
    add_range(&dim, r.pins.least, r.pins.most, u);
  }
  inspect::Caption caption{};
  Text first{caption[0], 0, true, sizeof caption[0]};
  append(&first, {"splinecheck: "});
  inspect::append_number(&first, "%.0f teeth, ", g.teeth);
  inspect::append_number(&first, s.designation.standard == Standard::kAnsiB921 ? "%g DP, " : "module %g, ",
             s.designation.standard == Standard::kAnsiB921 ? s.designation.pitch : g.module);
  inspect::append_number(&first, "%g deg", g.angle);
  append(&first, {hub ? ", hub" : ", shaft", "; to scale, the teeth at their nominal width"});
  if (k > 0) {
    Text second{caption[1], 0, true, sizeof caption[1]};
    inspect::append_number(&second, "Span over %.0f ", k);
    append(&second, {inspect::teeth(k), " = "});
    add_length(&second, w, u);
    if (limited) {
      append(&second, {", limits "});
      add_range(&second, r.span.least, r.span.most, u);
    }
    Text jaws{caption[2], 0, true, sizeof caption[2]};
    append(&jaws, {"Jaws touch the flanks at a diameter of "});
    add_length(&jaws, span_contact(s, w), u);
  }
  if (nominal.fits && g.teeth % 2 != 0) {
    Text third{caption[3], 0, true, sizeof caption[3]};
    append(&third, {word[0] == 'p' ? "Pins" : "Balls"});
    inspect::append_number(&third, " lie in the spaces nearest opposite, %.4f deg apart, since the tooth count is odd",
               180 - 180.0 / g.teeth);
  }
  const inspect::Measured m{k,         w,
                            k > 0 ? span_contact(s, w) : 0,
                            nominal.fits ? p.pin : 0,
                            nominal.centre_diameter,
                            dim.fits ? dimension : nullptr};
  inspect::draw_measurement(d, teeth, m, caption);
}

}  // namespace spline
