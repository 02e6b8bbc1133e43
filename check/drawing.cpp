#include "check/drawing.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "gear/flanks.h"
#include "gear/geometry.h"
#include "gear/pins.h"
#include "inspect/lines.h"

namespace gearcheck {

namespace {

using inspect::append;
using inspect::format_length;
using inspect::Text;

double degrees(double radians) { return radians * (180 / gear::kPi); }

// Adds "<a> to <b> <units>" to t, the smaller first.
void add_range(Text* t, const inspect::Limits& l, const Units& u) {
  char a[inspect::kLengthSize];
  char b[inspect::kLengthSize];
  if (format_length(l.least, u, a) && format_length(l.most, u, b)) append(t, {a, " to ", b, " ", u.name});
}

// Adds "<length> <units>" to t.
void add_length(Text* t, double mm, const Units& u) {
  char a[inspect::kLengthSize];
  if (format_length(mm, u, a)) append(t, {a, " ", u.name});
}

}  // namespace

void draw(const Inspection& in, inspect::Drawing* d) {
  if (d == nullptr || d->fd < 0) return;
  const gear::Gear& g = in.gear;
  const Units& u = in.units;
  const gear::Angles a = gear::angles_of(g);
  const bool helical = g.helix != 0;
  const char* word = helical ? "balls" : "pins";
  const inspect::Teeth teeth{g.teeth,
                             g.internal,
                             gear::pitch_diameter(g, a),
                             gear::base_diameter(g, a),
                             gear::tip_diameter(g, a),
                             gear::root_diameter(g, a),
                             gear::form_diameter(g, a),
                             gear::normal_tooth_thickness(g, a, 0) / a.cos_b,
                             a.inv_t};
  // The fillet the hob's rounded tip cuts, where it is of that form: up to
  // the foot of the involute, and from the middle of the space on.
  inspect::Teeth cut = teeth;
  if (!g.internal) {
    const double form = gear::form_diameter(g, a) / 2;
    for (int i = 0; i < inspect::kFilletPoints; ++i) {
      gear::FilletPoint f{};
      if (!gear::fillet_point(g, a, static_cast<double>(i) / (inspect::kFilletPoints - 1), &f)) break;
      if (f.angle < 0 || f.radius > form) continue;
      cut.fillet_radius[cut.fillet_points] = f.radius;
      cut.fillet_angle[cut.fillet_points++] = f.angle;
    }
    if (cut.fillet_points < 2) cut.fillet_points = 0;
  }
  const std::int32_t k = g.internal ? 0 : in.k;
  const double w = k > 0 ? gear::span(g, a, k, 0) : 0;
  gear::Pins p{};
  const bool pins = gear::measure_pins(g, in.pin, 0, &p);
  char dimension[inspect::kCaptionSize];
  Text dim{dimension, 0, true, sizeof dimension};
  append(&dim, {g.internal ? "Between " : "Over "});
  add_length(&dim, in.pin, u);
  append(&dim, {" ", word, " = "});
  add_length(&dim, p.size, u);
  if (in.limited) {
    append(&dim, {", thinned "});
    add_range(&dim, in.pin_limits, u);
  }
  inspect::Caption caption{};
  Text first{caption[0], 0, true, sizeof caption[0]};
  append(&first, {"gearcheck: "});
  inspect::append_number(&first, u.inch ? "%g DP, " : "module %g, ", u.inch ? gear::kMmPerInch / g.module : g.module);
  inspect::append_number(&first, "%.0f teeth, ", g.teeth);
  inspect::append_number(&first, "%g deg", g.angle);
  if (helical) inspect::append_number(&first, ", helix %g deg", g.helix);
  append(&first, {g.internal ? ", internal" : "", "; to scale, the teeth as cut before thinning"});
  // Each jaw touches a helical flank along a line; in one transverse section
  // the two lie the transverse span apart, the normal one over cos b_b.
  const double gap = w / a.cos_bb;
  if (k > 0) {
    Text second{caption[1], 0, true, sizeof caption[1]};
    inspect::append_number(&second, "Span over %.0f ", k);
    append(&second, {inspect::teeth(k), " = "});
    add_length(&second, w, u);
    if (helical) append(&second, {" normal"});
    if (in.limited) {
      append(&second, {", thinned "});
      add_range(&second, in.span_limits, u);
    }
    Text jaws{caption[2], 0, true, sizeof caption[2]};
    append(&jaws, {"Jaws touch the flanks at a diameter of "});
    add_length(&jaws, gear::contact_diameter(g, a, w), u);
    if (helical) {
      append(&jaws, {" on the measuring axis; in this section their traces lie "});
      add_length(&jaws, gap, u);
      append(&jaws, {" apart and touch at "});
      add_length(&jaws, gear::diameter_along(g, a, gap / 2), u);
    }
  }
  if (pins && g.teeth % 2 != 0) {
    Text third{caption[3], 0, true, sizeof caption[3]};
    append(&third, {helical ? "Balls" : "Pins"});
    inspect::append_number(&third, " lie in the spaces nearest opposite, %.4f deg apart, since the tooth count is odd",
               180 - 180.0 / g.teeth);
  }
  if (helical) {
    Text fourth{caption[4], 0, true, sizeof caption[4]};
    inspect::append_number(&fourth, "Drawn in the transverse section: pressure angle %.4f deg, ", degrees(a.transverse));
    inspect::append_number(&fourth, "base helix angle %.4f deg", degrees(std::acos(a.cos_bb)));
  }
  const inspect::Measured m{k,
                            gap,
                            k > 0 ? gear::diameter_along(g, a, gap / 2) : 0,
                            pins ? in.pin : 0,
                            p.centre_diameter,
                            dim.fits ? dimension : nullptr};
  inspect::draw_measurement(d, cut, m, caption);
}

}  // namespace gearcheck
