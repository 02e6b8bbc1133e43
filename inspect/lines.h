// The report lines that gearcheck and splinecheck both write: lengths in the
// units of the report, the span over k teeth, the dimension over or between
// pins or balls, their limits, where the gauge touches the flanks, and the
// verdict on a reading, judged apart from its writing. Lengths are passed in
// millimetres.
#ifndef INSPECT_LINES_H
#define INSPECT_LINES_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "ask/ask.h"

namespace inspect {

// The units of the replies and of the report.
struct Units {
  bool inch;
  const char* name;  // "in" or "mm"
  double mm;         // millimetres in one unit
  int decimals;      // of every length written
};
constexpr Units kInch{true, "in", 25.4, 4};
constexpr Units kMetric{false, "mm", 1, 3};

// Text put together piece by piece in out, room bytes with its zero byte:
// the lines a lot writes for every part, which formatting through snprintf
// would make cost more than judging the part.
struct Text {
  char* out;
  std::size_t size;  // so far, the zero byte after it
  bool fits;         // false once a piece had no room, and nothing is added after
  std::size_t room;
};

// Adds the pieces to t, as many as fit.
void append(Text* t, std::initializer_list<const char*> pieces);

// Adds n in decimal digits to t.
void append_count(Text* t, std::int32_t n);

// Adds v to t as format, one printf conversion of a double, writes it;
// where it comes to more than a line of a drawing holds, t no longer fits.
void append_number(Text* t, const char* format, double v);

// Returns v rounded to decimals, never -0.
double rounded(double v, int decimals);

// The questions of a pair of limits and their names in refusals, least [0]
// then most [1]: "<label>, least" and "the least <name>".
constexpr int kPairTextSize = 96;
struct PairTexts {
  char label[2][kPairTextSize];
  char what[2][kPairTextSize];
};

// Sets *out to the texts of the pair label and name; false when one does not fit.
bool pair_texts(const char* label, const char* name, PairTexts* out);

// Returns mm in the units u rounded to their decimals, as the report shows it.
double shown(double mm, const Units& u);

// Returns v, a reading in the units u replied as shown: converted from the
// other unit, it is rounded to the decimals of u, as its limits are, for
// digits the conversion made up are none the inspector read.
double as_read(double v, const ask::Shown& shown, const Units& u);

// Room for a length as written: fixed, at most 7 digits before the point
// and 4 after, or in exponent form.
constexpr int kLengthSize = 24;

// Sets out to mm in the units u as length writes it; false if it does not fit.
bool format_length(double mm, const Units& u, char (&out)[kLengthSize]);

// Writes mm in the units u, without them: fixed to u's decimals, or in
// exponent form when no part is that long.
void length(double mm, const Units& u);

// Writes "<label> = <length> <units>" and ends the line.
void line(const char* label, double mm, const Units& u);

// Writes "<a> to <b> <units>", the smaller first, and ends the line.
void range(double a, double b, const Units& u);

// Returns "tooth" for a count of 1, "teeth" for any other.
const char* teeth(std::int32_t k);

// Writes "Span over <k> teeth = <w> <units>" and ends the line.
void span(std::int32_t k, double w, const Units& u);

// Writes "Span over <k> teeth, <what> = <a> to <b> <units>" and ends the line.
void span_range(std::int32_t k, const char* what, double a, double b, const Units& u);

// Writes "<Over|Between> <pin> <units> <word> = <size> <units>" and ends
// the line; word is "pins" or "balls".
void pins(bool between, double pin, const char* word, double size, const Units& u);

// As pins, with ", <what> = <a> to <b> <units>" after the word.
void pins_range(bool between, double pin, const char* word, const char* what, double a, double b, const Units& u);

// Where a gauge touches: the diameter d, and second (shown only when given,
// followed by second_name) for the other end of the limits.
struct Contact {
  double d;
  double second;            // mm; ignored when second_name is null
  const char* second_name;  // e.g. "thinned"
  bool on;                  // whether every contact lies on the working flanks
  double low;               // the working flanks, from this diameter
  double high;              // to this one
};

// Writes "<who> touch the flanks at a diameter of ..." when c.on, otherwise
// "<who> touch at a diameter of ..., off the working flanks, which run from
// <low> to <high> <units>", and ends the line.
void contact(const char* who, const Contact& c, const Units& u);

// How a reading stands to the limits, as the report words it: thinner
// leaves less metal than the limits allow (for spaces, wider), thicker more;
// unjudged where there are no limits to judge it by.
enum class Verdict { kWithin, kThinner, kThicker, kNotAReading, kUnjudged };

struct Judged {
  double figure;   // the thinning or width the reading shows, in the units, not rounded
  Verdict verdict;
  double beyond;   // the reading less the printed limit it lies past, in the units: under 0 below the least; 0 within
  double limit = 0;  // that limit, in the units
};

// The limits of a figure or of a reading, mm: the tooth thinning for
// backlash, a width, a span or a dimension over pins.
struct Limits {
  double least;
  double most;
};

// Adds to t the reading a record's gear cell goes on with and its limits:
// over (between) pins of diameter pin, named word, unless word is nullptr,
// when method names it; then " <least> to <most> <units>", or ", no limits"
// where limits is nullptr.
void append_reading(Text* t, const char* method, const char* word, bool between, double pin, const Limits* limits,
                    const Units& u);

// Judges a reading of mm, whose part shows figure (mm), against the limits
// of that reading as the report prints them (nullptr: none): equal to a
// printed limit is within, any amount beyond it outside. rising_thins when a
// larger reading leaves less metal (between the pins of an internal gear).
Judged judge_reading(double reading, double figure, const Limits* printed, bool rising_thins, const Units& u);

// The verdict of a reading that no part of the design could give.
constexpr Judged kNotAReading{0, Verdict::kNotAReading, 0, 0};

// How a program words its verdicts and names the figure a reading shows.
struct Terms {
  const char* of;     // "gear": a reading none could give is "not a reading of this gear"
  const char* figure; // "thinning", "tooth thickness", "space width"
  bool internal;      // of spaces: wider and narrower for thinner and thicker
  bool thinning;      // the figure is the thinning, said first: "teeth thinned by X mm, ..."
  bool rising_thins;  // a larger figure leaves less metal (a thinning, a space width)
};

// "spaces narrowed by 1.000e+07 mm, narrower than the limits allow: 1.000e+07 mm under 1.000e+07 mm" with room
constexpr int kWordsSize = 128;

// Sets out to the words of the verdict j: gearcheck's "teeth thinned by X mm"
// when t.thinning, otherwise "<figure> X mm"; then ", within the limits", or
// ", thinner than the limits allow: Y mm under L mm" (the reading past the
// printed limit L), or nothing where there are no limits; "not a reading of
// this <of>". Returns false when they do not fit.
bool verdict_words(const Judged& j, const Terms& t, const Units& u, char (&out)[kWordsSize]);

// The printed limits of a reading as the verdicts quote them, written once
// for a lot that quotes them part after part.
struct LimitTexts {
  char least[kLengthSize];
  char most[kLengthSize];
};

// Sets *out to the limits as length writes them; false if they do not fit.
bool limit_texts(const Limits& printed, const Units& u, LimitTexts* out);

// As verdict_words, quoting the limit from texts, those of j's limits.
bool verdict_words(const Judged& j, const Terms& t, const Units& u, const LimitTexts& texts, char (&out)[kWordsSize]);

// Sets out to v, in the units u, to their decimals, or to as many more (up
// to three) as it takes to write it as it is, and in exponent form when
// that still shows 0; false if it does not fit.
bool format_beyond(double v, const Units& u, char (&out)[kLengthSize]);

// Returns how a part judged v stands to the limits in t's words: "thinner"
// or "thicker", of spaces "wider" or "narrower"; "" for any other verdict.
const char* comparison(Verdict v, const Terms& t);

// Writes the verdict line "<lead> <method>: <words>" and ends it.
void verdict_line(const char* lead, const char* method, const char* words);

// Writes the verdict line of j, its words as verdict_words gives them.
void verdict(const char* lead, const char* method, const Judged& j, const Terms& t, const Units& u);

}  // namespace inspect

#endif  // INSPECT_LINES_H
