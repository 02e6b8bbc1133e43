// The spur gear geometry against published figures and its own identities.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gear/flanks.h"
#include "gear/geometry.h"

namespace {

using gear::Gear;

// Whether jaws a span w apart touch g, its tips turned to od, on its flanks.
bool on_flanks(const Gear& g, double w, double od) {
  return gear::on_flanks(gear::flanks(g, od), gear::contact_diameter(g, w));
}

struct SpanCase {
  Gear gear;
  std::int32_t k;
  double span;     // published, in the gear's units
  double unit;     // mm per unit
  double decimals; // as published
};

TEST(Geometry, SpansMatchPublishedFigures) {
  const double inch = gear::kMmPerInch;
  const SpanCase cases[] = {
      {{2, 20, 20, 0}, 3, 15.321, 1, 1e-3},
      {{2, 20, 20, 0}, 4, 21.225, 1, 1e-3},
      {{inch, 20, 12, 0}, 2, 4.5963, inch, 1e-4},
      {{inch, 20, 19, 0}, 3, 7.6464, inch, 1e-4},
      {{inch, 20, 28, 0}, 4, 10.7246, inch, 1e-4},
  };
  for (const SpanCase& c : cases) {
    EXPECT_NEAR(gear::span(c.gear, c.k) / c.unit, c.span, c.decimals / 2)
        << c.gear.teeth << " teeth over " << c.k;
  }
}

TEST(Geometry, BasePitchesMatchPublishedFigures) {
  EXPECT_NEAR(gear::base_pitch({2, 20, 20, 0}), 5.904, 0.0005);
  EXPECT_NEAR(gear::base_pitch({0.25, 14.5, 20, 0}), 0.7604, 0.00005);
  EXPECT_NEAR(gear::base_pitch({0.25, 20, 20, 0}), 0.7380, 0.00005);
  EXPECT_DOUBLE_EQ(gear::module_of_pitch(12), 25.4 / 12);
}

// One tooth more adds one base pitch, whatever the shift; a shift moves the
// span by 2 x m sin a and the outside diameter by 2 x m.
TEST(Geometry, ShiftMovesSpanAndDiameterButNotBasePitch) {
  for (double angle : {14.5, 20.0, 25.0}) {
    for (double x : {-0.5, 0.0, 0.4, 1.0}) {
      const Gear g{3, angle, 27, x};
      const Gear standard{3, angle, 27, 0};
      EXPECT_NEAR(gear::span(g, 5) - gear::span(g, 4), gear::base_pitch(g), 1e-12);
      EXPECT_NEAR(gear::span(g, 4) - gear::span(standard, 4), 6 * x * std::sin(gear::radians(angle)), 1e-12);
      EXPECT_NEAR(gear::span_per_shift(g), 6 * std::sin(gear::radians(angle)), 1e-12);
      EXPECT_NEAR(gear::tip_diameter(g), (29 + 2 * x) * 3, 1e-12);
      EXPECT_NEAR(gear::shift_from_span(g, 4, gear::span(g, 4)), x, 1e-12);
      EXPECT_NEAR(gear::shift_from_tip_diameter(g, gear::tip_diameter(g)), x, 1e-12);
    }
  }
}

TEST(Geometry, ContactCircleOfTheJaws) {
  const Gear g{2, 20, 20, 0};
  const double w = gear::span(g, 3);
  EXPECT_NEAR(gear::contact_diameter(g, w), std::sqrt(std::pow(gear::base_diameter(g), 2) + w * w), 1e-12);
  EXPECT_TRUE(on_flanks(g, w, gear::tip_diameter(g)));
  // Over 4 of 20 teeth on a blank turned to 43.4 mm the jaws touch beyond
  // the broken tip edge, though inside the tip.
  const double over4 = gear::contact_diameter(g, gear::span(g, 4));
  EXPECT_LT(over4, 43.4);
  EXPECT_TRUE(on_flanks(g, gear::span(g, 4), gear::tip_diameter(g)));
  EXPECT_FALSE(on_flanks(g, gear::span(g, 4), 43.4));
  // Over 2 of 40 they touch in the fillet, above the root and the base circle.
  const Gear forty{2, 20, 40, 0};
  const double over2 = gear::contact_diameter(forty, gear::span(forty, 2));
  EXPECT_GT(over2, gear::root_diameter(forty));
  EXPECT_GT(over2, gear::base_diameter(forty));
  EXPECT_FALSE(on_flanks(forty, gear::span(forty, 2), gear::tip_diameter(forty)));
  EXPECT_TRUE(on_flanks(forty, gear::span(forty, 3), gear::tip_diameter(forty)));
}

bool jaws_on_flanks(const Gear& g, std::int32_t k) {
  return on_flanks(g, gear::span(g, k), gear::tip_diameter(g));
}

// Beyond the sizes it tabulates, 3150 mm, IT11 follows the standard's formula
// for large sizes; at that size the two agree to 0.12 mm.
// A pair meshes without backlash where the tooth thicknesses on the working
// pitch circles fill the working circular pitch: the identity the centre
// distance is drawn from, here with the working angle taken back from it.
TEST(Geometry, MeshCentreDistanceLeavesNoBacklash) {
  struct MeshCase {
    Gear gear;
    std::int32_t mate;
    double mate_shift;
  };
  const MeshCase cases[] = {
      {{2, 20, 30, 0, 0}, 45, 0},    {{2, 20, 30, 0.5, 0}, 45, 0},     {{3, 20, 18, 0.3, 25}, 42, -0.3},
      {{3, 20, 18, 0.4, 25}, 42, 0.2}, {{4, 14.5, 70, -0.2, 35}, 65, 0.6}, {{1, 25, 12, 0.6, 10}, 90, -0.5},
  };
  for (const MeshCase& c : cases) {
    const gear::Angles a = gear::angles_of(c.gear);
    const double a_w = gear::mesh_centre_distance(c.gear, a, c.mate, c.gear.shift + c.mate_shift);
    const double mt = c.gear.module / std::cos(gear::radians(c.gear.helix));
    const double standard = (c.gear.teeth + c.mate) * mt / 2;
    if (c.gear.shift + c.mate_shift == 0) {
      EXPECT_NEAR(a_w, standard, 1e-9);
    }
    const double working = std::acos(standard * a.cos_t / a_w);
    double filled = 0;
    for (const auto& [teeth, shift] : {std::pair<std::int32_t, double>{c.gear.teeth, c.gear.shift},
                                       std::pair<std::int32_t, double>{c.mate, c.mate_shift}}) {
      const double d = teeth * mt;
      const double thickness = mt * (gear::kPi / 2 + 2 * shift * a.tan_n);  // transverse
      const double d_w = 2 * a_w * teeth / (c.gear.teeth + c.mate);
      filled += d_w * (thickness / d + gear::involute(a.transverse) - gear::involute(working));
    }
    const double pitch = gear::kPi * 2 * a_w / (c.gear.teeth + c.mate);
    EXPECT_NEAR(filled, pitch, 1e-9) << c.gear.teeth << " and " << c.mate;
  }
}

TEST(Geometry, It11BeyondTheTable) {
  EXPECT_DOUBLE_EQ(gear::it11(3150), 1.35);
  EXPECT_DOUBLE_EQ(gear::it11(4000), 1.81);
  EXPECT_NEAR(gear::it11(3150.001), 1.47, 1e-6);
}

// A contact on either limit is on the flanks; a micron past it is not.
TEST(Geometry, TheFlanksIncludeTheirLimits) {
  const Gear g{2, 20, 40, 0};
  const gear::Flanks f = gear::flanks(g, gear::tip_diameter(g));
  const double db = gear::base_diameter(g);
  for (double d : {f.low, f.high}) {
    const double w = std::sqrt(d * d - db * db);
    EXPECT_TRUE(on_flanks(g, w * (1 + 1e-12), gear::tip_diameter(g)) ||
                on_flanks(g, w * (1 - 1e-12), gear::tip_diameter(g)));
  }
  EXPECT_FALSE(on_flanks(g, std::sqrt(f.high * f.high - db * db) + 0.001, gear::tip_diameter(g)));
  EXPECT_FALSE(on_flanks(g, std::sqrt(f.low * f.low - db * db) - 0.001, gear::tip_diameter(g)));
  EXPECT_DOUBLE_EQ(f.high, gear::tip_diameter(g) - 0.4);
}

TEST(Geometry, MidFlankTeethKeepTheJawsOnTheFlanksOfASpurGear) {
  for (std::int32_t teeth = 6; teeth <= 1000; teeth += teeth < 100 ? 1 : 37) {
    for (double angle : {14.5, 20.0, 25.0}) {
      for (double x : {-0.5, 0.0, 1.0}) {
        // A pinion undercut that deep may keep too little flank for any count.
        bool any = false;
        for (std::int32_t j = 1; j < teeth && !any; ++j) any = jaws_on_flanks({1, angle, teeth, x}, j);
        const std::int32_t k = gear::mid_flank_teeth({1, angle, teeth, x, 0, false});
        EXPECT_EQ(jaws_on_flanks({1, angle, teeth, x}, k), any) << teeth << " teeth at " << angle << " deg, shift " << x;
      }
    }
  }
  EXPECT_EQ(gear::mid_flank_teeth({1, 20, 30, std::nan(""), 0, false}), 1);
}

// The rack's rounded tip, rolled on the pitch circle: the centre of its
// circle at each step of the roll, as the gear turned under it sees it.
struct TipPath {
  double rho;  // tip radius
  std::vector<std::pair<double, double>> centres;
};

TipPath tip_path(double m, double angle, std::int32_t teeth, double x) {
  const double a = gear::radians(angle);
  const double r = teeth * m / 2;
  const double rho = 0.38 * m;
  const double depth = 1.25 * m - rho;  // of the centre under the reference line
  const double across = gear::kPi * m / 4 - depth * std::tan(a) - rho / std::cos(a);
  TipPath p{rho, {}};
  for (int i = -15000; i <= 15000; ++i) {
    const double turn = i * 1e-4;
    // The rack moves r * turn along its pitch line as the gear turns back by turn.
    const double u = across + r * turn;
    const double v = r + x * m - depth;
    p.centres.emplace_back(u * std::cos(turn) - v * std::sin(turn), u * std::sin(turn) + v * std::cos(turn));
  }
  return p;
}

// Returns how near the tip circle comes to the involute bounding the space
// at diameter d, less its radius: negative where the tip cuts it away.
double clearance(const TipPath& p, double m, double angle, std::int32_t teeth, double x, double d) {
  const double a = gear::radians(angle);
  const double r = teeth * m / 2;
  const double rb = r * std::cos(a);
  const double half_space = (gear::kPi * m / 4 - x * m * std::tan(a)) / r;
  const double at = std::acos(2 * rb / d);
  const double polar = half_space - gear::involute(a) + gear::involute(at);
  const double px = d / 2 * std::sin(polar);
  const double py = d / 2 * std::cos(polar);
  double nearest = HUGE_VAL;
  for (const auto& c : p.centres) nearest = std::min(nearest, std::hypot(px - c.first, py - c.second));
  return nearest - p.rho;
}

// Where the rack's tip undercuts a pinion, the involute survives from the
// diameter the library gives: found here by rolling the tip past each point.
TEST(Geometry, UndercutStartsWhereTheRackTipLeavesTheInvolute) {
  struct Case {
    double angle;
    std::int32_t teeth;
    double x;
  };
  const Case cases[] = {{14.5, 12, 0}, {14.5, 9, 0}, {20, 12, 0}, {20, 8, -0.5}, {25, 6, 0}, {14.5, 30, -0.5}};
  for (const Case& c : cases) {
    const double m = 3;
    const gear::Gear g{m, c.angle, c.teeth, c.x, 0, false};
    const double d = gear::undercut_diameter(g);
    const double db = gear::base_diameter(g);
    ASSERT_GT(d, db) << c.angle << " " << c.teeth << " " << c.x;
    EXPECT_DOUBLE_EQ(gear::form_diameter(g), d);
    const TipPath p = tip_path(m, c.angle, c.teeth, c.x);
    const double step = 0.002 * m;
    EXPECT_GT(clearance(p, m, c.angle, c.teeth, c.x, d + step), 0) << c.angle << " " << c.teeth << " " << c.x;
    EXPECT_LT(clearance(p, m, c.angle, c.teeth, c.x, d - step), 0) << c.angle << " " << c.teeth << " " << c.x;
  }
  // Deeper undercut with fewer teeth and a smaller shift.
  const auto start = [](double angle, std::int32_t teeth, double x) {
    const gear::Gear g{1, angle, teeth, x, 0, false};
    return gear::undercut_diameter(g) / gear::base_diameter(g);
  };
  EXPECT_GT(start(20, 10, 0), start(20, 12, 0));
  EXPECT_GT(start(20, 12, -0.3), start(20, 12, 0));
  // The undercut ends short of the point of the line of action as far past
  // the base circle as the rack's straight flank reaches: a bound the
  // identification takes before it works the undercut out.
  for (double angle : {14.5, 20.0, 25.0}) {
    for (std::int32_t teeth = 6; teeth <= 80; ++teeth) {
      for (double x = -0.5; x <= 1.0; x += 0.1) {
        const gear::Gear g{1, angle, teeth, x, 0, false};
        const double a = gear::radians(angle);
        const double along = teeth / 2.0 * std::sin(a) - (1.25 - 0.38 * (1 - std::sin(a)) - x) / std::sin(a);
        if (along >= 0) continue;
        EXPECT_LE(gear::undercut_diameter(g), std::hypot(gear::base_diameter(g), 2 * along))
            << angle << " " << teeth << " " << x;
      }
    }
  }
  // Above the limit tooth count the tip stays inside the involute.
  const gear::Gear big{2, 20, 30, 0, 0, false};
  EXPECT_NEAR(gear::undercut_diameter(big), gear::base_diameter(big), 1e-9);
}

}  // namespace
