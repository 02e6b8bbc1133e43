#include "check/dialogue.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ask/ask.h"
#include "check/drawing.h"
#include "check/report.h"
#include "gear/flanks.h"
#include "gear/geometry.h"
#include "gear/pins.h"
#include "inspect/lot.h"

namespace gearcheck {

namespace {

using gear::kMaxHelix;
using gear::kMaxTeeth;
using gear::kMinTeeth;
constexpr std::int32_t kDefaultTeeth = 30;
constexpr double kDefaultPitch = 6;
constexpr double kDefaultModule = 2;
constexpr double kDefaultAngle = 20;
constexpr double kMinAngle = 10;
constexpr double kMaxAngle = 35;
// Larger than this, in inches or millimetres, no gear or reading is.
constexpr double kMaxLength = 1e7;
// Finer than this no gear is cut, and the metric standard pin, rounded to
// 0.01 mm, would vanish.
constexpr double kMinModule = 0.01;  // mm
constexpr int kLabelSize = 96;  // "Measured between 1.000e+07 mm balls, 0 if not measured" with room

// Returns kRefused after saying on standard error what was refused.
template <class... T>
int refuse(const char* format, T... values) {
  return ask::refuse("gearcheck", format, values...);
}

int finish() { return ask::finish("gearcheck"); }

// A number asked, with the reply as typed for a refusal to quote.
struct Number {
  double value;
  ask::Shown shown;
};

bool blank(const char* text) { return text[std::strspn(text, " \t")] == '\0'; }

// Returns kRefused after saying that the input ended before label was answered.
int unanswered(const char* label) { return ask::unanswered("gearcheck", label); }

// Asks a number; false after refusing a reply that is not one, or the end of
// the input. An empty reply is quoted as the default it takes.
bool number(const char* label, double dflt, const char* units, const char* what, Number* out, int* status) {
  const ask::Reply reply = ask::number(label, dflt, units, &out->value, &out->shown);
  if (reply != ask::Reply::kTaken) {
    *status = reply == ask::Reply::kEnded
                  ? unanswered(label)
                  : refuse("%s must be a number, not \"%s\"%s", what, out->shown.text, ask::fault(reply));
    return false;
  }
  if (blank(out->shown.text)) {
    const int n = std::snprintf(out->shown.text, sizeof out->shown.text, "%g", dflt);
    if (n < 0 || n >= static_cast<int>(sizeof out->shown.text)) out->shown.text[0] = '\0';
  }
  return true;
}

// Asks a length that may be 0; false after refusing one that is negative
// or longer than any gear.
bool length(const char* label, double dflt, const Units& u, const char* what, Number* out, int* status) {
  if (!number(label, dflt, u.name, what, out, status)) return false;
  if (out->value < 0) {
    *status = refuse("%s must be 0 or more, not \"%s\"", what, out->shown.text);
    return false;
  }
  if (!(out->value < kMaxLength)) {
    *status = refuse("%s must be less than %.0f %s, not \"%s\": no gear is that large", what, kMaxLength, u.name,
                     out->shown.text);
    return false;
  }
  return true;
}

// The name of the pitch as the errors give it.
const char* pitch_name(const Units& u) { return u.inch ? "the diametral pitch" : "the module"; }

// The pins or balls, as the questions give them.
const char* pins_word(const gear::Gear& g) { return g.helix != 0 ? "balls" : "pins"; }

// The diameter of the tips, as the questions give it.
const char* tip_name(const gear::Gear& g) { return g.internal ? "inside diameter" : "outside diameter"; }

int ask_units(Units* units) {
  char reply[ask::kReplySize];
  ask::Shown shown{};
  const char* label = "Units, in or mm";
  const ask::Reply read = ask::word(label, "in", reply, &shown);
  if (read == ask::Reply::kEnded) return unanswered(label);
  if (read != ask::Reply::kTaken) return refuse("the units must be in or mm, not \"%s\"%s", shown.text, ask::fault(read));
  const int units_chosen = ask::choice(reply, {ask::kInchWords, ask::kMmWords});
  if (units_chosen >= 0) {
    *units = units_chosen == 0 ? kInch : kMetric;
    return kFine;
  }
  ask::printable(reply, &shown);
  return refuse("the units must be in or mm, not \"%s\"", shown.text);
}

// Asks the gear's pitch, teeth, kind and angles; its shift and tips are asked apart.
int ask_gear(const Units& u, gear::Gear* g) {
  int status = kFine;
  Number pitch{};
  status = ask::again([&] {
    if (!(u.inch ? number("Diametral pitch", kDefaultPitch, ask::kDiametralPitch, "the diametral pitch", &pitch, &status)
                 : number("Module", kDefaultModule, "mm", "the module", &pitch, &status))) {
      return status;
    }
    if (!(pitch.value > 0)) return refuse("%s must be greater than 0, not \"%s\"", pitch_name(u), pitch.shown.text);
    g->module = u.inch ? gear::kMmPerInch / pitch.value : pitch.value;
    if (!(g->module >= kMinModule)) {
      return refuse("%s \"%s\" makes a gear too small to measure", pitch_name(u), pitch.shown.text);
    }
    return kFine;
  });
  if (status != kFine) return status;
  ask::Shown shown{};
  const char* label = "Number of teeth on gear";
  status = ask::again([&] {
    const ask::Reply read = ask::count(label, kDefaultTeeth, &g->teeth, &shown);
    if (read == ask::Reply::kEnded) return unanswered(label);
    if (read != ask::Reply::kTaken || g->teeth < kMinTeeth || g->teeth > kMaxTeeth) {
      return refuse("the number of teeth must be a whole number from %d to %d, not \"%s\"%s",
                    static_cast<int>(kMinTeeth), static_cast<int>(kMaxTeeth), shown.text, ask::fault(read));
    }
    return kFine;
  });
  if (status != kFine) return status;
  char kind[ask::kReplySize];
  label = "External or internal";
  status = ask::again([&] {
    const ask::Reply read = ask::word(label, "external", kind, &shown);
    if (read == ask::Reply::kEnded) return unanswered(label);
    if (read != ask::Reply::kTaken) {
      return refuse("the gear must be external or internal, not \"%s\"%s", shown.text, ask::fault(read));
    }
    const int chosen = ask::choice(kind, {"external", "internal"});
    if (chosen < 0) {
      ask::printable(kind, &shown);
      return refuse("the gear must be external or internal, not \"%s\"", shown.text);
    }
    g->internal = chosen == 1;
    return kFine;
  });
  if (status != kFine) return status;
  Number angle{};
  status = ask::again([&] {
    if (!number("Pressure angle", kDefaultAngle, "deg", "the pressure angle", &angle, &status)) return status;
    if (!(angle.value >= kMinAngle && angle.value <= kMaxAngle)) {
      return refuse("the pressure angle must be %g to %g degrees, not \"%s\"", kMinAngle, kMaxAngle,
                    angle.shown.text);
    }
    return kFine;
  });
  if (status != kFine) return status;
  g->angle = angle.value;
  Number helix{};
  status = ask::again([&] {
    if (!number("Helix angle, 0 for spur", 0, "deg", "the helix angle", &helix, &status)) return status;
    if (!(helix.value >= 0 && helix.value <= kMaxHelix)) {
      return refuse("the helix angle must be 0 to %g degrees, not \"%s\"", kMaxHelix, helix.shown.text);
    }
    return kFine;
  });
  if (status != kFine) return status;
  g->helix = helix.value;
  if (!(gear::root_diameter(*g) / u.mm < kMaxLength)) {
    return refuse("%s \"%s\" makes a gear too large to report", pitch_name(u), pitch.shown.text);
  }
  return kFine;
}

// Whether the tooth of g, thinned by thinning, keeps some width at its tip.
bool has_tip(const gear::Gear& g, double thinning) {
  return gear::tooth_thickness_at(g, thinning, gear::tip_diameter(g)) > 0;
}

// Asks the shift and the diameter the tips are turned to, and refuses a gear
// they leave without involute flanks or with pointed teeth.
int ask_tips(const Units& u, gear::Gear* g) {
  int status = kFine;
  Number shift{};
  status = ask::again([&] {
    if (!number("Profile shift coefficient", 0, "", "the profile shift coefficient", &shift, &status)) return status;
    g->shift = shift.value;
    if (!(std::fabs(gear::standard_tip_diameter(*g)) / u.mm < kMaxLength &&
          std::fabs(gear::root_diameter(*g)) / u.mm < kMaxLength)) {
      return refuse("a profile shift of \"%s\" makes a gear too large to report", shift.shown.text);
    }
    return kFine;
  });
  if (status != kFine) return status;
  const double standard = gear::standard_tip_diameter(*g);
  const char* label =
      g->internal ? "Inside diameter, 0 for the standard one" : "Outside diameter, 0 for the standard one";
  const char* what = g->internal ? "the inside diameter" : "the outside diameter";
  Number tip{};
  // A shift that spoils the standard tips is asked about here too: a diameter
  // the tips are turned to can mend them.
  return ask::again([&] {
    if (!length(label, 0, u, what, &tip, &status)) return status;
    g->tip = tip.value * u.mm;
    const double root = gear::root_diameter(*g);
    if (g->tip > 0 && !(g->internal ? g->tip < root : g->tip > root)) {
      return refuse("%s must be %s than the root diameter, %.*f %s, not \"%s\"", what,
                    g->internal ? "less" : "greater", u.decimals, root / u.mm, u.name, tip.shown.text);
    }
    // What was typed that made the tips as they are.
    const char* subject =
        g->tip > 0 ? (g->internal ? "an inside diameter" : "an outside diameter") : "a profile shift";
    const char* typed = g->tip > 0 ? tip.shown.text : shift.shown.text;
    if (!gear::has_involute(*g)) return refuse("%s of \"%s\" leaves the teeth no involute flank", subject, typed);
    if (!has_tip(*g, 0)) {
      if (g->tip > 0) return refuse("%s of \"%s\" makes the teeth pointed", subject, typed);
      return refuse("%s of \"%s\" makes the teeth pointed at the standard %s, %.*f %s", subject, typed,
                    tip_name(*g), u.decimals, standard / u.mm, u.name);
    }
    return kFine;
  });
}

// The forms a drawing gives a tooth's limits in.
enum class Form { kThinning, kThickness, kSpan, kPins };

int ask_form(const gear::Gear& g, Form* form) {
  const bool spanned = !g.internal;
  char label[kLabelSize];
  const int n = std::snprintf(label, sizeof label, "Limits from the drawing: thinning, thickness%s%s",
                              spanned ? ", span or " : " or ", pins_word(g));
  if (n < 0 || n >= kLabelSize) return refuse("%s", "the question of the limits does not fit");
  char reply[ask::kReplySize];
  ask::Shown shown{};
  const ask::Reply read = ask::word(label, "thinning", reply, &shown);
  if (read == ask::Reply::kEnded) return unanswered(label);
  const char* choices = spanned ? "thinning, thickness, span or" : "thinning, thickness or";
  if (read != ask::Reply::kTaken) {
    return refuse("the limits must be %s %s, not \"%s\"%s", choices, pins_word(g), shown.text, ask::fault(read));
  }
  struct Choice {
    const char* word;
    Form form;
  };
  const Choice all[] = {{"thinning", Form::kThinning}, {"thickness", Form::kThickness}, {"span", Form::kSpan},
                        {pins_word(g), Form::kPins}};
  int found = 0;
  for (const Choice& c : all) {
    if ((c.form != Form::kSpan || spanned) && ask::choice(reply, {c.word}) == 0) *form = c.form, ++found;
  }
  if (found == 1) return kFine;
  ask::printable(reply, &shown);
  return refuse("the limits must be %s %s, not \"%s\"%s", choices, pins_word(g), shown.text,
                found > 1 ? ": it begins more than one of them" : "");
}

// Asks a pair of limits, least then most, the most defaulting to the least;
// an empty least gives none, and false in *given. Limits of a reading the
// report prints are rounded to its decimals. False after refusing a reply.
bool ask_pair(const char* label_name, const char* name, const Units& u, Number* least, Number* most, bool* given,
              int* status, bool printed = false) {
  inspect::PairTexts texts{};
  if (!inspect::pair_texts(label_name, name, &texts)) {
    *status = refuse("%s", "the question of the limits does not fit");
    return false;
  }
  const char* least_label = texts.label[0];
  const char* least_what = texts.what[0];
  const char* most_label = texts.label[1];
  const char* most_what = texts.what[1];
  const auto ask_least = [&] {
    const ask::Reply reply = ask::number_or_none(least_label, "none", &least->value, &least->shown, u.name);
    *given = reply != ask::Reply::kEmpty;
    if (!*given) return kFine;
    if (reply != ask::Reply::kTaken) {
      return reply == ask::Reply::kEnded
                 ? unanswered(least_label)
                 : refuse("%s must be a number, not \"%s\"%s", least_what, least->shown.text, ask::fault(reply));
    }
    if (!(least->value >= 0 && least->value < kMaxLength)) {
      return least->value < 0 ? refuse("%s must be 0 or more, not \"%s\"", least_what, least->shown.text)
                              : refuse("%s must be less than %.0f %s, not \"%s\": no gear is that large", least_what,
                                       kMaxLength, u.name, least->shown.text);
    }
    // A reading's limit is taken, and a reading judged at it, as the report prints it: one typed finer, or
    // converted, rounded.
    if (printed) least->value = inspect::rounded(least->value, u.decimals);
    return kFine;
  };
  const auto ask_most = [&] {
    int asked = kFine;
    if (!length(most_label, least->value, u, most_what, most, &asked)) return asked;
    if (printed) most->value = inspect::rounded(most->value, u.decimals);
    return kFine;
  };
  // A pair refused for its order is asked again whole.
  *status = ask::again([&] {
    int asked = ask::again(ask_least);
    if (asked != kFine || !*given) return asked;
    asked = ask::again(ask_most);
    if (asked != kFine || !(least->value > most->value)) return asked;
    return refuse("the least %s, \"%s\" %s, exceeds the most, \"%s\" %s", name, least->shown.text, u.name,
                  most->shown.text, u.name);
  });
  return *status == kFine;
}

// Refuses a limit that leaves thinning no gear of in's design could have;
// of is what it is a limit of, as the refusal names it.
int check_thinning(const Inspection& in, const char* of, const Number& typed, double thinning) {
  const gear::ThinningRange range = gear::thinning_range(in.gear);
  const char* name = in.units.name;
  if (!(thinning < range.most)) return refuse("%s of \"%s\" %s leaves no tooth at the tip", of, typed.shown.text, name);
  if (!(thinning > range.least)) {
    return refuse("%s of \"%s\" %s closes the spaces at the foot of the flanks", of, typed.shown.text, name);
  }
  return kFine;
}

// Stores the limits of thinning the drawing's least and most limits give,
// and refuses either that no gear of in's design has, the one that leaves
// more metal first: the least when thinning rises with the limit (a
// thinning, a space between pins), the most otherwise.
int set_thinning(Inspection* in, const char* of, const Number& least, const Number& most, double least_thinning,
                 double most_thinning, bool thinning_rises) {
  const Number& thickest = thinning_rises ? least : most;
  const Number& thinnest = thinning_rises ? most : least;
  int status = check_thinning(*in, of, thickest, std::fmin(least_thinning, most_thinning));
  if (status == kFine) status = check_thinning(*in, of, thinnest, std::fmax(least_thinning, most_thinning));
  in->least = std::fmin(least_thinning, most_thinning);
  in->most = std::fmax(least_thinning, most_thinning);
  return status;
}

int ask_thinning(const Units& u, Inspection* in) {
  int status = kFine;
  Number least{};
  Number most{};
  if (!ask_pair("Tooth thinning for backlash", "tooth thinning", u, &least, &most, &in->limited, &status)) return status;
  if (!in->limited) return kFine;
  return set_thinning(in, "a tooth thinning", least, most, least.value * u.mm, most.value * u.mm, true);
}

int ask_thickness(const Units& u, Inspection* in) {
  int status = kFine;
  Number least{};
  Number most{};
  if (!ask_pair("Tooth thickness", "tooth thickness", u, &least, &most, &in->limited, &status)) return status;
  if (!in->limited) return kFine;
  const double made = gear::normal_tooth_thickness(in->gear, 0);
  return set_thinning(in, "a tooth thickness", least, most, made - least.value * u.mm, made - most.value * u.mm,
                      false);
}

// Asks the count of teeth spanned, the program's choice its default.
int ask_count(Inspection* in) {
  const gear::Gear& g = in->gear;
  const std::int32_t chosen = gear::mid_flank_teeth(g);
  ask::Shown shown{};
  const char* label = "Span over how many teeth";
  std::int32_t k = chosen;
  const ask::Reply read = ask::count(label, chosen, &k, &shown);
  if (read == ask::Reply::kEnded) return unanswered(label);
  if (read != ask::Reply::kTaken || k < 1 || k >= g.teeth) {
    return refuse("the count of teeth spanned must be a whole number from 1 to %d, not \"%s\"%s",
                  static_cast<int>(g.teeth - 1), shown.text, ask::fault(read));
  }
  if (!(gear::contact_diameter(g, gear::span(g, k, 0)) < gear::tip_diameter(g))) {
    return refuse("jaws over %d %s touch above the tips: span fewer", static_cast<int>(k), inspect::teeth(k));
  }
  in->k = k;
  return kFine;
}

int ask_span(const Units& u, Inspection* in) {
  int status = ask::again([&] { return ask_count(in); });
  if (status != kFine) return status;
  char label[kLabelSize];
  const int n = std::snprintf(label, sizeof label, "Span over %d %s", static_cast<int>(in->k), inspect::teeth(in->k));
  if (n < 0 || n >= kLabelSize) return refuse("%s", "the question of the span does not fit");
  Number least{};
  Number most{};
  if (!ask_pair(label, "span", u, &least, &most, &in->limited, &status, true)) return status;
  if (!in->limited) return kFine;
  const gear::Gear& g = in->gear;
  const double tip = gear::tip_diameter(g);
  for (const Number* w : {&least, &most}) {
    if (!(gear::contact_diameter(g, w->value * u.mm) < tip)) {
      return refuse("a span of \"%s\" %s puts the jaws above the tips", w->shown.text, u.name);
    }
  }
  const double per = std::cos(gear::radians(g.angle));
  const double w0 = gear::span(g, in->k, 0);
  status = set_thinning(in, "a span", least, most, (w0 - least.value * u.mm) / per, (w0 - most.value * u.mm) / per,
                        false);
  in->span_limits = {least.value * u.mm, most.value * u.mm};
  return status;
}

// The pins as the questions name them: "over 3.410 mm pins".
bool pins_named(const Inspection& in, char (&out)[kLabelSize]) {
  char size[inspect::kLengthSize];
  if (!inspect::format_length(in.pin, in.units, size)) return false;
  const int n = std::snprintf(out, sizeof out, "%s %s %s %s", in.gear.internal ? "between" : "over", size,
                              in.units.name, pins_word(in.gear));
  return n > 0 && n < kLabelSize;
}

// Asks the pins' size; they must touch both flanks unthinned and at the
// limits of thinning found so far.
int ask_pin(const Units& u, Inspection* in) {
  const gear::Gear& g = in->gear;
  int status = kFine;
  const bool balls = g.helix != 0;
  Number pin{};
  if (!length(balls ? "Ball diameter, 0 for the standard size" : "Pin diameter, 0 for the standard size", 0, u,
              balls ? "the ball diameter" : "the pin diameter", &pin, &status)) {
    return status;
  }
  // The pins are named, and measured over, as printed.
  in->pin = pin.value > 0 ? inspect::rounded(pin.value, u.decimals) * u.mm : standard_pin(g, u);
  if (pins_fit(g, in->pin, in->least, in->most)) return kFine;
  if (pin.value > 0) {
    return refuse("%s of \"%s\" %s cannot touch both flanks of this gear", pins_word(g), pin.shown.text, u.name);
  }
  return refuse("the standard %s, %.*f %s, cannot touch both flanks of this gear", pins_word(g), u.decimals,
                in->pin / u.mm, u.name);
}

int ask_over_pins(const Units& u, Inspection* in) {
  int status = ask::again([&] { return ask_pin(u, in); });
  if (status != kFine) return status;
  const gear::Gear& g = in->gear;
  char named[kLabelSize];
  char what[kLabelSize];
  const int n = std::snprintf(what, sizeof what, "measurement %s %s", g.internal ? "between" : "over", pins_word(g));
  if (!pins_named(*in, named) || n < 0 || n >= kLabelSize) return refuse("%s", "the question over pins does not fit");
  named[0] = static_cast<char>(named[0] - 'a' + 'A');
  Number least{};
  Number most{};
  if (!ask_pair(named, what, u, &least, &most, &in->limited, &status, true)) return status;
  if (!in->limited) return kFine;
  double thinning[2] = {0, 0};
  const Number* sizes[2] = {&least, &most};
  for (int i = 0; i < 2; ++i) {
    gear::Pins p{};
    const double size = sizes[i]->value * u.mm;
    if (!gear::thinning_from_pins(g, in->pin, size, &thinning[i]) || !gear::pins_measuring(g, in->pin, size, &p)) {
      return refuse("no %s of this size touching both flanks measure \"%s\" %s", pins_word(g), sizes[i]->shown.text,
                    u.name);
    }
  }
  // Between the pins of an internal gear the larger reading is the wider space.
  status = set_thinning(in, "a measurement", least, most, thinning[0], thinning[1], g.internal);
  in->pin_limits = {least.value * u.mm, most.value * u.mm};
  return status;
}

int ask_readings(const Units& u, Inspection* in, inspect::Typed* typed) {
  const gear::Gear& g = in->gear;
  int status = kFine;
  char label[kLabelSize];
  if (!g.internal) {
    const int n = std::snprintf(label, sizeof label, "Measured span over %d %s, 0 if not measured",
                                static_cast<int>(in->k), inspect::teeth(in->k));
    if (n < 0 || n >= kLabelSize) return refuse("%s", "the span question does not fit");
    Number span{};
    status = ask::again([&] { return length(label, 0, u, "the measured span", &span, &status) ? kFine : status; });
    if (status != kFine) return status;
    in->span_reading = inspect::as_read(span.value, span.shown, u) * u.mm;
    typed->span = span.shown;
  }
  char named[kLabelSize];
  if (!pins_named(*in, named)) return refuse("%s", "the question over pins does not fit");
  const int n = std::snprintf(label, sizeof label, "Measured %s, 0 if not measured", named);
  if (n < 0 || n >= kLabelSize) return refuse("%s", "the question over pins does not fit");
  char what[kLabelSize];
  const int m = std::snprintf(what, sizeof what, "the measurement %s %s", g.internal ? "between" : "over", pins_word(g));
  if (m < 0 || m >= kLabelSize) return refuse("%s", "the question over pins does not fit");
  Number size{};
  status = ask::again([&] { return length(label, 0, u, what, &size, &status) ? kFine : status; });
  if (status != kFine) return status;
  in->pin_reading = inspect::as_read(size.value, size.shown, u) * u.mm;
  typed->pins = size.shown;
  return kFine;
}

// Asks the limits in the form the drawing gives them, the pins, and the
// count spanned where the limits did not set it.
int ask_limits(Inspection* in) {
  const Units& u = in->units;
  Form form = Form::kThinning;
  int status = ask::again([&] { return ask_form(in->gear, &form); });
  if (status != kFine) return status;
  // A limit no gear of this design has is refused once both are typed: the form's questions are asked again.
  if (form == Form::kThinning) status = ask::again([&] { return ask_thinning(u, in); });
  if (form == Form::kThickness) status = ask::again([&] { return ask_thickness(u, in); });
  if (form == Form::kSpan) status = ask::again([&] { return ask_span(u, in); });
  if (form == Form::kPins) status = ask::again([&] { return ask_over_pins(u, in); });
  if (status == kFine && form != Form::kPins) status = ask::again([&] { return ask_pin(u, in); });
  if (status == kFine && form != Form::kSpan && !in->gear.internal) {
    status = ask::again([&] { return ask_count(in); });
  }
  if (status != kFine) return status;
  // The drawing's own limits stand as given; the others are worked out and rounded.
  const inspect::Limits span = in->span_limits;
  const inspect::Limits pins = in->pin_limits;
  derive_limits(in);
  if (form == Form::kSpan) in->span_limits = span;
  if (form == Form::kPins) in->pin_limits = pins;
  return kFine;
}

// Asks every question in turn; returns kFine, or kRefused at the first reply refused.
int ask_all(Inspection* in, inspect::Typed* typed) {
  int status = ask::again([&] { return ask_units(&in->units); });
  if (status == kFine) status = ask_gear(in->units, &in->gear);
  if (status == kFine) status = ask_tips(in->units, &in->gear);
  if (status == kFine) status = ask_limits(in);
  if (status == kFine) status = ask_readings(in->units, in, typed);
  return status;
}

}  // namespace

int run(const char* record, const char* drawing) {
  inspect::Drawing measurement{-1, "gearcheck", {}, false, false, 0};
  inspect::Drawing chart = measurement;
  if (drawing != nullptr && inspect::open_drawings("gearcheck", drawing, &measurement, &chart) != kFine) return kRefused;
  inspect::Record r = inspect::kNoRecord;
  if (record != nullptr && inspect::open_record("gearcheck", record, "thinning", &r) != kFine) {
    (void)inspect::close_drawing(&measurement);
    (void)inspect::close_drawing(&chart);
    return kRefused;
  }
  if (inspect::keep_apart(&measurement, &chart, r.fd) != kFine) return kRefused;
  std::puts("INSPECTION FIGURES OF A GEAR\n");
  Inspection in{kInch, {1, kDefaultAngle, kDefaultTeeth, 0, 0, false}, false, 0, 0, 0, 0, {0, 0}, {0, 0}, 0, 0};
  inspect::Typed typed{};
  const int status = ask_all(&in, &typed);
  if (status != kFine) {
    (void)inspect::lot({"gearcheck", nullptr, nullptr, terms(in.gear), in.units, nullptr, nullptr, nullptr, &r, nullptr},
                       nullptr, 0, inspect::kNotAReading);
    (void)inspect::close_drawing(&measurement);
    (void)inspect::close_drawing(&chart);
    return status;
  }
  report(in);
  draw(in, &measurement);
  int recorded = lot(in, typed, &r, &chart);
  // Both drawings are closed, and either that could not be written said so.
  const int drawn = inspect::close_drawing(&measurement);
  if (inspect::close_drawing(&chart) != 0 || drawn != 0) recorded = kOutputLost;
  const int written = finish();
  return written != kFine ? written : recorded;
}

}  // namespace gearcheck
