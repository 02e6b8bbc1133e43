// The figures the README and the manual page quote on reading the result
// come from the program's own formula.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gear/geometry.h"
#include "span/report.h"

namespace {

using gearspan::chordal_span;
using gearspan::kPressureAngles;
using gearspan::teeth_to_span;

// The words of a document, each run of white space (a roff unbreakable
// space too) read as one blank.
std::string read(const std::string& relative) {
  std::ifstream in(std::string(GEARSPAN_SOURCE_DIR) + "/" + relative);
  const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string words;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const bool blank = std::isspace(static_cast<unsigned char>(raw[i])) || raw.compare(i, 2, "\\~") == 0;
    if (raw.compare(i, 2, "\\~") == 0) ++i;
    if (!blank) words += raw[i];
    else if (words.empty() || words.back() != ' ') words += ' ';
  }
  return words;
}

void expect_quoted(const std::string& figure) {
  for (const char* doc : {"README.md", "doc/gearspan.1"}) {
    EXPECT_NE(read(doc).find(figure), std::string::npos) << doc << " does not quote " << figure;
  }
}

double difference(std::int16_t teeth, double pitch) {
  return chordal_span(teeth, pitch, kPressureAngles[0], teeth_to_span(0, teeth)) -
         chordal_span(teeth, pitch, kPressureAngles[1], teeth_to_span(1, teeth));
}

TEST(Claims, WhereBothAnglesSpanTheSameTeethAndBarelyDiffer) {
  std::int16_t last_same = 12;
  while (teeth_to_span(0, last_same + 1) == teeth_to_span(1, last_same + 1)) ++last_same;
  std::vector<int> close;
  for (std::int16_t teeth = 12; teeth <= last_same; ++teeth) {
    if (std::fabs(difference(teeth, 1.0)) < 0.005) {
      close.push_back(teeth);
      EXPECT_LT(std::fabs(difference(teeth, 10.0)), 0.0005) << teeth;
    }
  }
  ASSERT_EQ(close.size(), 3u);
  expect_quoted("12 to " + std::to_string(last_same) + " teeth");
  expect_quoted(std::to_string(close[0]) + ", " + std::to_string(close[1]) + " and " + std::to_string(close[2]));
}

TEST(Claims, OneToothMoreAddsTheBasePitch) {
  for (int angle = 0; angle < gearspan::kAngleCount; ++angle) {
    const double base_pitch = chordal_span(30, 1.0, kPressureAngles[angle], 4) - chordal_span(30, 1.0, kPressureAngles[angle], 3);
    for (std::int16_t teeth : {12, 30, 81}) {
      for (double pitch : {1.0, 6.0, 10.0}) {
        const double step = chordal_span(teeth, pitch, kPressureAngles[angle], 5) -
                            chordal_span(teeth, pitch, kPressureAngles[angle], 4);
        EXPECT_NEAR(step, base_pitch / pitch, 1e-12);
      }
    }
    EXPECT_NEAR(base_pitch, 3.1415926535898 * std::cos(kPressureAngles[angle] * 3.1415926535898 / 180), 1e-12);
    char quoted[16];
    std::snprintf(quoted, sizeof quoted, "%.4f", base_pitch);
    expect_quoted(quoted);
  }
}

// Where over k teeth the jaws of the 14.5 degree line touch, above the pitch
// circle, in 1 / P (a module of 1).
double above_pitch_circle(std::int16_t teeth, std::int32_t k) {
  const gear::Gear g{1, kPressureAngles[0], teeth, 0};
  return (gear::contact_diameter(g, gear::span(g, k)) - teeth) / 2;
}

std::string two_decimals(double v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

TEST(Claims, WhereTheJawsOfThe14_5DegreeLineTouch) {
  // The counts spanned over 3 teeth whose contact over 2 would lie within
  // 0.15 / P of the pitch circle.
  std::int16_t first = 12;
  while (teeth_to_span(0, first) != 3) ++first;
  std::int16_t last = first;
  while (std::fabs(above_pitch_circle(last + 1, 2)) < 0.15) ++last;
  double low = 1, high = 0;
  for (std::int16_t teeth = first; teeth <= last; ++teeth) {
    EXPECT_EQ(teeth_to_span(0, teeth), 3);
    EXPECT_LT(std::fabs(above_pitch_circle(teeth, 2)), 0.15) << teeth;
    low = std::fmin(low, above_pitch_circle(teeth, 3));
    high = std::fmax(high, above_pitch_circle(teeth, 3));
  }
  expect_quoted(std::to_string(first) + " to " + std::to_string(last) + " teeth the 14.5");
  expect_quoted(two_decimals(low) + " to " + two_decimals(high));
  // The addendum is 1 / P: what is left of it above the contact.
  expect_quoted(two_decimals(1 - high) + " to " + two_decimals(1 - low));
  expect_quoted("within 0.15");
  expect_quoted("gearid");
}

}  // namespace
