#include "identify/judge.h"

#include <algorithm>
#include <cmath>

namespace gearid {

namespace {

constexpr double kDiametralPitches[kDiametralPitchCount] = {
    1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 9, 10,
    11, 12, 14, 16, 18, 20, 24, 32, 40, 48, 64, 72, 80, 96, 120};
constexpr double kModules[kModuleCount] = {
    0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 1.125, 1.25, 1.375, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 3,
    3.5, 4, 4.5, 5, 5.5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 25};
constexpr double kAngles[kAngleCount] = {14.5, 20, 25};

struct Table {
  Candidate entries[kCandidateCount];
  constexpr Table() : entries() {
    int i = 0;
    for (double p : kDiametralPitches) {
      for (double a : kAngles) entries[i++] = {true, p, a};
    }
    for (double m : kModules) {
      for (double a : kAngles) entries[i++] = {false, m, a};
    }
  }
};
constexpr Table kTable;

// Rounding lets a reading stray half a resolution; floating point a hair more.
constexpr double kSlack = 1 + 1e-9;

// How far v lies outside [lo, hi], less the tolerance; 0 within it.
double beyond(double v, double lo, double hi, double tolerance) {
  const double out = v < lo ? lo - v : v > hi ? v - hi : 0;
  return std::max(0.0, out - tolerance * kSlack);
}

Judgement judge_one(const Readings& r, const Candidate& c) {
  const gear::Gear g{module_of(c), c.angle, r.teeth, 0};
  const gear::Gear low{g.module, g.angle, g.teeth, gear::kMinShift};
  const gear::Gear high{g.module, g.angle, g.teeth, gear::kMaxShift};
  Judgement j{&c, false, 0, gear::base_pitch(g), 0, 0, 0};
  const double half = r.resolution / 2;
  double miss = 0;
  double score = 0;
  // Two rounded readings make the base pitch good to one resolution.
  if (has_base_pitch(r)) {
    const double off = j.base_pitch - (r.span_k1 - r.span_k);
    miss = std::max(miss, beyond(off, 0, 0, r.resolution));
    score += (off / r.resolution) * (off / r.resolution);
  }
  const bool od = r.outside_diameter > 0;
  const double od_shift = od ? gear::shift_from_outside_diameter(g, r.outside_diameter) : 0;
  if (od) {
    miss = std::max(miss, beyond(r.outside_diameter, gear::outside_diameter(low),
                                 gear::outside_diameter(high), half));
    j.shift = od_shift;
  }
  std::int32_t k = 0;
  double w = 0;
  if (first_span(r, &k, &w)) {
    // The span grows linearly with the shift: one unshifted span serves all.
    const double w0 = gear::span(g, k);
    const double per = gear::span_per_shift(g);
    miss = std::max(miss, beyond(w, w0 + per * gear::kMinShift, w0 + per * gear::kMaxShift, half));
    j.shift = (w - w0) / per;
    // Thinning for backlash only takes from a span: one thicker than the
    // outside diameter allows is beyond both readings.
    if (od) miss = std::max(miss, std::max(0.0, w - (w0 + per * od_shift) - r.resolution * kSlack));
  }
  const gear::Gear shifted{g.module, g.angle, g.teeth, j.shift};
  j.outside_diameter = gear::outside_diameter(shifted);
  // Among equal fits, the one nearest a standard unshifted gear is likeliest.
  // Ordered by these, a NaN would break the sort: it counts as the worst.
  j.score = score + j.shift * j.shift;
  if (std::isnan(j.score)) j.score = HUGE_VAL;
  j.miss = std::isnan(miss) ? HUGE_VAL : miss;
  j.fits = j.miss == 0;
  return j;
}

bool better(const Judgement& a, const Judgement& b) {
  if (a.fits != b.fits) return a.fits;
  return a.fits ? a.score < b.score : a.miss < b.miss;
}

}  // namespace

double module_of(const Candidate& c) { return c.inch ? gear::module_of_pitch(c.pitch) : c.pitch; }

const Candidate* standard_candidates() { return kTable.entries; }

bool has_span(const Readings& r) { return r.span_k > 0 || r.span_k1 > 0; }

bool has_base_pitch(const Readings& r) { return r.span_k > 0 && r.span_k1 > 0; }

bool first_span(const Readings& r, std::int32_t* k, double* w) {
  if (r.span_k > 0) {
    *k = r.k;
    *w = r.span_k;
  } else if (r.span_k1 > 0) {
    *k = r.k + 1;
    *w = r.span_k1;
  }
  return has_span(r);
}

int judge(const Readings& r, const Candidate* candidates, int count, Judgement* out) {
  int fitting = 0;
  for (int i = 0; i < count; ++i) {
    out[i] = judge_one(r, candidates[i]);
    fitting += out[i].fits ? 1 : 0;
  }
  // Ties go by the order of the candidates. (std::stable_sort would allocate,
  // and so bring in the C++ runtime.)
  std::sort(out, out + count, [](const Judgement& a, const Judgement& b) {
    return better(a, b) || (!better(b, a) && a.candidate < b.candidate);
  });
  return fitting;
}

}  // namespace gearid
