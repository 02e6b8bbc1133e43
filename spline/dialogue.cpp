#include "spline/dialogue.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ask/ask.h"
#include "ask/command_line.h"
#include "gear/geometry.h"
#include "gear/pins.h"
#include "inspect/lines.h"
#include "inspect/lot.h"
#include "spline/designation.h"
#include "spline/drawing.h"
#include "spline/plan.h"
#include "spline/report.h"
#include "spline/standards.h"

namespace spline {

namespace {

constexpr const char* kProgram = "splinecheck";
constexpr const char* kDefaultDesignation = "W 50 x 2 x 24 x 8f";
// Larger than this, in inches or millimetres, no spline or reading is.
constexpr double kMaxLength = 1e7;
constexpr int kLabelSize = 96;  // "Measured between 1.000e+07 mm balls, 0 if not measured" with room
constexpr const char* kUsage =
    "Usage: splinecheck [--csv FILE] [--svg FILE] [--help | --version]\n"
    "Inspection figures of an involute spline from its designation, and the verdict on a reading.\n"
    "The questions are asked on standard input: the designation (DIN 5480 W 50 x 2 x 24 x 8f,\n"
    "ISO 4156 EXT 24z x 2.5m x 30P x 5f or ANSI B92.1 EXT 30T x 12/24P x 30P x 5), the limits of\n"
    "the actual tooth thickness or space width, the pins or balls and what was measured.\n"
    "After a reading it asks the same reading of the next part of the lot, until an empty\n"
    "reply or the end of input, and sums the lot up.\n"
    "\n"
    "  --csv FILE  record the lot in FILE as CSV: a row a part\n"
    "  --svg FILE  draw the measurement to scale in FILE as SVG, and a lot's\n"
    "              readings as a run chart in FILE with -lot before its extension\n"
    "  --help      write this text and exit\n"
    "  --version   write the version and exit\n"
    "\n"
    "Exit status: 0 the report was written, 1 standard output, the record or a drawing could\n"
    "not be written, 2 a reply, an argument, the record or a drawing was refused.\n"
    "See splinecheck(1).\n";  // "Measured span over 999 teeth, 0 if not measured" with room

template <class... T>
int refuse(const char* format, T... values) {
  return ask::refuse(kProgram, format, values...);
}

// Refuses a length that is negative or larger than any spline, saying which; kFine otherwise.
int check_length(const char* what, double v, const ask::Shown& shown, const Spline& s) {
  if (v < 0) return refuse("%s must be 0 or more, not \"%s\"", what, shown.text);
  if (!(v < kMaxLength)) {
    return refuse("%s must be less than %.0f %s, not \"%s\": no spline is that large", what, kMaxLength, s.units.name,
                  shown.text);
  }
  return kFine;
}

// Asks a number in the units of s; false after refusing a reply that is not one.
bool number(const char* label, double dflt, const Spline& s, double* out, const char* what, ask::Shown* shown,
            int* status) {
  const ask::Reply reply = ask::number(label, dflt, s.units.name, out, shown);
  if (reply != ask::Reply::kTaken) {
    *status = reply == ask::Reply::kEnded ? ask::unanswered(kProgram, label)
                                          : refuse("%s must be a number, not \"%s\"%s", what, shown->text,
                                                   ask::fault(reply));
    return false;
  }
  // An empty reply took the default: a refusal quotes that instead.
  if (shown->text[0] == '\0') {
    char text[ask::kReplySize];
    const int n = std::snprintf(text, sizeof text, "%g", *out);
    if (n > 0 && n < ask::kReplySize) ask::printable(text, shown);
  }
  return true;
}

// As number, with no default: *none is set for an empty reply.
bool number_or_none(const char* label, const Spline& s, double* out, const char* what, ask::Shown* shown, bool* none,
                    int* status) {
  const ask::Reply reply = ask::number_or_none(label, "none", out, shown, s.units.name);
  *none = reply == ask::Reply::kEmpty;
  if (reply == ask::Reply::kTaken || *none) return true;
  *status = reply == ask::Reply::kEnded
                ? ask::unanswered(kProgram, label)
                : refuse("%s must be a number, not \"%s\"%s", what, shown->text, ask::fault(reply));
  return false;
}

// The designation as typed, each byte that is not printable text as '?',
// for a refusal that quotes it whole.
void printable_designation(const char* text, char (&out)[ask::kLongReplySize]) {
  std::size_t n = 0;
  for (; text[n] != '\0' && n + 1 < sizeof out; ++n) {
    const auto c = static_cast<unsigned char>(text[n]);
    out[n] = c >= 0x20 && c < 0x7f ? text[n] : '?';
  }
  out[n] = '\0';
}

int ask_designation(Spline* s) {
  char reply[ask::kLongReplySize];
  ask::Shown shown{};
  const char* label = "Spline designation";
  const ask::Reply read = ask::long_word(label, kDefaultDesignation, reply, &shown);
  if (read == ask::Reply::kEnded) return ask::unanswered(kProgram, label);
  static_assert(ask::kLongReplySize - 1 == 80, "the refusal of a long designation names its limit");
  if (read == ask::Reply::kTooLong) {
    return refuse("the spline designation \"%s\": the reply is longer than 80 characters", shown.text);
  }
  if (read != ask::Reply::kTaken) return refuse("the spline designation \"%s\"%s", shown.text, ask::fault(read));
  char quoted[ask::kLongReplySize];
  printable_designation(reply, quoted);
  Designation d{};
  Reason why{};
  if (!parse(reply, &d, &why) || !make(d, s, &why)) {
    return refuse("the spline designation \"%s\" %s", quoted, why.text);
  }
  return kFine;
}

// ISO 4156's effective variation grows with the length the splines engage.
int ask_engagement(Spline* s) {
  if (s->designation.standard != Standard::kIso4156) return kFine;
  const char* label = "Length of engagement, 0 for half the pitch diameter";
  const char* what = "the length of engagement";
  int status = kFine;
  ask::Shown shown{};
  double g = 0;
  if (!number(label, 0, *s, &g, what, &shown, &status)) return status;
  status = check_length(what, g, shown, *s);
  if (status != kFine) return status;
  engage(s, g);
  return kFine;
}

// Returns why no spline of s's designation has a tooth thickness (shaft) or
// space width (hub) of width: it leaves no tooth or no space; nullptr when one does.
const char* impossible_width(const Spline& s, double width) {
  const bool hub = s.gear.internal;
  const Widths w = possible_widths(s);
  if (!(width > w.least)) return hub ? "leaves no space between the teeth" : "leaves no tooth";
  if (!(width < w.most)) return hub ? "leaves no tooth between the spaces" : "leaves no space";
  return nullptr;
}

// Refuses a limit of the actual width that is no length or that no spline
// has, saying whether it was the class's; kFine otherwise.
int check_limit(const Spline& s, const char* what, double v, const ask::Shown& shown, bool the_class) {
  const int status = check_length(what, v, shown, s);
  const char* why = status == kFine ? impossible_width(s, v * s.units.mm) : nullptr;
  if (why == nullptr) return status;
  // A fine class's limit can leave a tooth pointed at the basic diameters, which a drawing would lower.
  return refuse("%s, \"%s\"%s %s", what, shown.text, the_class ? ", the class's," : ",", why);
}

// The forms a drawing gives a spline's limits in; the standard's own where it has them.
enum class Form { kStandard, kWidth, kSpan, kPins };

// Asks which form the drawing's limits take: a prefix of one word is enough.
int ask_form(const Spline& s, Form* form) {
  const bool hub = s.gear.internal;
  // The words offered, in order, and what each chooses; the standard only where it has limits.
  const char* words[4];
  Form forms[4];
  int n = 0;
  if (s.effective) words[n] = "standard", forms[n++] = Form::kStandard;
  words[n] = hub ? "width" : "thickness", forms[n++] = Form::kWidth;
  if (!hub) words[n] = "span", forms[n++] = Form::kSpan;
  words[n] = pins_word(s), forms[n++] = Form::kPins;
  char offered[kLabelSize] = "";
  for (int i = 0, used = 0; i < n; ++i) {
    const int m = std::snprintf(offered + used, sizeof offered - used, "%s%s", i == 0 ? "" : i + 1 < n ? ", " : " or ",
                                words[i]);
    if (m < 0 || m >= kLabelSize - used) return refuse("%s", "the question of the limits does not fit");
    used += m;
  }
  char label[kLabelSize];
  const int l = std::snprintf(label, sizeof label, "Limits from the drawing: %s", offered);
  if (l < 0 || l >= kLabelSize) return refuse("%s", "the question of the limits does not fit");
  char reply[ask::kReplySize];
  ask::Shown shown{};
  const ask::Reply read = ask::word(label, words[0], reply, &shown);
  if (read == ask::Reply::kEnded) return ask::unanswered(kProgram, label);
  if (read != ask::Reply::kTaken) return refuse("the limits must be %s, not \"%s\"%s", offered, shown.text, ask::fault(read));
  int begun = 0;
  for (int i = 0; i < n; ++i) {
    if (ask::choice(reply, {words[i]}) == 0) *form = forms[i], ++begun;
  }
  if (begun == 1) return kFine;
  ask::printable(reply, &shown);
  return refuse("the limits must be %s, not \"%s\"%s", offered, shown.text,
                begun > 1 ? ": it begins more than one of them" : "");
}

// Refuses the limit of the actual width that the standard's effective limit
// bounds, a shaft's most or a hub's least, where it passes that limit as printed.
int check_effective_width(const Spline& s, double v, const ask::Shown& shown) {
  const inspect::Units& u = s.units;
  const bool hub = s.gear.internal;
  const double limit = inspect::shown(s.effective_limit, u);
  if (!s.effective || (hub ? v >= limit : v <= limit)) return kFine;
  return refuse(hub ? "the least actual space width, \"%s\", is under the minimum effective, %.*f %s, that %s allows"
                    : "the most actual tooth thickness, \"%s\", exceeds the maximum effective, %.*f %s, that %s allows",
                shown.text, u.decimals, limit, u.name, standard_name(s.designation.standard));
}

int ask_width(Plan* p) {
  const Spline& s = p->spline;
  const inspect::Units& u = s.units;
  const bool hub = s.gear.internal;
  const char* name = hub ? "space width" : "tooth thickness";
  inspect::PairTexts texts{};
  if (!inspect::pair_texts(hub ? "Actual space width" : "Actual tooth thickness",
                           hub ? "actual space width" : "actual tooth thickness", &texts)) {
    return refuse("%s", "the question of the limits does not fit");
  }
  const auto& labels = texts.label;
  const auto& whats = texts.what;
  const Limits standard = actual_limits(s);
  const double defaults[2] = {inspect::shown(standard.least, u), inspect::shown(standard.most, u)};
  ask::Shown shown[2] = {};
  double values[2] = {0, 0};
  bool none = false;
  // The class's limits offered where the standard has them; otherwise the drawing's, with no default, and an
  // empty least for none. Each limit is refused at its own question; a pair refused for its order is asked
  // again whole.
  const auto ask_limit = [&](int i) {
    int read = kFine;
    if (s.effective ? !number(labels[i], defaults[i], s, &values[i], whats[i], &shown[i], &read)
                    : !number_or_none(labels[i], s, &values[i], whats[i], &shown[i], &none, &read)) {
      return read;
    }
    if (none && i == 0) return kFine;
    if (none) return refuse("%s must be given with %s, \"%s\"", whats[1], whats[0], shown[0].text);
    // Printed to the report's decimals, a limit is judged as printed; so is what it gives.
    values[i] = inspect::rounded(values[i], u.decimals);
    const int checked = check_limit(s, whats[i], values[i], shown[i], s.effective && values[i] == defaults[i]);
    if (checked != kFine || i != (hub ? 0 : 1)) return checked;
    return check_effective_width(s, values[i], shown[i]);
  };
  const int status = ask::again([&] {
    int asked = ask::again([&] { return ask_limit(0); });
    if (asked != kFine || none) return asked;
    asked = ask::again([&] { return ask_limit(1); });
    if (asked != kFine || !(values[0] > values[1])) return asked;
    return refuse("the least actual %s, \"%s\", exceeds the most, \"%s\"", name, shown[0].text, shown[1].text);
  });
  if (status != kFine) return status;
  if (none) {
    p->from = From::kNone;
    p->limits = {s.width, s.width};
    return kFine;
  }
  const bool standards = s.effective && values[0] == defaults[0] && values[1] == defaults[1];
  p->from = standards ? From::kStandard : From::kGiven;
  p->limits = standards ? standard : Limits{values[0] * u.mm, values[1] * u.mm};
  return kFine;
}

// Sets p's limits to its class's; refuses them where a fine class leaves
// no tooth at the basic diameters, as the limit questions would.
int take_standard(Plan* p) {
  const Spline& s = p->spline;
  const Limits l = actual_limits(s);
  if (!possible(s, l.least) || !possible(s, l.most)) {
    return refuse("the class's limits of the actual %s %s: give the drawing's", s.gear.internal ? "space width" : "tooth thickness",
                  s.gear.internal ? "leave no tooth between the spaces" : "leave no tooth");
  }
  p->from = From::kStandard;
  p->limits = l;
  return kFine;
}

// Refuses a width, worked out from the drawing's limit what of a reading,
// that no spline of this designation has; kFine otherwise.
int check_drawn(const Spline& s, const char* what, const ask::Shown& shown, double width) {
  const char* why = impossible_width(s, width);
  return why == nullptr ? kFine : refuse("%s, \"%s\" %s, %s", what, shown.text, s.units.name, why);
}

// The figures a reading of the drawing is held to: the class's readings at
// its limits, which the questions offer, and the reading at the effective
// limit, each as printed. None where the standard has no limits.
struct ClassFigures {
  bool known;
  Limits readings;
  bool bounded;  // the reading at the effective limit is one
  double effective;
};

// Returns the figures of s's class, reading_at giving the reading at a width
// (false where there is none).
template <class ReadingAt>
ClassFigures class_figures(const Spline& s, ReadingAt reading_at) {
  ClassFigures st{false, {0, 0}, false, 0};
  if (!s.effective) return st;
  const inspect::Units& u = s.units;
  const Limits l = actual_limits(s);
  double least = 0;
  double most = 0;
  st.known = reading_at(l.least, &least) && reading_at(l.most, &most);
  st.readings = {inspect::shown(least, u), inspect::shown(most, u)};
  st.bounded = reading_at(s.effective_limit, &st.effective);
  st.effective = inspect::shown(st.effective, u);
  return st;
}

// Refuses the limit i (0 the least) of the reading named name that passes
// the reading at the effective limit, as printed: a shaft's most, a hub's least.
int check_effective(const Spline& s, const ClassFigures& st, int i, const char* what, const ask::Shown& shown, double v,
                    const char* name) {
  const bool hub = s.gear.internal;
  if (!st.bounded || i != (hub ? 0 : 1) || (hub ? v >= st.effective : v <= st.effective)) return kFine;
  const inspect::Units& u = s.units;
  return refuse("%s, \"%s\" %s, is %s %.*f %s, the %s at the %s, %.*f %s, that %s allows", what, shown.text, u.name,
                hub ? "under" : "over", u.decimals, st.effective, u.name, name,
                hub ? "minimum effective space width" : "maximum effective tooth thickness", u.decimals,
                inspect::shown(s.effective_limit, u), u.name, standard_name(s.designation.standard));
}

// Asks the drawing's least and most of a reading, "<label>, least" and
// "most", and sets p's limits to the widths they show, each refused where
// width_of, which returns the reason a reading is none of this spline's or
// nullptr, check_drawn or check_effective refuses it. reading_at gives the
// reading at a width. The class's readings are offered where the standard
// has them, and taken for its limits; otherwise an empty least gives none.
template <class WidthOf, class ReadingAt>
int ask_drawn(Plan* p, const char* label_name, const char* name, WidthOf width_of, ReadingAt reading_at) {
  const Spline& s = p->spline;
  const inspect::Units& u = s.units;
  inspect::PairTexts texts{};
  if (!inspect::pair_texts(label_name, name, &texts)) return refuse("%s", "the question of the limits does not fit");
  const char* least_label = texts.label[0];
  const char* most_label = texts.label[1];
  const char* least_what = texts.what[0];
  const char* most_what = texts.what[1];
  const ClassFigures st = class_figures(s, reading_at);
  double values[2] = {0, 0};
  double widths[2] = {0, 0};
  ask::Shown shown[2] = {};
  // Each reading is refused at its own question, the width it shows with it. A reading is judged at
  // its limits as printed: one typed finer, or converted, is rounded to the report's decimals.
  const auto take = [&](int i, const char* what) {
    int status = check_length(what, values[i], shown[i], s);
    if (status != kFine) return status;
    values[i] = inspect::rounded(values[i], u.decimals);
    const char* why = width_of(values[i] * u.mm, &widths[i]);
    if (why != nullptr) return refuse("%s, \"%s\" %s, %s", what, shown[i].text, u.name, why);
    status = check_drawn(s, what, shown[i], widths[i]);
    return status != kFine ? status : check_effective(s, st, i, what, shown[i], values[i], name);
  };
  bool none = false;
  // A pair refused for its order is asked again whole.
  int status = ask::again([&] {
    int asked = ask::again([&] {
      int read = kFine;
      const bool got = st.known ? number(least_label, st.readings.least, s, &values[0], least_what, &shown[0], &read)
                                : number_or_none(least_label, s, &values[0], least_what, &shown[0], &none, &read);
      if (!got) return read;
      return none ? kFine : take(0, least_what);
    });
    if (asked != kFine || none) return asked;
    asked = ask::again([&] {
      int read = kFine;
      if (!number(most_label, st.known ? st.readings.most : values[0], s, &values[1], most_what, &shown[1], &read)) {
        return read;
      }
      return inspect::rounded(values[1], u.decimals) < values[0] ? kFine : take(1, most_what);
    });
    if (asked != kFine || values[0] <= values[1]) return asked;
    return refuse("the least %s, \"%s\" %s, exceeds the most, \"%s\" %s", name, shown[0].text, u.name,
                  shown[1].text, u.name);
  });
  if (status != kFine) return status;
  if (none) {
    p->from = From::kNone;
    p->limits = {s.width, s.width};
    return kFine;
  }
  const bool standards = st.known && values[0] == st.readings.least && values[1] == st.readings.most;
  // A larger span or measurement over pins is a thicker tooth, a larger one between them a wider space.
  p->from = standards ? From::kStandard : From::kGiven;
  p->limits = standards ? actual_limits(s) : Limits{widths[0], widths[1]};
  p->drawn_limits = {values[0] * u.mm, values[1] * u.mm};
  return kFine;
}

int ask_pin(Plan* p) {
  const Spline& s = p->spline;
  const bool balls = s.designation.standard != Standard::kAnsiB921;
  int status = kFine;
  ask::Shown shown{};
  double pin = 0;
  if (!number(balls ? "Ball diameter, 0 for the usual size" : "Pin diameter, 0 for the usual size", 0, s, &pin,
              balls ? "the ball diameter" : "the pin diameter", &shown, &status)) {
    return status;
  }
  status = check_length(balls ? "the ball diameter" : "the pin diameter", pin, shown, s);
  if (status != kFine) return status;
  // The pins are named, and measured over, as printed.
  p->pin = pin > 0 ? inspect::rounded(pin, s.units.decimals) * s.units.mm : usual_pin(s);
  if (pins_fit(*p, p->pin)) return kFine;
  if (pin > 0) {
    return refuse("%s of \"%s\" %s cannot touch both flanks of this spline within its limits", pins_word(s), shown.text,
                  s.units.name);
  }
  // The usual size does not seat on every spline: a few teeth leave it no room.
  const double usual = p->pin;
  if (!seated_pin(*p, &p->pin)) {
    return refuse("the usual %s, %.*f %s, cannot touch both flanks of this spline within its limits, nor can any "
                  "near it: give a size",
                  pins_word(s), s.units.decimals, usual / s.units.mm, s.units.name);
  }
  p->usual = usual;
  return kFine;
}

// Asks the count of teeth the jaws span, the program's choice its default.
int ask_count(Plan* p) {
  const Spline& s = p->spline;
  const std::int32_t chosen = span_teeth(s);
  ask::Shown shown{};
  const char* label = "Span over how many teeth";
  std::int32_t k = chosen;
  const ask::Reply read = ask::count(label, chosen, &k, &shown);
  if (read == ask::Reply::kEnded) return ask::unanswered(kProgram, label);
  if (read != ask::Reply::kTaken || k < 1 || k >= s.gear.teeth) {
    return refuse("the count of teeth spanned must be a whole number from 1 to %d, not \"%s\"%s",
                  static_cast<int>(s.gear.teeth - 1), shown.text, ask::fault(read));
  }
  if (!(span_contact(s, span_at(s, k, s.width)) < s.major)) {
    return refuse("jaws over %d %s touch above the major diameter: span fewer", static_cast<int>(k), inspect::teeth(k));
  }
  p->k = k;
  return kFine;
}

// The pins or balls as the questions name them: "over 4.000 mm balls"; false when that does not fit.
bool pins_named(const Plan& p, char (&out)[kLabelSize]) {
  const Spline& s = p.spline;
  char size[inspect::kLengthSize];
  if (!inspect::format_length(p.pin, s.units, size)) return false;
  const int n = std::snprintf(out, sizeof out, "%s %s %s %s", s.gear.internal ? "between" : "over", size, s.units.name,
                              pins_word(s));
  return n > 0 && n < kLabelSize;
}

int ask_span_limits(Plan* p) {
  int status = ask::again([&] { return ask_count(p); });
  if (status != kFine) return status;
  const Spline& s = p->spline;
  const gear::Angles a = gear::angles_of(s.gear);
  char label[kLabelSize];
  const int n = std::snprintf(label, sizeof label, "Span over %d %s", static_cast<int>(p->k), inspect::teeth(p->k));
  if (n < 0 || n >= kLabelSize) return refuse("%s", "the question of the limits does not fit");
  const auto width_of = [&](double w, double* width) -> const char* {
    *width = span_width(s, a, p->k, w);
    return span_contact(s, w) < s.major ? nullptr : "puts the jaws above the major diameter";
  };
  const auto reading_at = [&](double width, double* w) {
    *w = span_at(s, p->k, width);
    return span_contact(s, *w) < s.major;
  };
  return ask_drawn(p, label, "span", width_of, reading_at);
}

int ask_pin_limits(Plan* p) {
  // The pins are chosen first, to fit the nominal width, and the limits read over them.
  p->limits = {p->spline.width, p->spline.width};
  int status = ask::again([&] { return ask_pin(p); });
  if (status != kFine) return status;
  const Spline& s = p->spline;
  const gear::Angles a = gear::angles_of(s.gear);
  char label[kLabelSize];
  char what[kLabelSize];
  const int n = std::snprintf(what, sizeof what, "measurement %s %s", s.gear.internal ? "between" : "over", pins_word(s));
  if (!pins_named(*p, label) || n < 0 || n >= kLabelSize) return refuse("%s", "the question of the limits does not fit");
  label[0] = static_cast<char>(label[0] - 'a' + 'A');
  const auto width_of = [&](double size, double* width) -> const char* {
    gear::Pins pins{};
    const bool measures = pins_width(s, a, p->pin, size, width) && gear::pins_measuring(s.gear, a, p->pin, size, &pins);
    if (measures && on_spline(s, p->pin, pins).fits) return nullptr;
    return s.designation.standard == Standard::kAnsiB921 ? "is what no pins of this size touching both flanks measure"
                                                         : "is what no balls of this size touching both flanks measure";
  };
  const auto reading_at = [&](double width, double* size) {
    const PinsAt at = pins_at(s, p->pin, width);
    *size = at.size;
    return at.fits;
  };
  return ask_drawn(p, label, what, width_of, reading_at);
}

// Asks the limits in the form the drawing gives them, and the pins where
// the limits did not settle them.
int ask_limits(Plan* p) {
  Form form = Form::kWidth;
  // Limits of a class that cannot be made ask the form again: the drawing's own may be typed.
  int status = ask::again([&] {
    const int asked = ask_form(p->spline, &form);
    return asked == kFine && form == Form::kStandard ? take_standard(p) : asked;
  });
  if (status != kFine) return status;
  if (form == Form::kWidth) status = ask_width(p);
  if (form == Form::kSpan) status = ask_span_limits(p), p->drawn = Drawn::kSpan;
  if (form == Form::kPins) status = ask_pin_limits(p), p->drawn = Drawn::kPins;
  if (status == kFine && form != Form::kPins) status = ask::again([&] { return ask_pin(p); });
  return status;
}

int ask_readings(Plan* p, inspect::Typed* typed) {
  const Spline& s = p->spline;
  int status = kFine;
  char label[kLabelSize];
  ask::Shown shown{};
  if (!s.gear.internal) {
    if (p->k == 0) status = ask::again([&] { return ask_count(p); });
    if (status != kFine) return status;
    const int n = std::snprintf(label, sizeof label, "Measured span over %d %s, 0 if not measured",
                                static_cast<int>(p->k), inspect::teeth(p->k));
    if (n < 0 || n >= kLabelSize) return refuse("%s", "the span question does not fit");
    double span = 0;
    status = ask::again([&] {
      if (!number(label, 0, s, &span, "the measured span", &shown, &status)) return status;
      return check_length("the measured span", span, shown, s);
    });
    if (status != kFine) return status;
    p->span_reading = inspect::as_read(span, shown, s.units) * s.units.mm;
    typed->span = shown;
  }
  const char* where = s.gear.internal ? "between" : "over";
  // The question names the pins or balls it is over: "Measured over 4.000 mm balls".
  char named[kLabelSize];
  if (!pins_named(*p, named)) return refuse("%s", "the question over pins does not fit");
  const int n = std::snprintf(label, sizeof label, "Measured %s, 0 if not measured", named);
  if (n < 0 || n >= kLabelSize) return refuse("%s", "the question over pins does not fit");
  char what[kLabelSize];
  const int m = std::snprintf(what, sizeof what, "the measurement %s %s", where, pins_word(s));
  if (m < 0 || m >= kLabelSize) return refuse("%s", "the question over pins does not fit");
  double reading = 0;
  status = ask::again([&] {
    if (!number(label, 0, s, &reading, what, &shown, &status)) return status;
    return check_length(what, reading, shown, s);
  });
  if (status != kFine) return status;
  p->pin_reading = inspect::as_read(reading, shown, s.units) * s.units.mm;
  typed->pins = shown;
  return kFine;
}

int ask_all(Plan* p, inspect::Typed* typed) {
  int status = ask::again([&] { return ask_designation(&p->spline); });
  if (status == kFine) status = ask::again([&] { return ask_engagement(&p->spline); });
  if (status == kFine) status = ask_limits(p);
  if (status == kFine) status = ask_readings(p, typed);
  // The readings at the limits, over the count spanned, worked out once for the report and a lot.
  if (status == kFine) settle(p);
  return status;
}

}  // namespace

int arguments(int argc, char** argv, const char** record, const char** drawing) {
  ask::Option options[] = {{"--csv", nullptr}, {"--svg", nullptr}};
  const int status = ask::command_line(argc, argv, {kProgram, kUsage}, options, 2);
  if (record != nullptr) *record = options[0].value;
  if (drawing != nullptr) *drawing = options[1].value;
  return status;
}

int run(const char* record, const char* drawing) {
  inspect::Drawing measurement{-1, kProgram, {}, false, false, 0};
  inspect::Drawing chart = measurement;
  if (drawing != nullptr && inspect::open_drawings(kProgram, drawing, &measurement, &chart) != kFine) return kRefused;
  inspect::Record r = inspect::kNoRecord;
  // The record's figure is the tooth thickness of a shaft, the space width of a hub: their width.
  if (record != nullptr && inspect::open_record(kProgram, record, "width", &r) != kFine) {
    (void)inspect::close_drawing(&measurement);
    (void)inspect::close_drawing(&chart);
    return kRefused;
  }
  if (inspect::keep_apart(&measurement, &chart, r.fd) != kFine) return kRefused;
  std::puts("INSPECTION FIGURES OF A SPLINE\n");
  Plan p{};
  inspect::Typed typed{};
  const int status = ask_all(&p, &typed);
  if (status != kFine) {
    (void)inspect::close_drawing(&measurement);
    (void)inspect::close_drawing(&chart);
    return status;
  }
  report(p);
  draw(p, &measurement);
  int recorded = lot(p, typed, &r, &chart);
  // Both drawings are closed, and either that could not be written said so.
  const int drawn = inspect::close_drawing(&measurement);
  if (inspect::close_drawing(&chart) != 0 || drawn != 0) recorded = kOutputLost;
  const int written = ask::finish(kProgram);
  return written != kFine ? written : recorded;
}

}  // namespace spline
