#include "identify/dialogue.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "conval/conval.h"
#include "gear/geometry.h"
#include "identify/judge.h"

namespace gearid {

namespace {

constexpr std::int16_t kMinTeeth = 6;
constexpr std::int16_t kMaxTeeth = 1000;
constexpr std::int16_t kDefaultTeeth = 30;
constexpr double kInchResolution = 0.001;
constexpr double kMetricResolution = 0.02;
constexpr int kTableRows = 5;
constexpr int kLabelSize = 40;  // "Span over 1000 teeth" and its zero byte, with room
// Under the standard span by more than a resolution and at most this, a span
// reads as teeth thinned for backlash: a few thousandths of an inch.
constexpr double kMaxThinning = 0.15;  // mm
constexpr double kMaxShownShift = 100;
// Longer than this, in inches or millimetres, no gear is: written in
// exponent form rather than in hundreds of digits.
constexpr double kMaxFixedLength = 1e7;

// The units of the readings, as asked and as written.
struct Units {
  bool inch;
  const char* name;  // "in" or "mm"
  double mm;         // millimetres in one unit
  int decimals;      // written in the report
};
constexpr Units kInch{true, "in", gear::kMmPerInch, 4};
constexpr Units kMetric{false, "mm", 1, 3};

// Returns kBadReading after saying on standard error what was refused.
template <class... T>
int refuse(const char* format, T... values) {
  (void)std::fflush(stdout);
  (void)std::fputs("gearid: ", stderr);
  (void)std::fprintf(stderr, format, values...);
  (void)std::fputc('\n', stderr);
  return kBadReading;
}

// Returns kFine, or kOutputLost after saying on standard error that output was lost.
int finish() {
  const bool flushed = std::fflush(stdout) == 0;
  const int err = errno;
  if (flushed && !std::ferror(stdout)) return kFine;
  if (flushed) {
    (void)std::fputs("gearid: cannot write standard output\n", stderr);
  } else {
    (void)std::fprintf(stderr, "gearid: cannot write standard output: %s\n", std::strerror(err));
  }
  return kOutputLost;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the reply, blanks around it aside, is word in any case.
bool is_word(const char* reply, const char* word) {
  while (*reply == ' ' || *reply == '\t') ++reply;
  std::size_t n = std::strlen(word);
  for (std::size_t i = 0; i < n; ++i) {
    if (lower(reply[i]) != word[i]) return false;
  }
  for (reply += n; *reply == ' ' || *reply == '\t'; ++reply) {
  }
  return *reply == '\0';
}

// Copies a reply for an error message, every character that is not plain
// printable text shown as '?', so that no reply can drive the terminal.
void printable(char (&out)[conval::kTextSize], const char* reply) {
  std::size_t i = 0;
  for (; i + 1 < sizeof out && reply[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(reply[i]);
    out[i] = c >= 0x20 && c < 0x7f ? reply[i] : '?';
  }
  out[i] = '\0';
}

// A reading must be a finite length, in millimetres as well.
bool is_reading(double v, const Units& u) { return std::isfinite(v * u.mm) && v >= 0; }

// Everything asked, in the units of the readings.
struct Asked {
  Units units;
  Readings readings;  // in the units of the readings until converted
};

// Asks a length that may be 0 for "not measured"; false once it is refused.
bool ask_reading(const char* label, double* value, const Units& units) {
  *value = 0;
  conval::vin(label, value, "lf", 0, units.name);
  return is_reading(*value, units);
}

// The question for a span over k teeth; k is at most kMaxTeeth, so it fits.
void span_label(char (&label)[kLabelSize], int k) {
  const int n = std::snprintf(label, sizeof label, "Span over %d teeth", k);
  if (n < 0 || n >= kLabelSize) std::memcpy(label, "Span", sizeof "Span");
}

// Asks every question in turn; returns kFine, or kBadReading at the first
// reply refused.
int ask(Asked* a) {
  std::int16_t teeth = kDefaultTeeth;
  conval::vin("Number of teeth on gear", &teeth, "i", kDefaultTeeth, "");
  if (teeth < kMinTeeth || teeth > kMaxTeeth) {
    return refuse("the number of teeth must be %d to %d, not %d", static_cast<int>(kMinTeeth),
                  static_cast<int>(kMaxTeeth), static_cast<int>(teeth));
  }
  char units[conval::kTextSize] = "in";
  conval::vin("Units of the readings, in or mm", units, "s", 0, "");
  if (!is_word(units, "in") && !is_word(units, "mm")) {
    char shown[conval::kTextSize];
    printable(shown, units);
    return refuse("the units must be in or mm, not \"%s\"", shown);
  }
  a->units = is_word(units, "in") ? kInch : kMetric;
  Readings& r = a->readings;
  r.teeth = teeth;
  if (!ask_reading("Outside diameter, 0 if not measured", &r.outside_diameter, a->units)) {
    return refuse("%s", "the outside diameter must be a number of 0 or more (0 if not measured)");
  }
  const auto first = static_cast<std::int16_t>(gear::default_span_teeth(teeth));
  std::int16_t k = first;
  conval::vin("Teeth spanned by the first reading", &k, "i", first, "");
  if (k < 1 || k >= teeth) {
    return refuse("the teeth spanned must be 1 to %d for a gear of %d teeth, not %d", teeth - 1,
                  static_cast<int>(teeth), static_cast<int>(k));
  }
  r.k = k;
  char label[kLabelSize];
  span_label(label, k);
  if (!ask_reading(label, &r.span_k, a->units)) {
    return refuse("the span over %d teeth must be a number of 0 or more (0 if not measured)",
                  static_cast<int>(k));
  }
  span_label(label, k + 1);
  if (!ask_reading(label, &r.span_k1, a->units)) {
    return refuse("the span over %d teeth must be a number of 0 or more (0 if not measured)", k + 1);
  }
  if (has_base_pitch(r) && r.span_k1 <= r.span_k) {
    return refuse("the span over %d teeth must be larger than the span over %d teeth", k + 1,
                  static_cast<int>(k));
  }
  const double dflt = a->units.inch ? kInchResolution : kMetricResolution;
  r.resolution = dflt;
  conval::vin("Caliper resolution", &r.resolution, "lf", dflt, a->units.name);
  if (!(is_reading(r.resolution, a->units) && r.resolution > 0)) {
    return refuse("%s", "the caliper resolution must be a number greater than 0");
  }
  return kFine;
}

Readings in_mm(const Readings& r, const Units& u) {
  return {r.teeth, r.k, r.outside_diameter * u.mm, r.span_k * u.mm, r.span_k1 * u.mm, r.resolution * u.mm};
}

// Writes a candidate's name as the verdict lines give it.
void name(const Candidate& c, bool whole) {
  if (c.inch) {
    conval::vpr("", &c.pitch, "lf");
    (void)std::fputs(" diametral pitch, ", stdout);
  } else {
    (void)std::fputs("module ", stdout);
    conval::vpr("", &c.pitch, "lf");
    (void)std::fputs(", ", stdout);
  }
  conval::vpr("", &c.angle, "lf");
  (void)std::fputs(whole ? " deg pressure angle" : " deg", stdout);
}

// A shift shown with two decimals, never as -0.00.
double shown_shift(double x) {
  const double shown = std::round(x * 100) / 100;
  return shown == 0 ? 0 : shown;
}

// Writes a length in the units of the readings, right-aligned in width;
// one too long for fixed decimals in exponent form instead.
void length(double mm, const Units& u, int width, bool sign = false) {
  const double v = mm / u.mm;
  if (std::fabs(v) < kMaxFixedLength) {
    std::printf(sign ? "%+*.*f" : "%*.*f", width, u.decimals, v);
  } else {
    std::printf(sign ? "%+*.3e" : "%*.3e", width, v);
  }
}

// One row of the table: predicted, and off by when the reading was taken.
void column(double predicted, double measured, bool taken, const Units& u) {
  (void)std::fputs("  ", stdout);
  length(predicted, u, 11);
  if (taken) {
    (void)std::fputs("  ", stdout);
    length(predicted - measured, u, 9, true);
  } else {
    std::printf("  %9s", "-");
  }
}

void table(const Readings& r, const Judgement* j, int rows, const Units& u) {
  std::printf("  %11s  %9s  %11s  %9s  %6s  %4s  %s\n", "Base pitch", "Off by", "Outside dia", "Off by", "Shift",
              "Fits", "Candidate");
  for (int i = 0; i < rows; ++i) {
    column(j[i].base_pitch, r.span_k1 - r.span_k, has_base_pitch(r), u);
    column(j[i].outside_diameter, r.outside_diameter, r.outside_diameter > 0, u);
    // A shift this far from any gear's says only that the candidate is wrong.
    if (std::fabs(j[i].shift) < kMaxShownShift) {
      std::printf("  %+6.2f", shown_shift(j[i].shift));
    } else {
      std::printf("  %6s", "-");
    }
    std::printf("  %4s  ", j[i].fits ? "yes" : "no");
    name(*j[i].candidate, false);
    std::putchar('\n');
  }
}

// What to measure next, when the readings leave more than one gear or no
// base pitch.
void next_step(const Readings& r, bool unique) {
  const bool od = r.outside_diameter > 0;
  std::int32_t k = 0;
  double w = 0;
  if (!first_span(r, &k, &w)) {
    std::printf("The outside diameter alone cannot tell a pitch from a profile shift: "
                "measure the spans over %d and %d teeth.\n", static_cast<int>(r.k), static_cast<int>(r.k + 1));
  } else if (!has_base_pitch(r)) {
    std::printf("One span cannot separate a profile shift from another pressure angle: "
                "measure the span over %d teeth as well%s.\n", static_cast<int>(k == r.k ? r.k + 1 : r.k),
                od ? "" : ", and the outside diameter");
  } else if (!unique) {
    std::puts(od ? "A finer caliper would settle it: these differ by less than the readings can tell."
                 : "Measure the outside diameter to settle it.");
  }
}

// Says when the best match's span lies a few thousandths under what its
// outside diameter, or a standard gear, would give.
void thinning(const Readings& r, const Judgement& best, const Units& u) {
  std::int32_t k = 0;
  double w = 0;
  if (!first_span(r, &k, &w)) return;
  const bool od = r.outside_diameter > 0;
  gear::Gear g{module_of(*best.candidate), best.candidate->angle, r.teeth, 0};
  if (od) g.shift = gear::shift_from_outside_diameter(g, r.outside_diameter);
  const double under = gear::span(g, k) - w;
  if (under <= r.resolution || under > kMaxThinning) return;
  std::printf("The span over %d teeth lies ", static_cast<int>(k));
  length(under, u, 0);
  std::printf(" %s under %s: the teeth are thinned for backlash.\n", u.name,
              od ? "what the outside diameter implies" : "a standard gear's");
}

// Says when a span's jaws cannot have touched the best match on its flanks,
// and the count to measure over instead.
void jaws(const Readings& r, const Judgement& best, const Units& u) {
  const double x = std::fmin(std::fmax(best.shift, gear::kMinShift), gear::kMaxShift);
  const gear::Gear g{module_of(*best.candidate), best.candidate->angle, r.teeth, x};
  const double od = r.outside_diameter > 0 ? r.outside_diameter : gear::outside_diameter(g);
  const std::int32_t ks[2] = {r.k, r.k + 1};
  const double ws[2] = {r.span_k, r.span_k1};
  for (int i = 0; i < 2; ++i) {
    if (ws[i] <= 0 || gear::on_flanks(g, ws[i], od)) continue;
    // One reading off the flanks is enough to say where to measure instead.
    const double d = gear::contact_diameter(g, ws[i]);
    const bool tip = d >= od;
    std::printf("The jaws over %d teeth touch at a diameter of ", static_cast<int>(ks[i]));
    length(d, u, 0);
    std::printf(" %s, %s (", u.name, tip ? "beyond the tip" : "under the root of the flanks");
    length(tip ? od : std::fmax(gear::root_diameter(g), gear::base_diameter(g)), u, 0);
    const std::int32_t instead = gear::mid_flank_span(g);
    std::printf(" %s): that reading is not a span over the flanks. Measure over %d and %d teeth instead.\n",
                u.name, static_cast<int>(instead), static_cast<int>(instead + 1));
    return;
  }
}

void verdict(const Readings& r, const Judgement* j, int fitting, const Units& u) {
  if (fitting == 0) {
    std::puts("No standard gear fits these readings");
    (void)std::fputs("Nearest: ", stdout);
    name(*j[0].candidate, true);
    (void)std::fputs(", which misses by ", stdout);
    length(j[0].miss, u, 0);
    std::printf(" %s\n", u.name);
    jaws(r, j[0], u);
    return;
  }
  (void)std::fputs("Best match: ", stdout);
  name(*j[0].candidate, true);
  std::putchar('\n');
  for (int i = 1; i < fitting; ++i) {
    (void)std::fputs("Also fits: ", stdout);
    name(*j[i].candidate, true);
    std::putchar('\n');
  }
  next_step(r, fitting == 1);
  if (has_span(r)) {
    std::printf("Profile shift coefficient = %+.2f\n", shown_shift(j[0].shift));
    thinning(r, j[0], u);
  }
  jaws(r, j[0], u);
}

void report(const Readings& r, const Units& u) {
  std::putchar('\n');
  if (r.outside_diameter <= 0 && !has_span(r)) {
    std::printf("Nothing was measured: measure the outside diameter and the spans over %d and %d teeth.\n",
                static_cast<int>(r.k), static_cast<int>(r.k + 1));
    return;
  }
  if (has_base_pitch(r)) {
    (void)std::fputs("Measured base pitch = ", stdout);
    length(r.span_k1 - r.span_k, u, 0);
    std::printf(" %s\n", u.name);
  } else {
    std::printf("Base pitch not measured: it takes the spans over both %d and %d teeth.\n",
                static_cast<int>(r.k), static_cast<int>(r.k + 1));
  }
  std::putchar('\n');
  Judgement judged[kCandidateCount];
  const int fitting = judge(r, standard_candidates(), kCandidateCount, judged);
  table(r, judged, kTableRows, u);
  std::putchar('\n');
  verdict(r, judged, fitting, u);
}

}  // namespace

int run() {
  std::puts("IDENTIFY A SPUR GEAR FROM CALIPER READINGS\n");
  Asked asked{kInch, {}};
  const int status = ask(&asked);
  if (status != kFine) return status;
  report(in_mm(asked.readings, asked.units), asked.units);
  return finish();
}

}  // namespace gearid
