// Teeth-to-span tables and the chordal span formula.
#include <cmath>

#include <gtest/gtest.h>

#include "span/report.h"

namespace {

using gearspan::teeth_to_span;

struct Row {
  std::int16_t teeth;
  std::int16_t at14_5;  // 0: beyond the table
  std::int16_t at20;
};

TEST(TeethToSpan, EveryRowBoundary) {
  const Row rows[] = {
      {12, 2, 2},  {18, 2, 2},  {19, 3, 3},  {27, 3, 3},  {28, 3, 4},  {36, 3, 4},
      {37, 3, 5},  {38, 4, 5},  {45, 4, 5},  {46, 4, 6},  {50, 4, 6},  {51, 5, 6},
      {54, 5, 6},  {55, 5, 7},  {62, 5, 7},  {63, 6, 7},  {64, 6, 8},  {72, 6, 8},
      {73, 6, 9},  {75, 6, 9},  {76, 7, 9},  {81, 7, 9},  {82, 7, 0},  {87, 7, 0},
      {88, 8, 0},  {100, 8, 0}, {101, 9, 0}, {110, 9, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(teeth_to_span(0, row.teeth), row.at14_5) << row.teeth << " teeth at 14.5 deg";
    EXPECT_EQ(teeth_to_span(1, row.teeth), row.at20) << row.teeth << " teeth at 20 deg";
  }
}

// Over k teeth the span is (cos phi / P)(pi (k - 1/2) + N inv phi): k - 1 base
// pitches plus one base tooth thickness.
TEST(ChordalSpan, MatchesTheBaseCircleClosedForm) {
  const double pi = 3.1415926535898;
  for (std::int16_t teeth = 12; teeth <= 110; ++teeth) {
    for (double pitch : {1.0, 6.0, 10.0, 48.0, -6.0}) {
      for (int angle = 0; angle < gearspan::kAngleCount; ++angle) {
        const std::int16_t k = teeth_to_span(angle, teeth);
        if (k == 0) continue;
        const double phi = gearspan::kPressureAngles[angle] * pi / 180;
        const double expected = std::cos(phi) / pitch * (pi * (k - 0.5) + teeth * (std::tan(phi) - phi));
        EXPECT_NEAR(gearspan::chordal_span(teeth, pitch, gearspan::kPressureAngles[angle], k), expected,
                    1e-12)
            << teeth << " teeth, pitch " << pitch << ", angle " << gearspan::kPressureAngles[angle];
      }
    }
  }
}

}  // namespace
