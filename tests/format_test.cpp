// cf, ndp and vpr through the public header.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "console.h"
#include "conval/conval.h"

namespace {

using testing_support::on_console;
using testing_support::written;

struct CodeCase {
  const char* format;
  int code;
};

TEST(Cf, NamesTheTypeOfEachLetterSet) {
  const CodeCase cases[] = {
      {"c", 0},  {"s", 1},  {"hd", 2}, {"hi", 2}, {"hu", 3},   {"d", 4},      {"i", 4},
      {"5d", 4}, {"u", 5},  {"ld", 6}, {"li", 6}, {"Ld", 6},   {"lu", 7},     {"e", 8},
      {"f", 8},  {"G", 8},  {"le", 9}, {"lf", 9}, {"Lg", 9},   {"8.3lf", 9},  {"%5.2f", 8},
      {"hf", 6}, {"hlf", 8}, {"l", 1}, {"lf in\n", 9},  {"lf secs", 0}, {"lf mass", 1},
  };
  for (const CodeCase& c : cases) {
    int code = -99;
    EXPECT_EQ(on_console("", [&] { code = conval::cf(c.format); }), "") << c.format;
    EXPECT_EQ(code, c.code) << c.format;
  }
}

TEST(Cf, ReportsAFormatThatNamesNoType) {
  for (const char* format : {"h", "x", "", "%"}) {
    int code = 0;
    EXPECT_EQ(on_console("", [&] { code = conval::cf(format); }), "cf ERROR\n") << format;
    EXPECT_LT(code, 0) << format;
  }
}

struct DecimalsCase {
  double value;
  const char* format;
  int decimals;
};

TEST(Ndp, FewestDecimalsWithinTolerance) {
  const DecimalsCase cases[] = {
      {6.0, "lf", 0},        {2.5, "lf", 1},           {1.2941434301972368, "lf", 8},
      {1.0 / 3, "lf", 9},    {-1.0 / 3, "lf", 9},      {4e-10, "lf", 0},
      {123456.789012, "le", 10}, {12345.678, "le", 7}, {2.5, "lg", 2},
      {1e80, "lf", 10},      {0.1f, "lf", 9},          {2.5, "d", 10},
      // Either side of the tolerance, and digits that an exponent counts otherwise than fixed decimals.
      {0.1 + 9e-10, "lf", 1}, {0.1 + 1.1e-9, "lf", 9},  {0.000123, "le", 2},
      {0.000123, "lg", 3},   {-0.02, "lf", 2},         {1e15 + 0.5, "lf", 1},
  };
  for (const DecimalsCase& c : cases) {
    EXPECT_EQ(conval::ndp(&c.value, c.format), c.decimals) << c.value << " " << c.format;
  }
}

TEST(Ndp, ReadsAFloatAsAFloat) {
  const float tenth = 0.1f;
  const float big = 12345.678f;
  EXPECT_EQ(conval::ndp(&tenth, "f"), 1);
  EXPECT_EQ(conval::ndp(&big, "f"), 3);
}

struct RealCase {
  double value;
  const char* format;
  const char* text;
};

TEST(Vpr, WritesDoublesWithAutomaticDecimals) {
  const RealCase cases[] = {
      {6.0, "lf", "6"},
      {2.5, "lf", "2.5"},
      {-0.5, "lf", "-0.5"},
      {2.5, "8.3lf", "2.5"},
      {2.5, "%8.3lf", "   2.500"},
      {2.5, "lf\n", "2.5\n"},
      {2.5, "\nlf", "2.5\n"},
      {2.5, "%lf\n", "2.500000\n"},
      {1.0 / 3, "lf", "0.333333333"},
      {1.2941434301972368, "lf in\n", "1.29414343 in\n"},
      {1e40, "%lf", "vpr ERROR\n"},
      {2.5, "lf                 ", "vpr ERROR\n"},
  };
  for (const RealCase& c : cases) EXPECT_EQ(written("", c.value, c.format), c.text) << c.format;
  EXPECT_EQ(written("W", 1.2941434301972368, "lf in\n"), "W = 1.29414343 in\n");
}

TEST(Vpr, WritesFloatsAtFloatPrecision) {
  EXPECT_EQ(written("", 0.1f, "f"), "0.1");
  EXPECT_EQ(written("x", 12345.678f, "f"), "x = 12,345.678");
  EXPECT_EQ(written("", 2.5f, "%.2f"), "2.50");
}

TEST(Vpr, WritesEachIntegerWidth) {
  EXPECT_EQ(written("", std::int16_t{30}, "i"), "30");
  EXPECT_EQ(written("n", std::int16_t{-32768}, "d"), "n = -32,768");
  EXPECT_EQ(written("", std::int16_t{30}, "5d"), "   30");
  EXPECT_EQ(written("", std::int16_t{30}, "%d%%"), "30%");
  EXPECT_EQ(written("", std::int8_t{-128}, "hd"), "-128");
  EXPECT_EQ(written("", std::uint8_t{255}, "hu"), "255");
  EXPECT_EQ(written("", std::uint16_t{65535}, "u"), "65,535");
  EXPECT_EQ(written("", std::int32_t{-2147483647 - 1}, "ld"), "-2,147,483,648");
  EXPECT_EQ(written("", std::uint32_t{4294967295u}, "lu"), "4,294,967,295");
  EXPECT_EQ(written("", std::uint32_t{4294967295u}, "%lx lu"), "ffffffff lu");
  EXPECT_EQ(written("", 'A', "c"), "A");
  // A bare "L" names a long as "l" does.
  EXPECT_EQ(written("", std::int32_t{1234567}, "Ld"), "1,234,567");
  EXPECT_EQ(written("", std::int32_t{-42}, "Li"), "-42");
  EXPECT_EQ(written("", std::uint32_t{4294967295u}, "Lu"), "4,294,967,295");
  EXPECT_EQ(written("n", std::int32_t{1234567}, "8Ld in\n"), "n =  1,234,567 in\n");
  EXPECT_EQ(written("", std::int32_t{1234567}, "10.8Ld"), "  01,234,567");
  // With a c the letters name a char, for which printf has no "L".
  EXPECT_EQ(written("", 'A', "Ldc"), "vpr ERROR\n");
}

TEST(Vpr, WritesTexts) {
  char text[conval::kTextSize] = "abc";
  EXPECT_EQ(on_console("", [&] { conval::vpr("name", text, "s"); }), "name = abc");
  EXPECT_EQ(on_console("", [&] { conval::vpr("", text, "%5s|"); }), "  abc|");
  std::memset(text, 'x', sizeof text - 1);
  EXPECT_EQ(on_console("", [&] { conval::vpr("", text, "s"); }), std::string(39, 'x'));
  EXPECT_EQ(on_console("", [&] { conval::vpr("", text, "s!"); }), "vpr ERROR\n");
}

TEST(Vpr, NeverReadsAnUnterminatedTextBeyondItsSize) {
  char text[conval::kTextSize + 8];
  std::memset(text, 'x', sizeof text);
  text[sizeof text - 1] = '\0';
  EXPECT_EQ(on_console("", [&] { conval::vpr("", text, "%.3s"); }), "vpr ERROR\n");
}

// A format whose conversion would take another argument than the value,
// or more than one, must not reach printf.
void expect_refused(const std::string& out, const char* format) {
  EXPECT_EQ(out, "vpr ERROR\n") << format;
}

TEST(Vpr, RefusesFormatsPrintfWouldMisread) {
  for (const char* format : {"%d%d", "%n i", "%hld", "%*d", "%1$d", "%d %", "%100d", "%.100d"}) {
    expect_refused(written("label", std::int16_t{30}, format), format);
  }
  expect_refused(written("label", std::int32_t{30}, "%lld"), "%lld");
  expect_refused(written("label", std::int32_t{30}, "%Ld"), "%Ld");
  expect_refused(written("label", 'A', "%lc"), "%lc");
  for (const char* format : {"%Lf", "%le%le", "%d lf", "%hlf"}) {
    expect_refused(written("label", 2.5, format), format);
  }
  char text[conval::kTextSize] = "abc";
  for (const char* format : {"l", "%ls", "%d s"}) {
    expect_refused(on_console("", [&] { conval::vpr("label", text, format); }), format);
  }
}

TEST(Vpr, ReportsAFormatThatNamesNoType) {
  EXPECT_EQ(written("label", 1.0, "h"), "cf ERROR\nvpr ERROR\n");
  EXPECT_EQ(written("label", 1.0, "x"), "cf ERROR\nvpr ERROR\n");
}

TEST(Vpr, WorkingFormatLimit) {
  EXPECT_EQ(written("", std::int16_t{7}, "d                 "), "7                 ");
  EXPECT_EQ(written("", std::int16_t{7}, "d                  "), "vpr ERROR\n");
}

}  // namespace
