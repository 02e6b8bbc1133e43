// Identification of synthetic gears from readings rounded to the caliper's
// resolution, and the rule that decides whether a candidate fits.
#include <cmath>
#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

#include "gear/geometry.h"
#include "identify/judge.h"

namespace {

using gear::Gear;
using gearid::Candidate;
using gearid::Judgement;
using gearid::Readings;

constexpr double kThou = 0.001 * gear::kMmPerInch;  // mm
constexpr double kHundredthMm = 0.01;

double rounded(double v, double resolution) { return std::round(v / resolution) * resolution; }

enum Taken { kSpansAndOd, kSpans, kOneSpanAndOd, kOdOnly };

// The readings a caliper of the given resolution takes of g, its teeth
// thinned by thinning (mm off each span).
Readings measure(const Gear& g, double thinning, double resolution, Taken taken) {
  Readings r{g.teeth, gear::default_span_teeth(g.teeth), 0, 0, 0, resolution};
  if (taken != kSpans) r.outside_diameter = rounded(gear::outside_diameter(g), resolution);
  if (taken != kOdOnly) r.span_k = rounded(gear::span(g, r.k) - thinning, resolution);
  if (taken == kSpansAndOd || taken == kSpans) r.span_k1 = rounded(gear::span(g, r.k + 1) - thinning, resolution);
  return r;
}

struct Verdict {
  Judgement judged[gearid::kCandidateCount];
  int fitting;
};

Verdict judge_standard(const Readings& r) {
  Verdict v{};
  v.fitting = gearid::judge(r, gearid::standard_candidates(), gearid::kCandidateCount, v.judged);
  return v;
}

bool same(const Candidate& a, const Candidate& b) {
  return a.inch == b.inch && a.pitch == b.pitch && a.angle == b.angle;
}

enum class Expect { kUnique, kBestOfSeveral, kAmongSeveral, kNone };

struct GearCase {
  const char* name;
  Candidate truth;
  std::int32_t teeth;
  double shift;
  double thinning;    // mm
  double resolution;  // mm
  Taken taken;
  Expect expect;
};

void PrintTo(const GearCase& c, std::ostream* os) { *os << c.name; }

class Identification : public testing::TestWithParam<GearCase> {};

TEST_P(Identification, NamesTheGearAsSurelyAsTheReadingsAllow) {
  const GearCase& c = GetParam();
  const Gear g{gearid::module_of(c.truth), c.truth.angle, c.teeth, c.shift};
  const Verdict v = judge_standard(measure(g, c.thinning, c.resolution, c.taken));
  int truth = -1;
  for (int i = 0; i < gearid::kCandidateCount; ++i) {
    if (same(*v.judged[i].candidate, c.truth)) truth = i;
  }
  ASSERT_EQ(truth >= 0, c.expect != Expect::kNone) << "the truth is a standard gear";
  switch (c.expect) {
    case Expect::kUnique:
      EXPECT_EQ(v.fitting, 1);
      EXPECT_EQ(truth, 0);
      break;
    case Expect::kBestOfSeveral:
      EXPECT_GT(v.fitting, 1);
      EXPECT_EQ(truth, 0);
      break;
    case Expect::kAmongSeveral:
      EXPECT_GT(v.fitting, 1);
      EXPECT_LT(truth, v.fitting);
      break;
    case Expect::kNone:
      EXPECT_EQ(v.fitting, 0);
      break;
  }
  if (c.expect != Expect::kNone && c.taken != kOdOnly && truth == 0) {
    // The shift read off a span is the gear's own, less what thinning took.
    const double thinned = c.thinning / (2 * g.module * std::sin(gear::radians(g.angle)));
    const double slack = c.resolution / (2 * g.module * std::sin(gear::radians(g.angle)));
    EXPECT_NEAR(v.judged[0].shift, c.shift - thinned, slack);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SyntheticGears, Identification,
    testing::Values(
        GearCase{"Dp12At20", {true, 12, 20}, 30, 0, 0, kThou, kSpansAndOd, Expect::kUnique},
        GearCase{"Dp12At20WithoutOd", {true, 12, 20}, 30, 0, 0, kThou, kSpans, Expect::kUnique},
        GearCase{"Dp2At14_5", {true, 2, 14.5}, 24, 0, 0, kThou, kSpansAndOd, Expect::kUnique},
        GearCase{"Dp96At20FineTeeth", {true, 96, 20}, 120, 0, 0, kHundredthMm / 5, kSpansAndOd,
                 Expect::kUnique},
        GearCase{"Module1_5At20", {false, 1.5, 20}, 40, 0, 0, 2 * kHundredthMm, kSpansAndOd, Expect::kUnique},
        GearCase{"Module25At25", {false, 25, 25}, 14, 0, 0, 2 * kHundredthMm, kSpansAndOd, Expect::kUnique},
        GearCase{"Dp8At14_5ShiftedOut", {true, 8, 14.5}, 40, 0.3, 0, kThou, kSpansAndOd, Expect::kUnique},
        GearCase{"Module3At25ShiftedIn", {false, 3, 25}, 20, -0.3, 0, 2 * kHundredthMm, kSpansAndOd,
                 Expect::kUnique},
        GearCase{"Module2At20MostShift", {false, 2, 20}, 17, 1.0, 0, 2 * kHundredthMm, kSpansAndOd,
                 Expect::kUnique},
        GearCase{"Dp10At20Thinned", {true, 10, 20}, 50, 0, 3 * kThou, kThou, kSpansAndOd, Expect::kUnique},
        GearCase{"Module2At20ThinnedWithoutOd", {false, 2, 20}, 30, 0, 0.08, 2 * kHundredthMm, kSpans,
                 Expect::kUnique},
        GearCase{"MetricReadingOfAnInchGear", {true, 10, 20}, 25, 0, 0, 2 * kHundredthMm, kSpansAndOd,
                 Expect::kUnique},
        GearCase{"InchReadingOfAMetricGear", {false, 2, 20}, 30, 0, 0, kThou, kSpansAndOd, Expect::kUnique},
        GearCase{"CoarseCaliper", {true, 12, 20}, 30, 0, 0, 10 * kThou, kSpansAndOd, Expect::kAmongSeveral},
        GearCase{"CoarseCaliperWithoutOd", {true, 12, 20}, 30, 0, 0, 10 * kThou, kSpans, Expect::kAmongSeveral},
        GearCase{"OneSpanAndOd", {true, 12, 20}, 30, 0, 0, kThou, kOneSpanAndOd, Expect::kBestOfSeveral},
        GearCase{"OdOnly", {false, 2, 20}, 30, 0, 0, 2 * kHundredthMm, kOdOnly, Expect::kAmongSeveral},
        GearCase{"NonStandardModule", {false, 2.2, 20}, 30, 0, 0, 2 * kHundredthMm, kSpansAndOd, Expect::kNone},
        GearCase{"NonStandardDiametralPitch", {true, 13, 20}, 40, 0, 0, kThou, kSpansAndOd, Expect::kNone}),
    [](const testing::TestParamInfo<GearCase>& info) { return info.param.name; });

// A gear of module 2 at 20 degrees, 30 teeth, unshifted, read exactly but for
// the changes a case makes; resolution 0.02 mm.
Readings exact() {
  const Gear g{2, 20, 30, 0};
  const std::int32_t k = gear::default_span_teeth(30);
  return {30, k, gear::outside_diameter(g), gear::span(g, k), gear::span(g, k + 1), 0.02};
}

bool fits(const Readings& r) {
  const Candidate truth{false, 2, 20};
  Judgement j[1];
  return gearid::judge(r, &truth, 1, j) == 1;
}

TEST(FitRule, EachReadingIsTrustedToItsUncertaintyAndNoFurther) {
  const double res = 0.02;
  const Gear g{2, 20, 30, 0};
  const Gear low{2, 20, 30, gear::kMinShift};
  const Gear high{2, 20, 30, gear::kMaxShift};
  struct Change {
    const char* what;
    void (*apply)(Readings*, double);
    double by;
    bool fits;
  };
  auto base_pitch = [](Readings* r, double d) { r->span_k1 += d; };
  auto od = [](Readings* r, double d) { r->outside_diameter += d; };
  auto both_spans = [](Readings* r, double d) { r->span_k += d, r->span_k1 += d; };
  const Change changes[] = {
      {"base pitch one resolution under", base_pitch, -0.99 * res, true},
      {"base pitch beyond one resolution", base_pitch, -1.01 * res, false},
      {"base pitch beyond one resolution over", base_pitch, 1.01 * res, false},
      // The shift from +1 to -0.5, half a resolution of reading beyond.
      {"diameter at the most shift", od, gear::outside_diameter(high) - gear::outside_diameter(g) + 0.49 * res, true},
      {"diameter beyond the most shift", od, gear::outside_diameter(high) - gear::outside_diameter(g) + 0.51 * res, false},
      {"diameter beyond the least shift", od, gear::outside_diameter(low) - gear::outside_diameter(g) - 0.51 * res, false},
      // Thinned teeth give a span under the diameter's; thicker ones cannot be.
      {"spans thinned", both_spans, -0.1, true},
      {"spans thicker than the diameter allows", both_spans, 1.01 * res, false},
      {"spans within a resolution over the diameter's", both_spans, 0.99 * res, true},
  };
  for (const Change& c : changes) {
    Readings r = exact();
    c.apply(&r, c.by);
    EXPECT_EQ(fits(r), c.fits) << c.what;
  }
  Readings thin = exact();
  thin.outside_diameter = 0;
  thin.span_k = gear::span(low, thin.k) - 0.6 * res;
  thin.span_k1 = gear::span(low, thin.k + 1) - 0.6 * res;
  EXPECT_FALSE(fits(thin)) << "spans thinner than the least shift";
}

// Module 2.11666 at 12 degrees, 2.20328 at 20 and 2.1385 at 14.5 share a base
// pitch of 6.5043 mm: the spans alone cannot tell them apart.
TEST(FitRule, OutsideDiameterOrTheSeriesSettlesAnEqualBasePitch) {
  const Candidate lookalikes[] = {{false, 2.11666, 12}, {false, 2.20328, 20}, {false, 2.1385, 14.5}};
  for (const Candidate& c : lookalikes) {
    EXPECT_NEAR(gear::base_pitch({c.pitch, c.angle, 30, 0}), 6.5043, 0.0001) << c.angle;
  }
  const Gear g{2.20328, 20, 30, 0};
  Readings r = measure(g, 0, 0.02, kSpans);
  Judgement j[3];
  EXPECT_EQ(gearid::judge(r, lookalikes, 3, j), 3);
  r = measure(g, 0, 0.02, kSpansAndOd);
  ASSERT_EQ(gearid::judge(r, lookalikes, 3, j), 1);
  EXPECT_EQ(j[0].candidate, &lookalikes[1]);
  // A standard gear's lookalikes at other angles lie outside the series.
  const Verdict v = judge_standard(measure({2.25, 20, 30, 0}, 0, 0.02, kSpans));
  ASSERT_EQ(v.fitting, 1);
  EXPECT_TRUE(same(*v.judged[0].candidate, {false, 2.25, 20}));
}

TEST(Candidates, EveryStandardPitchAtEachAngle) {
  const Candidate* all = gearid::standard_candidates();
  EXPECT_TRUE(same(all[0], {true, 1, 14.5}));
  EXPECT_TRUE(same(all[2], {true, 1, 25}));
  EXPECT_TRUE(same(all[3 * gearid::kDiametralPitchCount - 1], {true, 120, 25}));
  EXPECT_TRUE(same(all[3 * gearid::kDiametralPitchCount], {false, 0.3, 14.5}));
  EXPECT_TRUE(same(all[gearid::kCandidateCount - 1], {false, 25, 25}));
  EXPECT_DOUBLE_EQ(gearid::module_of(all[3 * 16 + 1]), 25.4 / 12);
}

}  // namespace
