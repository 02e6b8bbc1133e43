// What an inspector measures on a spline, span over k teeth and over or
// between pins or balls, at its nominal width and at the limits of its actual
// tooth thickness or space width, and the verdict on one reading. Lengths in mm.
#ifndef SPLINE_PLAN_H
#define SPLINE_PLAN_H

#include <cstdint>

#include "gear/pins.h"
#include "inspect/lines.h"
#include "spline/standards.h"

namespace spline {

// Where the limits of the actual width come from.
enum class From {
  kGiven,     // typed by the user, from the drawing
  kStandard,  // the standard's, for the class of the designation
  kNone       // none: a reading is judged against the nominal width, which both limits hold
};

// The reading whose limits the drawing gives, the width's limits worked out from them.
enum class Drawn {
  kWidth,  // the actual tooth thickness (shaft) or space width (hub), or the standard's limits
  kSpan,   // the span over p.k teeth
  kPins    // over or between p's pins or balls
};

// The readings at the limits of the actual width, which a verdict measures a
// reading from: worked out once for a lot of parts.
struct Readings {
  bool known;
  std::int32_t k;  // the teeth span_teeth gives a shaft
  Limits span;     // over them, at the least and the most width
  Limits pins;     // over or between the plan's pins, likewise
  Limits pins_contact;  // the diameters the pins touch the flanks on, likewise
};

// Everything asked, checked and in millimetres.
struct Plan {
  Spline spline;
  Limits limits;        // of the actual tooth thickness (shaft) or space width (hub)
  double pin;           // diameter of the pins or balls
  double span_reading;  // 0 when not measured
  double pin_reading;   // 0 when not measured
  From from = From::kGiven;
  double usual = 0;     // the usual pin when it could not seat and pin was chosen instead; 0 otherwise
  Readings readings{};  // worked out by settle, or on demand while not known
  std::int32_t k = 0;   // teeth spanned, as asked; 0 for a hub, or before it is asked
  Drawn drawn = Drawn::kWidth;
  Limits drawn_limits{};  // of the span or pins as the drawing gives them, when drawn is not kWidth
};

// Returns p's readings at its limits, once its limits and pins are set: the
// span over p.k teeth, or over span_teeth's count while it is 0.
Readings readings_at_limits(const Plan& p);

// Sets p's readings to readings_at_limits.
void settle(Plan* p);

// The widths, least to most, of a tooth (shaft) or space (hub) that fits the
// pitch and leaves the tooth some width where it ends.
struct Widths {
  double least;
  double most;
  gear::Angles angles;  // of the spline's gear, which judging a reading needs each time
};
Widths possible_widths(const Spline& s);

// Whether a tooth (shaft) or space (hub) of width lies within possible_widths.
bool possible(const Spline& s, double width);

// Returns "balls" for the metric standards, "pins" for ANSI B92.1.
const char* pins_word(const Spline& s);

// Returns the usual pin or ball, rounded to the decimals of the report:
// ANSI B92.1's 1.92 / P over a shaft and 1.728 / P between a hub's teeth
// at 30 and 37.5 degrees; otherwise 2 modules over a shaft and 1.75 between
// a hub's teeth, the sizes of the published DIN 5480 examples.
double usual_pin(const Spline& s);

// Whether pins of diameter pin touch both flanks, on the involute, at the
// nominal width and at both limits of p.
bool pins_fit(const Plan& p, double pin);

// Stores into *pin the diameter, rounded to the decimals of the report,
// nearest the usual one of pins that fit p; false when none does.
bool seated_pin(const Plan& p, double* pin);

// Returns the count of teeth, 2 to z - 1, over which caliper jaws touch a
// shaft nearest the middle of the depth its mate's flanks reach.
std::int32_t span_teeth(const Spline& s);

// Returns the span over k teeth of a shaft of tooth thickness width.
double span_at(const Spline& s, std::int32_t k, double width);

// Returns the diameter on which caliper jaws a span w apart touch the flanks.
double span_contact(const Spline& s, double w);

// Returns the tooth thickness a span w over k teeth of s shows, with a the
// angles of s's gear, whether or not such a tooth can be.
double span_width(const Spline& s, const gear::Angles& a, std::int32_t k, double w);

// Stores into *width the tooth thickness (shaft) or space width (hub) that a
// measurement size over or between pins of diameter pin shows; false when no
// such pins touching both flanks measure it.
bool pins_width(const Spline& s, const gear::Angles& a, double pin, double size, double* width);

// The measurement over or between pins at one width.
struct PinsAt {
  bool fits;               // the pins touch both flanks on the involute
  double size;             // over (shaft) or between (hub) them
  double contact;          // diameter on which they touch the flanks
  double centre_diameter;  // of the circle through their centres
};

// Returns the measurement over or between pins of diameter pin at width.
PinsAt pins_at(const Spline& s, double pin, double width);

// Returns the measurement of pins p of diameter pin that touch both flanks
// of s's gear, fitting only where they touch them within the spline's depth.
PinsAt on_spline(const Spline& s, double pin, const gear::Pins& p);

// Whether a contact on the circle of diameter d lies within the depth the
// mating part's flanks reach.
bool on_flanks(const Spline& s, double d);

// How a reading stands to the limits, as the report words it.
enum class Verdict {
  kWithin,
  kUnder,      // thinner (shaft) or narrower (hub) than the least
  kOver,       // thicker or wider than the most
  kImpossible  // no spline of this designation could give it
};

struct Judged {
  Verdict verdict;
  double width;   // the tooth thickness or space width the reading shows
  double beyond;  // past the nearer limit, rounded to the units' decimals; 0 within
};

// Judges a span over k teeth of w against the limits of p.
Judged judge_span(const Plan& p, std::int32_t k, double w);

// Judges a measurement over or between p's pins against its limits.
Judged judge_pins(const Plan& p, double size);

// As judge_span and judge_pins, with possible_widths of p's spline found
// once for a lot of parts.
Judged judge_span(const Plan& p, std::int32_t k, double w, const Widths& widths);
Judged judge_pins(const Plan& p, double size, const Widths& widths);

// Returns how splinecheck words its verdicts on p's spline: the figure is
// the actual tooth thickness, or a hub's space width, against the nominal
// where p has no limits.
inspect::Terms terms(const Plan& p);


}  // namespace spline

#endif  // SPLINE_PLAN_H
