// splinecheck driven through pipes: the dialogue, the figures of published
// splines, the verdicts on readings and every refusal.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv.h"
#include "process.h"
#include "report_lines.h"

namespace {

using testing_support::Outcome;

const std::string kTitle = "INSPECTION FIGURES OF A SPLINE\n\n";

using testing_support::has_line;
using testing_support::report_lines;

// The README's session: the default designation, limits of the actual tooth
// thickness from the drawing (DIN 5480 publishes none by rule), the usual
// balls and two readings.
TEST(SplinecheckReport, TheReadmeSessionByteForByte) {
  const Outcome run = testing_support::run_piped("W 50 x 2 x 24 x 8f\n\n2.960\n3.000\n\n\n21.150\n54.100\n");
  EXPECT_EQ(run.out, kTitle +
                         "Spline designation [W 50 x 2 x 24 x 8f] ? "
                         "Limits from the drawing: thickness, span or balls [thickness] ? "
                         "Actual tooth thickness, least [none] ? "
                         "Actual tooth thickness, most [none] ? Ball diameter, 0 for the usual size [0 mm] ? "
                         "Span over how many teeth [4] ? Measured span over 4 teeth, 0 if not measured [0 mm] ? "
                         "Measured over 4.000 mm balls, 0 if not measured [0 mm] ? \n"
                         "Pitch diameter = 48.000 mm\n"
                         "Base diameter = 41.569 mm\n"
                         "Major diameter = 49.600 mm\n"
                         "Minor diameter = 45.600 mm\n"
                         "Profile shift coefficient = -0.0500\n"
                         "Tooth thickness = 3.026 mm\n"
                         "Tooth thickness, limits = 2.960 to 3.000 mm\n"
                         "The limits are those given: DIN 5480's come from the drawing\n"
                         "\n"
                         "Span over 4 teeth = 21.179 mm\n"
                         "Span over 4 teeth, limits = 21.122 to 21.157 mm\n"
                         "Jaws touch the flanks at a diameter of 46.654 mm\n"
                         "Over 4.000 mm balls = 54.218 mm\n"
                         "Over 4.000 mm balls, limits = 54.115 to 54.177 mm\n"
                         "Balls touch the flanks at a diameter of 48.088 mm\n"
                         "\n"
                         "Measured span over 4 teeth: tooth thickness 2.992 mm, within the limits\n"
                         "Measured over balls: tooth thickness 2.950 mm, thinner than the limits allow: 0.015 mm under "
                         "54.115 mm\n"
                         "Next part over balls, empty to end [end] ? \n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// An ISO 4156 hub is asked the length its effective variation is for, and
// offered its class's limits: 6H over 30 mm, T + λ = 116.9 µm and λ = 43.9
// µm on E = 3.927 mm (worked by hand from the standard's formulas).
TEST(SplinecheckDialogue, AHubIsAskedItsSpaceWidthAndNoSpan) {
  const Outcome run = testing_support::run_piped("INT 24z x 2.5m x 30R x 6H\n\nwidth\n\n\n\n\n");
  EXPECT_EQ(run.out.substr(0, run.out.find("? \n") + 2),
            kTitle +
                "Spline designation [W 50 x 2 x 24 x 8f] ? "
                "Length of engagement, 0 for half the pitch diameter [0 mm] ? "
                "Limits from the drawing: standard, width or balls [standard] ? "
                "Actual space width, least [3.971 mm] ? Actual space width, most [4.044 mm] ? "
                "Ball diameter, 0 for the usual size [0 mm] ? Measured between 4.375 mm balls, 0 if not measured [0 mm] ? ");
  EXPECT_EQ(run.status, 0) << run.err;
}

// DIN 5480 offers no limits: an empty reply leaves the report nominal and
// judges a reading by its distance from the nominal.
TEST(SplinecheckDialogue, DinWithoutLimitsSaysWhatAReadingMeasures) {
  const Outcome run = testing_support::run_piped("W 50 x 2 x 24 x 8f\n\n\n\n\n21.170\n54.218\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = report_lines(run.out);
  for (const char* line : {"No limits given: DIN 5480's come from the drawing, and a reading says what it measures",
                           "Span over 4 teeth = 21.179 mm", "Over 4.000 mm balls = 54.218 mm",
                           "Measured span over 4 teeth: tooth thickness 3.015 mm",
                           "Measured over balls: tooth thickness 3.026 mm"}) {
    EXPECT_TRUE(has_line(lines, line)) << line << "\n" << run.out;
  }
  EXPECT_EQ(run.out.find(", limits ="), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("limits allow"), std::string::npos) << run.out;
}

using testing_support::ReportCase;

class SplinecheckLines : public testing::TestWithParam<ReportCase> {};

TEST_P(SplinecheckLines, ReportHoldsTheseLines) { testing_support::expect_report(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Published, SplinecheckLines,
    testing::Values(
        // DIN 5480 W 50 x 2 x 24, its inspection dimensions as published:
        // span over 4 teeth and over 4 mm balls, nominal.
        ReportCase{"Din50x2x24", "W 50 x 2 x 24 x 8f\n\n\n4\n\n\n\n",
                   {"Span over 4 teeth = 21.179 mm", "Over 4.000 mm balls = 54.218 mm"},
                   {"Maximum effective", "Between"}},
        ReportCase{"Din50x2x24Written", "DIN 5480 - W50×2×24×8h\n\n\n\n\n\n\n\n",
                   {"Span over 4 teeth = 21.179 mm", "Over 4.000 mm balls = 54.218 mm"}, {}},
        // DIN 5480-1's drawing data of the shaft W 120 x 3 x 38 x 8f: over
        // 6 mm balls at the actual tooth thickness 6.220 and 6.180 mm.
        ReportCase{"Din120x3x38Shaft", "W 120 x 3 x 38 x 8f\n\n6.180\n6.220\n6\n\n\n\n",
                   {"Tooth thickness = 6.271 mm", "Profile shift coefficient = 0.4500",
                    "Over 6.000 mm balls, limits = 125.956 to 126.017 mm"},
                   {}},
        // Its hub N 120 x 3 x 38 x 9H between 5.25 mm balls, nominal; the
        // limits published (109.169 to 109.266) come from a linear factor.
        ReportCase{"Din120x3x38Hub", "N 120 x 3 x 38 x 9H\n\n6.305\n6.361\n5.25\n\n",
                   {"Space width = 6.271 mm", "Between 5.250 mm balls = 109.110 mm",
                    "Between 5.250 mm balls, limits = 109.168 to 109.264 mm"},
                   {"Span"}},
        // A posted DIN 5480 6 x 0.8 x 6 pair: tip and root of shaft and hub.
        ReportCase{"Din6x08x6Shaft", "W 6 x 0.8 x 6 x 10d\n\n\n\n\n\n\n\n",
                   {"Major diameter = 5.840 mm", "Minor diameter = 4.240 mm", "Pitch diameter = 4.800 mm",
                    "Base diameter = 4.157 mm", "Profile shift coefficient = 0.2000"},
                   {}},
        ReportCase{"Din6x08x6Hub", "N 6 x 0.8 x 6 x 10H\n\n\n\n\n\n",
                   {"Major diameter = 6.000 mm", "Minor diameter = 4.400 mm"}, {}},
        // ISO 4156: the shaft's major and minor diameters fall by es / tan a,
        // as Machinery's Handbook tabulates it (f at 30 to 50 mm: 0.043; d
        // at 45 degrees up to 3 mm: 0.020; e at 37.5 degrees, 80 to 120 mm: 0.094).
        // The major diameter less IT12 (250 µm at 30 to 50 mm), the minor
        // less class 7's T + λ = 177.4 µm over tan 30°.
        ReportCase{"Iso30f", "EXT 16z x 2.5m x 30P x 5f\n\n\n\n\n\n\n",
                   {"Major diameter, limits = 42.207 to 42.457 mm", "Minor diameter, limits = 35.899 to 36.207 mm",
                    "Maximum effective tooth thickness = 3.902 mm", "Tooth thickness = 3.927 mm"},
                   {"Profile shift"}},
        ReportCase{"Iso45d", "EXT 10z x 0.25m x 45 x 4d\n\n\n\n\n\n\n",
                   {"Major diameter, limits = 2.640 to 2.680 mm"}, {}},
        ReportCase{"Iso37e", "EXT 20z x 5m x 37.5 x 7e\n\n\n\n\n\n\n",
                   {"Major diameter, limits = 104.056 to 104.406 mm"}, {}},
        // The hub's minor diameter from the form diameter of an h shaft,
        // 57.336 mm, and 2 x 0.1 m; its limits the class's, over 30 mm.
        ReportCase{"IsoHub", "INT 24z x 2.5m x 30R x 6H\n\n\n\n\n",
                   {"Major diameter, limits = 64.500 to 64.824 mm", "Minor diameter, limits = 57.736 to 58.036 mm",
                    "Minimum effective space width = 3.927 mm", "Maximum effective space width = 4.000 mm",
                    "Space width, limits = 3.971 to 4.044 mm",
                    "The limits are ISO 4156 class 6H's: T + λ = 116.9 µm, λ = 43.9 µm over 30 mm engaged, half the "
                    "pitch diameter"},
                   {}},
        // ISO 4156-1's js example, whose major diameter stays m (z + 1)
        // while its minor rises by es / tan α = 0.028 mm / tan 30°.
        ReportCase{"IsoJs", "EXT 25z x 1m x 30P x 5js\n\n\n\n\n\n\n",
                   {"Major diameter, limits = 25.870 to 26.000 mm", "Minor diameter, limits = 23.310 to 23.548 mm",
                    "Maximum effective tooth thickness = 1.599 mm", "Tooth thickness, limits = 1.544 to 1.576 mm"},
                   {}},
        // k: es = T + λ = 74.8 µm raises the minor diameter (to 56.25 +
        // 0.130 mm) and the actual least to the basic 3.927 mm, not the major.
        ReportCase{"IsoK", "EXT 24z x 2.5m x 30P x 5k\n\n\n\n\n\n\n",
                   {"Major diameter, limits = 62.200 to 62.500 mm", "Minor diameter, limits = 56.056 to 56.380 mm",
                    "Tooth thickness, limits = 3.927 to 3.971 mm"},
                   {}},
        // Six teeth leave the usual balls no room between them.
        ReportCase{"IsoFewTeethHub", "INT 6z x 1m x 30P x 5H\n\n\n\n\n",
                   {"The usual balls, 1.750 mm, cannot touch both flanks of this spline within its limits: these are "
                    "the nearest that can",
                    "Between 1.630 mm balls = 3.648 mm"},
                   {}},
        // DIN 5480's qualities run to 12.
        ReportCase{"DinQuality12", "W 50 x 2 x 24 x 12f\n\n\n\n\n\n\n", {"Span over 4 teeth = 21.179 mm"}, {}},
        // Limits typed over the class's are the drawing's, and said so.
        ReportCase{"IsoGivenLimits", "EXT 24z x 2.5m x 30P x 5f\n30\nthickness\n3.830\n3.860\n\n\n\n\n",
                   {"Tooth thickness, limits = 3.830 to 3.860 mm", "The limits are those given",
                    "Maximum effective tooth thickness = 3.897 mm"},
                   {"The limits are ISO"}},
        // The issue's own figures: 5f over 30 mm given.
        ReportCase{"IsoEngaged", "EXT 24z x 2.5m x 30P x 5f\n30\n\n\n\n\n\n",
                   {"The limits are ISO 4156 class 5f's: T + λ = 74.8 µm, λ = 30.5 µm over 30 mm engaged"}, {}},
        // ANSI B92.1's proportions: 30 teeth at 12/24, flat root side fit.
        ReportCase{"AnsiHub", "INT 30T x 12/24P x 30P x 5\n\n\n\n",
                   {"Major diameter = 2.6125 in", "Minor diameter = 2.4167 in",
                    "Minimum effective space width = 0.1309 in", "Between 0.1440 in pins = 2.2921 in"},
                   {}},
        ReportCase{"AnsiShaft", "EXT 30T x 12/24P x 30R x 5\n\n\n\n\n\n",
                   {"Major diameter = 2.5833 in", "Minor diameter = 2.3500 in"}, {}},
        ReportCase{"Ansi45Hub", "INT 40T x 20/40P x 45 x 6\n\n\n\n",
                   {"Major diameter = 2.0700 in", "Minor diameter = 1.9700 in",
                    "Minimum effective space width = 0.0885 in"},
                   {}},
        // 37.5 degrees: (π/2 + 0.1) / P = 0.13923 in at 12/24, and the
        // standard's 1.728 / P pins; class 5 at 30 teeth, m = 0.10 N + 11 and
        // λ = 0.17 N + 14 ten-thousandths from the standard's table.
        ReportCase{"Ansi37Hub", "INT 30T x 12/24P x 37.5 x 5\n\n\n\n",
                   {"Minimum effective space width = 0.1392 in", "Space width, limits = 0.1411 to 0.1425 in",
                    "The limits are ANSI B92.1 class 5's: m + λ = 0.00331 in, λ = 0.00191 in",
                    "Between 0.1440 in pins = 2.2998 in"},
                   {}},
        // Class 7 is twice class 5; the standard's 1.92 / P over a shaft.
        ReportCase{"Ansi7Shaft", "EXT 30T x 12/24P x 30P x 7\n\n\n\n\n\n",
                   {"Maximum effective tooth thickness = 0.1309 in", "Tooth thickness, limits = 0.1243 to 0.1271 in",
                    "Over 0.1600 in pins = 2.7488 in"},
                   {}},
        // Six teeth leave the usual pins no room: the nearest that seat are used.
        ReportCase{"UsualPinsReplaced", "EXT 6T x 10/20P x 45 x 5\n\n0\n\n\n\n",
                   {"The usual pins, 0.1920 in, cannot touch both flanks of this spline within its limits: these are "
                    "the nearest that can",
                    "Over 0.2140 in pins = 0.9305 in"},
                   {}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// Verdicts on readings of W 50 x 2 x 24 between 2.960 and 3.000 mm of
// actual tooth thickness (span 21.122 to 21.157 mm, over the balls 54.115 to
// 54.177 mm), and of a hub between 6.305 and 6.361 mm of space width.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, SplinecheckLines,
    testing::Values(
        // Over a count of its own: one tooth more adds a base pitch, pi 2 cos 30
        // = 5.4414 mm, to the 21.1794 mm over 4.
        ReportCase{"SpanOverItsOwnCount", "W 50 x 2 x 24 x 8f\n\n2.96\n3\n\n5\n26.58\n\n",
                   {"Span over 5 teeth = 26.621 mm", "Span over 5 teeth, limits = 26.563 to 26.598 mm",
                    "Measured span over 5 teeth: tooth thickness 2.979 mm, within the limits"},
                   {"Span over 4"}},
        ReportCase{"Within", "W 50 x 2 x 24 x 8f\n\n2.96\n3\n\n\n21.140\n54.150\n",
                   {"Measured span over 4 teeth: tooth thickness 2.981 mm, within the limits",
                    "Measured over balls: tooth thickness 2.982 mm, within the limits"},
                   {}},
        ReportCase{"Thinner", "W 50 x 2 x 24 x 8f\n\n2.96\n3\n\n\n21.105\n54.100\n",
                   {"Measured span over 4 teeth: tooth thickness 2.940 mm, thinner than the limits allow: 0.017 mm "
                    "under 21.122 mm",
                    "Measured over balls: tooth thickness 2.950 mm, thinner than the limits allow: 0.015 mm under "
                    "54.115 mm"},
                   {}},
        ReportCase{"Thicker", "W 50 x 2 x 24 x 8f\n\n2.96\n3\n\n\n21.179\n54.218\n",
                   {"Measured span over 4 teeth: tooth thickness 3.026 mm, thicker than the limits allow: 0.022 mm "
                    "over 21.157 mm",
                    "Measured over balls: tooth thickness 3.026 mm, thicker than the limits allow: 0.041 mm over "
                    "54.177 mm"},
                   {}},
        // A span longer than the jaws can take over these teeth, a tooth
        // thinned to nothing, and balls farther apart than any tooth allows.
        ReportCase{"NoSuchReadings", "W 50 x 2 x 24 x 8f\n\n2.96\n3\n\n\n30\n70\n",
                   {"Measured span over 4 teeth: not a reading of this spline",
                    "Measured over balls: not a reading of this spline"},
                   {}},
        ReportCase{"ThinnedToNothing", "W 50 x 2 x 24 x 8f\n\n2.96\n3\n\n\n18\n\n",
                   {"Measured span over 4 teeth: not a reading of this spline"}, {"Measured over"}},
        ReportCase{"HubWider", "N 120 x 3 x 38 x 9H\n\n6.305\n6.361\n5.25\n109.4\n",
                   {"Measured between balls: space width 6.441 mm, wider than the limits allow: 0.136 mm over "
                    "109.264 mm"},
                   {}},
        ReportCase{"HubNarrower", "N 120 x 3 x 38 x 9H\n\n6.305\n6.361\n5.25\n109.110\n",
                   {"Measured between balls: space width 6.271 mm, narrower than the limits allow: 0.058 mm under "
                    "109.168 mm"},
                   {}},
        ReportCase{"HubNoSuchReading", "N 120 x 3 x 38 x 9H\n\n6.305\n6.361\n5.25\n100\n",
                   {"Measured between balls: not a reading of this spline"}, {}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// The same limits as the drawing gives them, over the span or the balls:
// the tooth thickness they show comes out at 2.960 to 3.000 mm again, and a
// reading is judged at the drawing's own figures, equal within, one
// thousandth beyond outside.
INSTANTIATE_TEST_SUITE_P(
    DrawnLimits, SplinecheckLines,
    testing::Values(
        ReportCase{"SpanAtTheMost", "W 50 x 2 x 24 x 8f\nspan\n\n21.122\n21.157\n\n21.157\n54.178\n",
                   {"Tooth thickness, limits = 2.960 to 3.000 mm",
                    "The limits are those given: DIN 5480's come from the drawing",
                    "Span over 4 teeth, limits = 21.122 to 21.157 mm",
                    "Measured span over 4 teeth: tooth thickness 3.000 mm, within the limits",
                    "Measured over balls: tooth thickness 3.001 mm, within the limits"},
                   {}},
        ReportCase{"SpanOneUnder", "W 50 x 2 x 24 x 8f\nspan\n\n21.122\n21.157\n\n21.121\n\n",
                   {"Measured span over 4 teeth: tooth thickness 2.959 mm, thinner than the limits allow: 0.001 mm "
                    "under 21.122 mm"},
                   {}},
        // Over a count of its own, asked before its limits and not again; its
        // least, rounded from 2.960 mm, is a little under it.
        ReportCase{"SpanOverItsOwnCount", "W 50 x 2 x 24 x 8f\nspan\n5\n26.563\n26.598\n\n26.599\n\n",
                   {"Tooth thickness, limits = 2.959 to 3.000 mm", "Span over 5 teeth, limits = 26.563 to 26.598 mm",
                    "Measured span over 5 teeth: tooth thickness 3.001 mm, thicker than the limits allow: 0.001 mm "
                    "over 26.598 mm"},
                   {"Span over 4"}},
        ReportCase{"BallsOneOver", "W 50 x 2 x 24 x 8f\nb\n\n54.115\n54.177\n\n0\n54.178\n",
                   {"Tooth thickness, limits = 2.960 to 3.000 mm", "Over 4.000 mm balls, limits = 54.115 to 54.177 mm",
                    "Span over 4 teeth, limits = 21.122 to 21.157 mm",
                    "Measured over balls: tooth thickness 3.001 mm, thicker than the limits allow: 0.001 mm over "
                    "54.177 mm"},
                   {}},
        // DIN 5480-1's drawing data of W 120 x 3 x 38 x 8f, over 6 mm balls
        // 125.956 to 126.017 mm, is its actual tooth thickness of 6.180 to 6.220 mm.
        ReportCase{"DinDrawingDataOverBalls", "W 120 x 3 x 38 x 8f\nballs\n6\n125.956\n126.017\n\n0\n126.017\n",
                   {"Tooth thickness, limits = 6.180 to 6.220 mm", "Over 6.000 mm balls, limits = 125.956 to 126.017 mm",
                    "Measured over balls: tooth thickness 6.220 mm, within the limits"},
                   {}},
        // A limit typed finer than the report is judged as printed.
        ReportCase{"BallsRoundedAsPrinted", "W 50 x 2 x 24 x 8f\nballs\n\n54.1156\n54.1774\n\n0\n54.1772\n",
                   {"Over 4.000 mm balls, limits = 54.116 to 54.177 mm",
                    "Measured over balls: tooth thickness 3.000 mm, thicker than the limits allow: 0.0002 mm over "
                    "54.177 mm"},
                   {}},
        ReportCase{"HubBallsOneOver", "N 120 x 3 x 38 x 9H\nballs\n5.25\n109.168\n109.264\n109.265\n",
                   {"Space width, limits = 6.305 to 6.361 mm", "Between 5.250 mm balls, limits = 109.168 to 109.264 mm",
                    "Measured between balls: space width 6.362 mm, wider than the limits allow: 0.001 mm over "
                    "109.264 mm"},
                   {}},
        // ANSI B92.1 class 5's own limits over the usual pins, typed back as a
        // drawing's, give the class's tooth thickness.
        ReportCase{"AnsiPinsAtTheLeast", "EXT 30T x 12/24P x 30P x 5\npins\n\n2.7436\n2.7458\n\n\n2.7436\n",
                   {"Tooth thickness, limits = 0.1276 to 0.1290 in",
                    "The limits are ANSI B92.1 class 5's: m + λ = 0.00331 in, λ = 0.00191 in",
                    "Measured over pins: tooth thickness 0.1276 in, within the limits"},
                   {}},
        // A drawing's span may stand at the most effective tooth thickness as printed, 3.897 mm.
        ReportCase{"SpanAtTheEffective", "EXT 24z x 2.5m x 30P x 5f\n\nspan\n\n33.310\n33.375\n\n33.375\n0\n",
                   {"Span over 5 teeth, limits = 33.310 to 33.375 mm", "The limits are those given",
                    "Measured span over 5 teeth: tooth thickness 3.897 mm, within the limits"},
                   {}},
        // The class's own spans offered and taken: its limits, not none.
        ReportCase{"SpanOfTheClass", "EXT 24z x 2.5m x 30P x 5f\n\nspan\n\n\n\n\n33.3\n0\n",
                   {"Tooth thickness, limits = 3.822 to 3.867 mm",
                    "The limits are ISO 4156 class 5f's: T + λ = 74.8 µm, λ = 30.5 µm over 30 mm engaged, half the "
                    "pitch diameter",
                    "Measured span over 5 teeth: tooth thickness 3.811 mm, thinner than the limits allow: 0.010 mm "
                    "under 33.310 mm"},
                   {"No limits"}},
        // A reading converted as its limit was is judged as printed too: on the limit.
        ReportCase{"ConvertedReadingOnAConvertedLimit",
                   "W 50 x 2 x 24 x 8f\nballs\n\n2.1305 in\n2.1330 in\n\n0\n2.1330 in\n",
                   {"Over 4.000 mm balls, limits = 54.115 to 54.178 mm",
                    "Measured over balls: tooth thickness 3.001 mm, within the limits"},
                   {}},
        // A ball typed in inches is measured over as named, 4.000 mm, not 4.0005.
        ReportCase{"BallTypedInInches", "W 50 x 2 x 24 x 8f\nt\n2.960\n3.000\n0.1575 in\n\n0\n0\n",
                   {"Over 4.000 mm balls = 54.218 mm", "Over 4.000 mm balls, limits = 54.115 to 54.177 mm"},
                   {}},
        // A limit typed finer than the report is printed, and gives its readings, as rounded.
        ReportCase{"ThicknessRoundedAsPrinted", "W 50 x 2 x 24 x 8f\nt\n2.9604\n2.9996\n\n\n21.157\n0\n",
                   {"Tooth thickness, limits = 2.960 to 3.000 mm", "Span over 4 teeth, limits = 21.122 to 21.157 mm",
                    "Measured span over 4 teeth: tooth thickness 3.000 mm, within the limits"},
                   {}},
        ReportCase{"StandardByDefault", "EXT 30T x 12/24P x 30P x 5\n\n\n\n\n\n",
                   {"Tooth thickness, limits = 0.1276 to 0.1290 in",
                    "The limits are ANSI B92.1 class 5's: m + λ = 0.00331 in, λ = 0.00191 in",
                    "Over 0.1600 in pins, limits = 2.7436 to 2.7458 in"},
                   {}},
        ReportCase{"NoSpanLimits", "W 50 x 2 x 24 x 8f\nspan\n\n\n\n21.17\n\n",
                   {"No limits given: DIN 5480's come from the drawing, and a reading says what it measures",
                    "Measured span over 4 teeth: tooth thickness 3.015 mm"},
                   {", limits =", "limits allow"}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// The questions of each form, in their order: the pins settled before any
// reading over them, the count before the span's limits.
TEST(SplinecheckDialogue, EachFormAsksItsOwnQuestions) {
  struct Case {
    const char* input;
    const char* questions;
  };
  const Case cases[] = {
      {"EXT 24z x 2.5m x 30P x 5f\n\n\n\n\n\n\n",
       "Spline designation [W 50 x 2 x 24 x 8f] ? Length of engagement, 0 for half the pitch diameter [0 mm] ? "
       "Limits from the drawing: standard, thickness, span or balls [standard] ? "
       "Ball diameter, 0 for the usual size [0 mm] ? Span over how many teeth [5] ? "
       "Measured span over 5 teeth, 0 if not measured [0 mm] ? "
       "Measured over 5.000 mm balls, 0 if not measured [0 mm] ? "},
      {"EXT 24z x 2.5m x 30P x 5f\n\nspan\n\n33.31\n33.348\n\n\n\n",
       "Spline designation [W 50 x 2 x 24 x 8f] ? Length of engagement, 0 for half the pitch diameter [0 mm] ? "
       "Limits from the drawing: standard, thickness, span or balls [standard] ? Span over how many teeth [5] ? "
       "Span over 5 teeth, least [33.31 mm] ? Span over 5 teeth, most [33.348 mm] ? "
       "Ball diameter, 0 for the usual size [0 mm] ? Measured span over 5 teeth, 0 if not measured [0 mm] ? "
       "Measured over 5.000 mm balls, 0 if not measured [0 mm] ? "},
      {"INT 30T x 12/24P x 30P x 5\npins\n\n2.2957\n2.2984\n\n",
       "Spline designation [W 50 x 2 x 24 x 8f] ? Limits from the drawing: standard, width or pins [standard] ? "
       "Pin diameter, 0 for the usual size [0 in] ? Between 0.1440 in pins, least [2.2957 in] ? "
       "Between 0.1440 in pins, most [2.2984 in] ? Measured between 0.1440 in pins, 0 if not measured [0 in] ? "},
  };
  for (const Case& c : cases) {
    const Outcome run = testing_support::run_piped(c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find("? \n") + 2), kTitle + c.questions) << c.input;
  }
}

using testing_support::ErrorCase;

class SplinecheckError : public testing::TestWithParam<ErrorCase> {};

TEST_P(SplinecheckError, OneLineOnStandardErrorAndStatus2) {
  const Outcome run = testing_support::expect_refusal(GetParam(), "splinecheck");
  EXPECT_EQ(run.out.find("diameter ="), std::string::npos);
}

// A designation of 80 characters, as many as are read.
const std::string kEighty = "ANSI B92.1-1996 EXT 30T x 12/24P x 30P x 5 x 5 x 5 x 5 x 5 x 5 x 5 x 5 x 5 x 5 x";

const std::string kNone =
    "is none of DIN 5480 (W 50 x 2 x 24 x 8f), ISO 4156 (EXT 24z x 2.5m x 30P x 5f) or ANSI B92.1 "
    "(EXT 30T x 12/24P x 30P x 5)";

INSTANTIATE_TEST_SUITE_P(
    Designations, SplinecheckError,
    testing::Values(
        ErrorCase{"NoSpline", "M10 x 1.5\n", "the spline designation \"M10 x 1.5\" " + kNone},
        ErrorCase{"Gibberish", "\x1b[2J\n", "the spline designation \"?[2J\" " + kNone},
        ErrorCase{"DinShort", "W 50 x 2 x 24\n",
                  "the spline designation \"W 50 x 2 x 24\" is not one of DIN 5480: W or N, then reference "
                  "diameter, module, teeth and tolerance field, as W 50 x 2 x 24 x 8f"},
        ErrorCase{"NoTeeth", "W 50 x 2 x 0 x 8f\n",
                  "the spline designation \"W 50 x 2 x 0 x 8f\" has 0 teeth; a spline has 6 to 1000"},
        ErrorCase{"DinModule", "W 50 x 2.2 x 24 x 8f\n",
                  "the spline designation \"W 50 x 2.2 x 24 x 8f\" has a module of 2.2 mm, which DIN 5480 does not "
                  "list for this form (0.5, 0.6, 0.75, 0.8, 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4, 5, 6, 8, 10 mm)"},
        ErrorCase{"DinShiftTooLarge", "W 60 x 2 x 24 x 8f\n",
                  "the spline designation \"W 60 x 2 x 24 x 8f\" leaves a profile shift of +2.450, which "
                  "leaves no space between the shaft's teeth"},
        ErrorCase{"DinHubShiftTooSmall", "N 40 x 2 x 24 x 9H\n",
                  "the spline designation \"N 40 x 2 x 24 x 9H\" leaves a profile shift of -2.550, which puts the "
                  "working depth inside the base circle"},
        ErrorCase{"DinHubNoTeeth", "N 56 x 2 x 24 x 9H\n",
                  "the spline designation \"N 56 x 2 x 24 x 9H\" leaves a profile shift of +1.450, which leaves the "
                  "hub no teeth"},
        ErrorCase{"DinNoSpace", "W 56 x 2 x 24 x 8f\n",
                  "the spline designation \"W 56 x 2 x 24 x 8f\" leaves a profile shift of +1.450, which leaves no "
                  "space between the shaft's teeth"},
        ErrorCase{"DinNoTeeth", "W 44 x 2 x 24 x 8f\n",
                  "the spline designation \"W 44 x 2 x 24 x 8f\" leaves a profile shift of -1.550, which leaves the "
                  "shaft no teeth"},
        ErrorCase{"DinAngle", "W 50 x 2 x 20 x 24 x 8f\n",
                  "the spline designation \"W 50 x 2 x 20 x 24 x 8f\" has a pressure angle of 20 degrees; DIN "
                  "5480's is 30"},
        ErrorCase{"DinQuality", "W 50 x 2 x 24 x 4f\n",
                  "the spline designation \"W 50 x 2 x 24 x 4f\" has a quality of 4; DIN 5480's are 5 to 12"},
        ErrorCase{"DinHubFieldOnShaft", "W 50 x 2 x 24 x 9H\n",
                  "the spline designation \"W 50 x 2 x 24 x 9H\" has a tolerance field \"H\"; a shaft's (W) is a, "
                  "c, d, e, f, g, h, js, k, m or n"},
        ErrorCase{"DinShaftFieldOnHub", "N 50 x 2 x 24 x 9f\n",
                  "the spline designation \"N 50 x 2 x 24 x 9f\" has a tolerance field \"f\"; a hub's (N) is F, G "
                  "or H"},
        ErrorCase{"IsoModule", "EXT 24z x 2.2m x 30P x 5f\n",
                  "the spline designation \"EXT 24z x 2.2m x 30P x 5f\" has a module of 2.2 mm, which ISO 4156 does "
                  "not list for this form (0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4, 5, 6, 8, 10 mm)"},
        ErrorCase{"Iso45Coarse", "EXT 24z x 5m x 45 x 5f\n",
                  "the spline designation \"EXT 24z x 5m x 45 x 5f\" has a module of 5 mm, which ISO 4156 does not "
                  "list for this form (0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.5 mm)"},
        ErrorCase{"IsoForm", "EXT 24z x 2.5m x 20P x 5f\n",
                  "the spline designation \"EXT 24z x 2.5m x 20P x 5f\" is not one of ISO 4156: EXT or INT, then "
                  "teeth, module, form and class with its deviation, as EXT 24z x 2.5m x 30P x 5f"},
        ErrorCase{"IsoClass", "EXT 24z x 2.5m x 30P x 3f\n",
                  "the spline designation \"EXT 24z x 2.5m x 30P x 3f\" has a tolerance class of 3; ISO 4156's are 4 "
                  "to 7"},
        ErrorCase{"IsoHubDeviationOnShaft", "EXT 24z x 2.5m x 30P x 5H\n",
                  "the spline designation \"EXT 24z x 2.5m x 30P x 5H\" has a deviation \"H\"; an external spline's "
                  "is d, e, f, h, js or k"},
        ErrorCase{"IsoShaftDeviationOnHub", "INT 24z x 2.5m x 30P x 5f\n",
                  "the spline designation \"INT 24z x 2.5m x 30P x 5f\" has a deviation \"f\"; an internal spline's "
                  "is H"},
        ErrorCase{"AnsiStub", "EXT 30T x 12/20P x 30P x 5\n",
                  "the spline designation \"EXT 30T x 12/20P x 30P x 5\" has a stub pitch of 20; ANSI B92.1's is "
                  "twice the pitch, 24"},
        ErrorCase{"AnsiPitch", "EXT 30T x 7/14P x 30P x 5\n",
                  "the spline designation \"EXT 30T x 7/14P x 30P x 5\" has a pitch of 7, which ANSI B92.1 does not "
                  "list for the form 30P (2.5, 3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32)"},
        ErrorCase{"Ansi45Coarse", "EXT 30T x 5/10P x 45 x 5\n",
                  "the spline designation \"EXT 30T x 5/10P x 45 x 5\" has a pitch of 5, which ANSI B92.1 does not "
                  "list for the form 45 (10, 12, 16, 20, 24, 32, 40, 48, 64, 80, 128)"},
        ErrorCase{"AnsiClass", "INT 30T x 12/24P x 30P x 8\n",
                  "the spline designation \"INT 30T x 12/24P x 30P x 8\" has a tolerance class of 8; ANSI B92.1's "
                  "are 4 to 7"},
        ErrorCase{"AnsiFewTeeth", "INT 0T x 12/24P x 30P x 5\n",
                  "the spline designation \"INT 0T x 12/24P x 30P x 5\" has 0 teeth; a spline has 6 to 1000"},
        ErrorCase{"TooLong",
                  "W 50 x 2 x 24 x 8f W 50 x 2 x 24 x 8f W 50 x 2 x 24 x 8f W 50 x 2 x 24 x 8f W 50 x 2\n",
                  "the spline designation \"W 50 x 2 x 24 x 8f W 50 x 2 x 24 x 8f W...\": the reply is longer than "
                  "80 characters"},
        // 80 characters are read, and quoted whole; 81 are not.
        ErrorCase{"EightyCharacters", kEighty + "\n",
                  "the spline designation \"" + kEighty +
                      "\" is not one of ANSI B92.1: EXT or INT, then teeth, pitch over stub pitch, form and class, as "
                      "EXT 30T x 12/24P x 30P x 5"},
        ErrorCase{"EightyOneCharacters", kEighty + "5\n",
                  "the spline designation \"ANSI B92.1-1996 EXT 30T x 12/24P x 30P ...\": the reply is longer than "
                  "80 characters"},
        // Quoted whole, past the 39 characters of other replies.
        ErrorCase{"LongQuotedWhole", "ANSI B92.1-1996 EXT 30T x 12/24P x 30P x 5 x 5 x 5 x 5 x 5 x 5\n",
                  "the spline designation \"ANSI B92.1-1996 EXT 30T x 12/24P x 30P x 5 x 5 x 5 x 5 x 5 x 5\" is not "
                  "one of ANSI B92.1: EXT or INT, then teeth, pitch over stub pitch, form and class, as EXT 30T x "
                  "12/24P x 30P x 5"},
        ErrorCase{"NamesAnotherStandard", "DIN 5480 EXT 24z x 2.5m x 30P x 5f\n",
                  "the spline designation \"DIN 5480 EXT 24z x 2.5m x 30P x 5f\" names DIN 5480 but is written as "
                  "ISO 4156 writes a spline"},
        ErrorCase{"NamesIsoWritesDin", "ISO 4156 W 50 x 2 x 24 x 8f\n",
                  "the spline designation \"ISO 4156 W 50 x 2 x 24 x 8f\" names ISO 4156 but is written as DIN 5480 "
                  "writes a spline"},
        ErrorCase{"DinShiftOutside", "W 50 x 2 x 26 x 8f\n",
                  "the spline designation \"W 50 x 2 x 26 x 8f\" leaves a profile shift of -1.050, outside DIN "
                  "5480's -0.05 to +0.45: the pitch diameter lies above the major diameter"},
        ErrorCase{"IsoPastTheTables", "EXT 120z x 10m x 30P x 5h\n",
                  "the spline designation \"EXT 120z x 10m x 30P x 5h\" has a pitch diameter of 1200 mm, past the "
                  "1000 mm that ISO 286's tables reach"},
        ErrorCase{"IsoMajorPastTheTables", "EXT 100z x 10m x 30P x 5f\n",
                  "the spline designation \"EXT 100z x 10m x 30P x 5f\" has a major diameter of 1009.851 mm, past "
                  "the 1000 mm that ISO 286's tolerances reach"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Replies, SplinecheckError,
    testing::Values(
        ErrorCase{"LimitsReversed", "W 50 x 2 x 24 x 8f\n\n3\n2.9\n",
                  "the least actual tooth thickness, \"3\", exceeds the most, \"2.9\""},
        ErrorCase{"HubLimitsReversed", "N 50 x 2 x 24 x 9H\n\n3.1\n3.05\n",
                  "the least actual space width, \"3.1\", exceeds the most, \"3.05\""},
        ErrorCase{"PastTheEffective", "EXT 24z x 2.5m x 30P x 5f\n\nthickness\n\n3.9\n",
                  "the most actual tooth thickness, \"3.9\", exceeds the maximum effective, 3.897 mm, that ISO 4156 "
                  "allows"},
        ErrorCase{"UnderTheEffective", "INT 30T x 12/24P x 30P x 5\nwidth\n0.13\n\n",
                  "the least actual space width, \"0.13\", is under the minimum effective, 0.1309 in, that ANSI "
                  "B92.1 allows"},
        ErrorCase{"NoTooth", "W 50 x 2 x 24 x 8f\n\n0\n\n", "the least actual tooth thickness, \"0\", leaves no tooth"},
        ErrorCase{"NotANumber", "W 50 x 2 x 24 x 8f\n\n3 mn\n",
                  "the least actual tooth thickness must be a number, not \"3 mn\""},
        ErrorCase{"BallsTooSmall", "W 50 x 2 x 24 x 8f\n\n\n1\n",
                  "balls of \"1\" mm cannot touch both flanks of this spline within its limits"},
        ErrorCase{"DinSecondLimitMissing", "W 50 x 2 x 24 x 8f\n\n3\n\n",
                  "the most actual tooth thickness must be given with the least actual tooth thickness, \"3\""},
        ErrorCase{"DinLimitNotANumber", "W 50 x 2 x 24 x 8f\n\nnone\n",
                  "the least actual tooth thickness must be a number, not \"none\""},
        ErrorCase{"EngagementNegative", "EXT 24z x 2.5m x 30P x 5f\n-30\n",
                  "the length of engagement must be 0 or more, not \"-30\""},
        ErrorCase{"NegativeSpan", "W 50 x 2 x 24 x 8f\n\n\n\n\n-1\n",
                  "the measured span must be 0 or more, not \"-1\""},
        ErrorCase{"ClassLimitLeavesNoTooth", "EXT 50T x 128/256P x 45 x 7\nthickness\n\n\n",
                  "the least actual tooth thickness, \"0.0058\", the class's, leaves no tooth"},
        ErrorCase{"HugeLimit", "W 50 x 2 x 24 x 8f\n\n12345678\n",
                  "the least actual tooth thickness must be less than 10000000 mm, not \"12345678\": no spline is "
                  "that large"},
        ErrorCase{"HugeReading", "W 50 x 2 x 24 x 8f\n\n\n\n\n0\n12345678\n",
                  "the measurement over balls must be less than 10000000 mm, not \"12345678\": no spline is that "
                  "large"},
        ErrorCase{"CountPastTheTeeth", "W 50 x 2 x 24 x 8f\n\n\n\n24\n",
                  "the count of teeth spanned must be a whole number from 1 to 23, not \"24\""},
        ErrorCase{"CountAboveTheMajorDiameter", "W 50 x 2 x 24 x 8f\n\n\n\n6\n",
                  "jaws over 6 teeth touch above the major diameter: span fewer"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    DrawnLimits, SplinecheckError,
    testing::Values(
        ErrorCase{"NoSuchForm", "W 50 x 2 x 24 x 8f\nspam\n", "the limits must be thickness, span or balls, not \"spam\""},
        ErrorCase{"TwoForms", "EXT 24z x 2.5m x 30P x 5f\n\ns\n",
                  "the limits must be standard, thickness, span or balls, not \"s\": it begins more than one of them"},
        ErrorCase{"NoSpanOfAHub", "N 50 x 2 x 24 x 9H\nspan\n", "the limits must be width or balls, not \"span\""},
        ErrorCase{"ClassLeavesNoTooth", "EXT 50T x 128/256P x 45 x 7\n\n",
                  "the class's limits of the actual tooth thickness leave no tooth: give the drawing's"},
        ErrorCase{"SpanLeavesNoTooth", "W 50 x 2 x 24 x 8f\nspan\n\n18\n", "the least span, \"18\" mm, leaves no tooth"},
        ErrorCase{"SpanAboveTheMajor", "W 50 x 2 x 24 x 8f\nspan\n\n21.1\n30\n",
                  "the most span, \"30\" mm, puts the jaws above the major diameter"},
        ErrorCase{"SpanReversed", "W 50 x 2 x 24 x 8f\nspan\n\n21.157\n21.122\n",
                  "the least span, \"21.157\" mm, exceeds the most, \"21.122\" mm"},
        // 3.897 mm of tooth, the most effective, spans 33.375 mm over 5 teeth as printed.
        ErrorCase{"SpanPastTheEffective", "EXT 24z x 2.5m x 30P x 5f\n\nspan\n\n33.31\n33.376\n",
                  "the most span, \"33.376\" mm, is over 33.375 mm, the span at the maximum effective tooth "
                  "thickness, 3.897 mm, that ISO 4156 allows"},
        ErrorCase{"HubPinsUnderTheEffective", "INT 30T x 12/24P x 30P x 5\npins\n\n2.2920\n",
                  "the least measurement between pins, \"2.2920\" in, is under 2.2921 in, the measurement between "
                  "pins at the minimum effective space width, 0.1309 in, that ANSI B92.1 allows"},
        ErrorCase{"TooThickForASpace", "W 50 x 2 x 24 x 8f\n\n7\n", "the least actual tooth thickness, \"7\", leaves no space"},
        ErrorCase{"BallsMeasureNoSuch", "W 50 x 2 x 24 x 8f\nballs\n\n70\n",
                  "the least measurement over balls, \"70\" mm, is what no balls of this size touching both flanks "
                  "measure"},
        ErrorCase{"HubBallsMeasureNoSuch", "N 50 x 2 x 24 x 9H\nballs\n\n40\n",
                  "the least measurement between balls, \"40\" mm, is what no balls of this size touching both flanks "
                  "measure"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(SplinecheckOutputFailure, FullDiskIsReportedWithStatus1) {
  const Outcome run = testing_support::run_with_output("\n\n\n\n\n\n\n", open("/dev/full", O_WRONLY | O_CLOEXEC));
  EXPECT_EQ(run.err, "splinecheck: cannot write standard output: No space left on device\n");
  EXPECT_EQ(run.status, 1);
}

// A lot of W 50 x 2 x 24 x 8f shafts over the usual 4 mm balls, 54.115 to
// 54.177 mm for tooth thicknesses of 2.960 to 3.000 mm: a typo asked again,
// a part past each limit and one at each, in the verdicts' own words.
TEST(SplinecheckLot, EachPartJudgedSummedUpAndRecorded) {
  const std::string path = testing::TempDir() + "splinecheck-lot.csv";
  std::remove(path.c_str());
  const std::string input = "W 50 x 2 x 24 x 8f\n\n2.960\n3.000\n\n\n0\n54.15\n54.1x\n54,1\n54.2\n54.177\n54.115\n";
  const Outcome run = testing_support::run_with_args({"--csv", path}, input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "splinecheck: the measurement over balls must be a number, not \"54.1x\"\n");
  const std::string question = "Next part over balls, empty to end [end] ? ";
  std::string rest = run.out.substr(run.out.find("\nMeasured ") + 1);
  for (std::size_t at = rest.find(question); at != std::string::npos; at = rest.find(question)) {
    rest.erase(at, question.size());
  }
  EXPECT_EQ(rest,
            "Measured over balls: tooth thickness 2.982 mm, within the limits\n"
            "Part 2 over balls: tooth thickness 2.950 mm, thinner than the limits allow: 0.015 mm under 54.115 mm\n"
            "Part 3 over balls: tooth thickness 3.015 mm, thicker than the limits allow: 0.023 mm over 54.177 mm\n"
            "Part 4 over balls: tooth thickness 3.000 mm, within the limits\n"
            "Part 5 over balls: tooth thickness 2.960 mm, within the limits\n"
            "\n"
            "Lot of 5 parts: 3 within the limits, 1 thinner, 1 thicker\n"
            "Over balls in the lot: least 54.100, most 54.200, mean 54.148, standard deviation 0.042 mm\n"
            "Tooth thickness in the lot: least 2.950, most 3.015, mean 2.981, standard deviation 0.027 mm\n"
            "Capability of the lot over balls: Cp 0.25, Cpk 0.23\n"
            "Over balls against the limits, 54.115 to 54.177 mm, a mark a part:\n"
            "  thinner, under 54.115       1 |*\n"
            "  54.115 to under 54.128      1 |*\n"
            "  54.128 to under 54.141      0 |\n"
            "  54.141 to under 54.154      1 |*\n"
            "  54.154 to under 54.167      0 |\n"
            "  54.167 to 54.177            1 |*\n"
            "  thicker, over 54.177        1 |*\n");
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  testing_support::CsvRecords rows;
  std::string error;
  ASSERT_TRUE(testing_support::read_csv(text, &rows, &error)) << error;
  // The time of each reading aside, which the gearcheck tests check.
  for (std::size_t i = 1; i < rows.size(); ++i) rows[i][1] = "";
  const std::string gear = "DIN 5480 shaft, 24 teeth, module 2, quality 8f; over 4.000 mm balls 54.115 to 54.177 mm";
  EXPECT_EQ(rows, (testing_support::CsvRecords{
                      {"part", "time", "reading", "unit", "width", "status", "beyond", "verdict", "gear"},
                      {"1", "", "54.15", "mm", "2.982", "within", "0", "tooth thickness 2.982 mm, within the limits", gear},
                      {"2", "", "54.1", "mm", "2.950", "thinner", "-0.015",
                       "tooth thickness 2.950 mm, thinner than the limits allow: 0.015 mm under 54.115 mm", gear},
                      {"3", "", "54.2", "mm", "3.015", "thicker", "0.023",
                       "tooth thickness 3.015 mm, thicker than the limits allow: 0.023 mm over 54.177 mm", gear},
                      {"4", "", "54.177", "mm", "3.000", "within", "0", "tooth thickness 3.000 mm, within the limits", gear},
                      {"5", "", "54.115", "mm", "2.960", "within", "0", "tooth thickness 2.960 mm, within the limits",
                       gear}}));
  std::remove(path.c_str());
}

// Runs the session of input with its lot recorded in a new file at path;
// returns the record's rows, none where it cannot be read.
testing_support::CsvRecords recorded(const std::string& path, const std::string& input) {
  std::remove(path.c_str());
  const Outcome run = testing_support::run_with_args({"--csv", path}, input);
  EXPECT_EQ(run.status, 0) << run.err;
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  testing_support::CsvRecords rows;
  std::string error;
  EXPECT_TRUE(testing_support::read_csv(text, &rows, &error)) << error;
  return rows;
}

// A lot judged at the drawing's own limits in each form it takes, and its
// record naming them: one thousandth past a limit is outside.
TEST(SplinecheckLot, DrawnLimitsJudgeEachPartAndAreRecorded) {
  struct Case {
    const char* input;
    const char* gear;
    const char* status;  // of the second part, one thousandth past a limit
    const char* beyond;
  };
  const Case cases[] = {
      {"W 50 x 2 x 24 x 8f\nballs\n\n54.115\n54.177\n\n0\n54.177\n54.178\n",
       "DIN 5480 shaft, 24 teeth, module 2, quality 8f; over 4.000 mm balls 54.115 to 54.177 mm", "thicker", "0.001"},
      {"W 50 x 2 x 24 x 8f\nspan\n5\n26.563\n26.598\n\n26.598\n0\n26.599\n",
       "DIN 5480 shaft, 24 teeth, module 2, quality 8f; span over 5 teeth 26.563 to 26.598 mm", "thicker", "0.001"},
      {"N 120 x 3 x 38 x 9H\nballs\n5.25\n109.168\n109.264\n109.168\n109.167\n",
       "DIN 5480 hub, 38 teeth, module 3, quality 9H; between 5.250 mm balls 109.168 to 109.264 mm", "narrower",
       "-0.001"},
  };
  const std::string path = testing::TempDir() + "splinecheck-drawn.csv";
  for (const Case& c : cases) {
    const testing_support::CsvRecords rows = recorded(path, c.input);
    ASSERT_EQ(rows.size(), 3U) << c.input;
    EXPECT_EQ(rows[1][5], "within") << c.input;
    EXPECT_EQ(rows[2][5], c.status) << c.input;
    EXPECT_EQ(rows[2][6], c.beyond) << c.input;
    EXPECT_EQ(rows[2][8], c.gear) << c.input;
  }
  std::remove(path.c_str());
}

// The record's gear cell names the whole designation, the form of ISO 4156
// and ANSI B92.1 too, and without limits says so rather than give a pair of
// nominal figures.
TEST(SplinecheckLot, TheGearCellNamesTheSplineAndItsLimits) {
  struct Case {
    const char* input;
    const char* cell;
  };
  const Case cases[] = {
      {"W 50 x 2 x 24 x 8f\nt\n\n\n\n21.121\n0\n",
       "DIN 5480 shaft, 24 teeth, module 2, quality 8f; span over 4 teeth, no limits"},
      {"ANSI B92.1 EXT 30T x 12/24P x 37.5 x 7\n\n\n\n0\n2.745\n",
       "ANSI B92.1 shaft, 30 teeth, 12 DP, form 37.5, class 7; over 0.1600 in pins 2.7311 to 2.7346 in"},
      {"INT 24z x 2.5m x 30R x 6H\n\n\n\n53.7\n",
       "ISO 4156 hub, 24 teeth, module 2.5, form 30R, class 6H; between 4.375 mm balls 53.648 to 53.789 mm"},
  };
  const std::string path = testing::TempDir() + "splinecheck-cell.csv";
  for (const Case& c : cases) {
    const testing_support::CsvRecords rows = recorded(path, c.input);
    ASSERT_EQ(rows.size(), 2U) << c.input;
    EXPECT_EQ(rows[1][8], c.cell) << c.input;
  }
  std::remove(path.c_str());
}

// The record is splinecheck's own: opened before the first question, a file
// that is not one refused, one of its own appended to.
TEST(SplinecheckLot, TheRecordIsOpenedFirstAndAppendedTo) {
  const std::string input = "W 50 x 2 x 24 x 8f\n\n2.960\n3.000\n\n\n0\n54.15\n54.1\n";
  const Outcome refused = testing_support::run_with_args({"--csv", "/dev/null"}, input);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "splinecheck: the record \"/dev/null\" is not a regular file: it is left as it is\n");
  const std::string path = testing::TempDir() + "splinecheck-append.csv";
  std::remove(path.c_str());
  EXPECT_EQ(testing_support::run_with_args({"--csv", path}, input).status, 0);
  EXPECT_EQ(testing_support::run_with_args({"--csv", path}, input).status, 0);
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  testing_support::CsvRecords rows;
  std::string error;
  ASSERT_TRUE(testing_support::read_csv(text, &rows, &error)) << error;
  ASSERT_EQ(rows.size(), 5U);
  EXPECT_EQ(rows[4][0], "4");
  EXPECT_EQ(rows[4][2], "54.1");
  std::remove(path.c_str());
  // A gearcheck record is not one to append to.
  const std::string gear = testing::TempDir() + "gearcheck-made.csv";
  {
    std::ofstream out(gear, std::ios::binary | std::ios::trunc);
    out << "part,time,reading,unit,thinning,status,beyond,verdict,gear\r\n";
  }
  const Outcome foreign = testing_support::run_with_args({"--csv", gear}, input);
  EXPECT_EQ(foreign.status, 2);
  EXPECT_EQ(foreign.err, "splinecheck: the record \"" + gear +
                             "\" holds something else than a record of this program: it is left as it is\n");
  std::remove(gear.c_str());
}

}  // namespace

namespace {

// The lot's summary from its first line to the end of the output.
std::string summary_of(const std::string& input) {
  const Outcome run = testing_support::run_piped(input);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::size_t at = run.out.find("Lot of ");
  return at == std::string::npos ? run.out : run.out.substr(at);
}

// More parts past one limit than the other, so that a tally that swapped
// its rows below and above the limits shows it; a hub's rows run by its
// reading too, a narrower space first. Without limits there is no tally.
TEST(SplinecheckLot, TallyKeepsEachSideApart) {
  struct Case {
    const char* input;
    const char* summary;
  };
  const Case cases[] = {
      {"W 50 x 2 x 24 x 8f\n\n2.960\n3.000\n\n\n0\n54.15\n54.1\n54.05\n54.2\n",
       "Lot of 4 parts: 1 within the limits, 2 thinner, 1 thicker\n"
       "Over balls in the lot: least 54.050, most 54.200, mean 54.125, standard deviation 0.065 mm\n"
       "Tooth thickness in the lot: least 2.918, most 3.015, mean 2.966, standard deviation 0.042 mm\n"
       "Over balls against the limits, 54.115 to 54.177 mm, a mark a part:\n"
       "  thinner, under 54.115       2 |**\n"
       "  54.115 to under 54.128      0 |\n"
       "  54.128 to under 54.141      0 |\n"
       "  54.141 to under 54.154      1 |*\n"
       "  54.154 to under 54.167      0 |\n"
       "  54.167 to 54.177            0 |\n"
       "  thicker, over 54.177        1 |*\n"},
      {"N 120 x 3 x 38 x 9H\n\n6.305\n6.361\n5.25\n109.2\n109.110\n109.4\n109.45\n",
       "Lot of 4 parts: 1 within the limits, 1 narrower, 2 wider\n"
       "Between balls in the lot: least 109.110, most 109.450, mean 109.290, standard deviation 0.161 mm\n"
       "Space width in the lot: least 6.271, most 6.470, mean 6.376, standard deviation 0.095 mm\n"
       "Between balls against the limits, 109.168 to 109.264 mm, a mark a part:\n"
       "  narrower, under 109.168       1 |*\n"
       "  109.168 to under 109.188      0 |\n"
       "  109.188 to under 109.208      1 |*\n"
       "  109.208 to under 109.228      0 |\n"
       "  109.228 to under 109.248      0 |\n"
       "  109.248 to 109.264            0 |\n"
       "  wider, over 109.264           2 |**\n"},
      {"W 50 x 2 x 24 x 8f\n\n\n\n\n0\n54.218\n54.1\n54.3\n",
       "Lot of 3 parts\n"
       "Over balls in the lot: least 54.100, most 54.300, mean 54.206, standard deviation 0.101 mm\n"
       "Tooth thickness in the lot: least 2.950, most 3.080, mean 3.019, standard deviation 0.065 mm\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(summary_of(c.input), c.summary) << c.input;
}

}  // namespace
