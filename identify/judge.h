// Which standard spur gears a set of caliper readings fits, and how well.
#ifndef IDENTIFY_JUDGE_H
#define IDENTIFY_JUDGE_H

#include <cstdint>

#include "gear/geometry.h"

namespace gearid {

// A standard cutter: a diametral pitch (inch) or a module (mm), at an angle.
struct Candidate {
  bool inch;
  double pitch;  // teeth per inch when inch, else the module in mm
  double angle;  // degrees
};

// Returns the module of c in mm.
double module_of(const Candidate& c);

constexpr int kDiametralPitchCount = 30;
constexpr int kModuleCount = 36;
constexpr int kAngleCount = 3;
constexpr int kCandidateCount = (kDiametralPitchCount + kModuleCount) * kAngleCount;

// Returns the kCandidateCount standard candidates: every diametral pitch at
// 14.5, 20 and 25 degrees, then every module the same way.
const Candidate* standard_candidates();

// What was measured, in mm; a reading of 0 was not taken.
struct Readings {
  std::int32_t teeth;
  std::int32_t k;           // teeth spanned by the first span
  double outside_diameter;
  double span_k;            // over k teeth
  double span_k1;           // over k + 1 teeth
  double resolution;        // of the caliper, > 0
};

// One candidate held against the readings.
struct Judgement {
  const Candidate* candidate;
  bool fits;          // nothing it predicts lies beyond the readings' uncertainty
  double miss;        // mm by which its worst prediction lies beyond that; 0 when it fits
  double base_pitch;  // predicted, mm
  double outside_diameter;  // predicted with the estimated shift, mm
  double shift;       // estimated from a span, else from the outside diameter, else 0
  double score;       // lower is likelier, among candidates that fit
};

// Whether the readings hold a span, over k or over k + 1 teeth.
bool has_span(const Readings& r);

// Whether the readings hold both spans, and so the base pitch.
bool has_base_pitch(const Readings& r);

// Judges each of count candidates against r into out, best first: those that
// fit before those that do not, each group by score, or by miss. Returns how
// many fit.
int judge(const Readings& r, const Candidate* candidates, int count, Judgement* out);

// The span that the readings hold for judging a shift: over k teeth, or over
// k + 1 when only that one was measured. False when neither was.
bool first_span(const Readings& r, std::int32_t* k, double* w);

}  // namespace gearid

#endif  // IDENTIFY_JUDGE_H
