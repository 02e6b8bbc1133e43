// gearcheck driven through pipes: the dialogue, the report lines scripts
// read, the verdicts on readings and every refusal.
#include <fcntl.h>
#include <unistd.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process.h"
#include "report_lines.h"

namespace {

using namespace std::string_literals;

using testing_support::Outcome;

const std::string kTitle = "INSPECTION FIGURES OF A GEAR\n\n";

const std::string kInchQuestions =
    "Units, in or mm [in] ? Diametral pitch [6] ? Number of teeth on gear [30] ? External or internal [external] ? "
    "Pressure angle [20 deg] ? Helix angle, 0 for spur [0 deg] ? Profile shift coefficient [0] ? "
    "Outside diameter, 0 for the standard one [0 in] ? "
    "Limits from the drawing: thinning, thickness, span or pins [thinning] ? "
    "Tooth thinning for backlash, least [none] ? Tooth thinning for backlash, most [0.001 in] ? "
    "Pin diameter, 0 for the standard size [0 in] ? Span over how many teeth [4] ? "
    "Measured span over 4 teeth, 0 if not measured [0 in] ? "
    "Measured over 0.1440 in pins, 0 if not measured [0 in] ? ";

using testing_support::has_line;
using testing_support::report_lines;

// 30 teeth at 12 diametral pitch and 20 degrees, thinned 0.001 to 0.002 in,
// over the standard pins, with a span and a reading over pins.
const std::string kThinnedGear = "in\n12\n30\n\n\n\n\n\n\n0.001\n0.002\n\n\n0.8949\n2.6970\n";

TEST(GearcheckReport, AThinnedGearByteForByte) {
  const Outcome run = testing_support::run_piped(kThinnedGear);
  EXPECT_EQ(run.out, kTitle + kInchQuestions +
                         "\n"
                         "Pitch diameter = 2.5000 in\n"
                         "Base diameter = 2.3492 in\n"
                         "Outside diameter = 2.6667 in\n"
                         "Root diameter = 2.2917 in\n"
                         "\n"
                         "Span over 4 teeth = 0.8961 in\n"
                         "Span over 4 teeth, thinned = 0.8942 to 0.8951 in\n"
                         "Jaws touch the flanks at a diameter of 2.5143 in, 2.5136 in thinned\n"
                         "Over 0.1440 in pins = 2.7008 in\n"
                         "Over 0.1440 in pins, thinned = 2.6961 to 2.6985 in\n"
                         "Pins touch the flanks at a diameter of 2.5035 in, 2.4993 in thinned\n"
                         "Pins stand 0.0147 in above the tip\n"
                         "Chordal thickness = 0.1308 in at a chordal height of 0.0850 in\n"
                         "Chordal thickness, thinned = 0.1288 to 0.1298 in\n"
                         "\n"
                         "Measured span: teeth thinned by 0.0012 in, within the limits\n"
                         "Measured over pins: teeth thinned by 0.0016 in, within the limits\n"
                         "Next part over pins, empty to end [end] ? \n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(GearcheckDialogue, QuestionsFollowTheUnitsTheKindAndTheHelix) {
  const Outcome run = testing_support::run_piped("mm\n\n60\ni\n\n15\n\n\n\n\n\n\n");
  EXPECT_EQ(run.out.substr(0, run.out.find("? \n") + 2),
            kTitle +
                "Units, in or mm [in] ? Module [2 mm] ? Number of teeth on gear [30] ? "
                "External or internal [external] ? Pressure angle [20 deg] ? Helix angle, 0 for spur [0 deg] ? "
                "Profile shift coefficient [0] ? Inside diameter, 0 for the standard one [0 mm] ? "
                "Limits from the drawing: thinning, thickness or balls [thinning] ? "
                "Tooth thinning for backlash, least [none] ? Ball diameter, 0 for the standard size [0 mm] ? "
                "Measured between 3.320 mm balls, 0 if not measured [0 mm] ? ");
  EXPECT_EQ(run.status, 0) << run.err;
}

using testing_support::ReportCase;

class GearcheckLines : public testing::TestWithParam<ReportCase> {};

TEST_P(GearcheckLines, ReportHoldsTheseLines) { testing_support::expect_report(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Gears, GearcheckLines,
    testing::Values(
        // Machinery's Handbook, its table of measurement over wires of spur gears.
        ReportCase{"HandbookWires", "in\n1\n32\n\n\n\n\n\n\n\n\n\n\n\n", {"Over 1.7280 in pins = 34.4130 in"}, {}},
        ReportCase{"HandbookWiresAt4", "in\n4\n32\n\n\n\n\n\n\n\n\n\n\n\n", {"Over 0.4320 in pins = 8.6032 in"}, {}},
        // "Calculation of geometry for helical gear" (MESYS), module 1 over 1.7 mm balls.
        ReportCase{"MetricPins", "mm\n1\n20\n\n\n\n\n\n\n\n1.7\n\n\n\n",
                   {"Over 1.700 mm pins = 22.294 mm", "Pins touch the flanks at a diameter of 19.959 mm"},
                   {"Over 1.700 mm pins, thinned", "Pins lie"}},
        // Elements of Metric Gear Technology, section 10, "Tooth Thickness".
        ReportCase{"ShiftedChordal", "mm\n10\n12\n\n\n\n0.3\n\n\n\n\n\n\n\n",
                   {"Chordal thickness = 17.826 mm at a chordal height of 13.666 mm"}, {"Virtual"}},
        ReportCase{"HelicalChordal", "mm\n5\n16\n\n20\n25\n0.2\n\n\n\n\n\n\n\n",
                   {"Normal chordal thickness = 8.573 mm at a chordal height of 6.171 mm",
                    "Virtual tooth count = 21.4928, z / cos^3 of the helix angle as the handbooks give it",
                    "Transverse module = 5.5169 mm", "Transverse pressure angle = 21.8802 deg",
                    "Base helix angle = 23.3990 deg", "Face width needed for the span = 15.515 mm"},
                   {"Chordal"}},
        // The steepest helix taken: m_t = 2 / cos 45, tan a_t = tan 20 / cos 45,
        // tan b_b = tan 45 cos a_t, z_v = 20 / cos^3 45.
        ReportCase{"HelixOf45", "mm\n2\n20\n\n\n45\n\n\n\n\n\n\n\n\n",
                   {"Transverse module = 2.8284 mm", "Transverse pressure angle = 27.2363 deg",
                    "Base helix angle = 41.6411 deg",
                    "Virtual tooth count = 56.5685, z / cos^3 of the helix angle as the handbooks give it"},
                   {}},
        // The metric standard pin touches at the reference circle of an unshifted gear: 1.7204 mm on this one.
        ReportCase{"MetricStandardPin", "mm\n1\n20\n\n\n\n\n\n\n\n\n\n\n\n",
                   {"Over 1.720 mm pins = 22.363 mm", "Pins touch the flanks at a diameter of 19.993 mm"}, {}},
        // A shifted gear's touches where the shift carries it, (z + 2 x) m: 32 mm
        // here, and stands clear of the tip; at x 0.6, 31.2 mm.
        ReportCase{"ShiftedStandardPin", "mm\n1\n30\n\n\n\n1.0\n\n\n\n\n\n\n\n",
                   {"Over 2.150 mm pins = 35.216 mm", "Pins touch the flanks at a diameter of 31.995 mm",
                    "Pins stand 0.608 mm above the tip"},
                   {}},
        ReportCase{"LessShiftedStandardPin", "mm\n1\n30\n\n\n\n0.6\n\n\n\n\n\n\n\n",
                   {"Over 1.930 mm pins = 34.010 mm", "Pins touch the flanks at a diameter of 31.205 mm",
                    "Pins stand 0.405 mm above the tip"},
                   {}},
        // The inch standard pin as printed, 0.2469 and 0.1234 in, is the one
        // measured over: with 1.728 / P unrounded these read 4.6300 and 2.3150 in.
        ReportCase{"InchPinAt7", "in\n7\n30\n\n\n\n\n\n\n\n\n\n\n\n", {"Over 0.2469 in pins = 4.6302 in"}, {}},
        ReportCase{"InchPinAt14", "in\n14\n30\n\n\n\n\n\n\n\n\n\n\n\n", {"Over 0.1234 in pins = 2.3149 in"}, {}},
        // The caliper's tongue bridges the concave tip of an internal tooth, on its edges.
        ReportCase{"Internal", "mm\n2\n60\ninternal\n\n\n\n\n\n0.05\n0.1\n\n117.3\n",
                   {"Inside diameter = 116.000 mm", "Root diameter = 125.000 mm", "Between 3.310 mm pins = 115.605 mm",
                    "Between 3.310 mm pins, thinned = 115.753 to 115.898 mm",
                    "Chordal thickness = 3.141 mm at a chordal height of 1.987 mm",
                    "Pins stand 0.051 mm inside the tips",
                    "Measured between pins: spaces widened by 0.607 mm, wider than the limits allow: 1.402 mm over "
                    "115.898 mm"},
                   {"Span", "Outside", "Jaws"}},
        ReportCase{"OddHelicalInch", "in\n8\n31\nE\n14.5\n15\n0.3\n\n\n\n\n\n\n\n",
                   {"Over 0.2160 in balls = 4.3691 in",
                    "Balls lie in the spaces nearest opposite, 174.1935 deg apart, since the tooth count is odd",
                    "Transverse diametral pitch = 7.7274"},
                   {"Pins"}},
        // Tips inside the base circle (20 degrees, under 34 teeth): the involute
        // that exists still takes the pins, between 55.690 mm (inv phi = inv a +
        // e / d - D / d_b, M = d_b / cos phi - D).
        ReportCase{"InternalTipsInsideTheBase", "mm\n2\n30\ni\n\n\n\n\n\n\n\n\n",
                   {"Inside diameter = 56.000 mm", "Between 3.280 mm pins = 55.690 mm",
                    "Pins touch the flanks at a diameter of 60.013 mm"},
                   {}},
        // A pinion whose standard tips would be pointed, turned to 13 mm: the
        // flanks end 0.2 mm under it, and the chordal height is taken from it,
        // 1.5 mm over the reference circle and the chord's sag.
        ReportCase{"TurnedDownPinion", "mm\n1\n10\n\n\n\n0.8\n13\n\n\n\n\n\n\n",
                   {"Outside diameter = 13.000 mm", "Chordal thickness = 2.137 mm at a chordal height of 1.615 mm",
                    "Over 3.020 mm pins = 16.609 mm", "Pins touch the flanks at a diameter of 11.597 mm"},
                   {}},
        ReportCase{"PinsNearTheTip", "mm\n1\n30\n\n\n\n\n\n\n\n3.1\n\n\n\n",
                   {"Pins touch at a diameter of 31.989 mm, off the working flanks, which run from 28.534 to 31.800 mm"},
                   {}},
        // Either limit off the flanks puts the contact off them: here the
        // unthinned pins are above the broken tip edge, the thinnest on the flanks...
        ReportCase{"PinsOffTheFlanksUnthinned", "mm\n1\n30\n\n\n\n\n\n\n0\n0.2\n3.1\n\n\n\n",
                   {"Pins touch at a diameter of 31.989 mm, 31.684 mm thinned, off the working flanks, which run from "
                    "28.534 to 31.800 mm"},
                   {}},
        // ... and here the spaces widened to the most let the pins touch outside the form circle.
        ReportCase{"PinsOffTheFlanksThinned", "mm\n1\n100\ni\n30\n\n-0.5\n\n\n0\n0.15\n0.5\n\n",
                   {"Pins touch at a diameter of 100.969 mm, 101.225 mm thinned, off the working flanks, which run from "
                    "97.200 to 101.139 mm"},
                   {}},
        ReportCase{"PinsUnderTheTip", "mm\n1\n30\n\n\n\n0.5\n\n\n\n1.22\n\n\n\n",
                   {"Pins stand 0.768 mm under the tip: a micrometer cannot bear on them; take larger ones"}, {}},
        ReportCase{"PinsLevelWithTheTip", "mm\n1\n40\n\n\n\n\n\n\n\n1.613\n\n\n\n",
                   {"Pins stand level with the tip: a micrometer cannot bear on them; take larger ones"}, {}},
        // Readings against limits 0.001 to 0.002 in, which print 0.8942 to
        // 0.8951 in over 4 teeth and 2.6961 to 2.6985 in over the pins: the
        // unthinned span reads 0.89605 in, the unthinned gear 2.70085 in over
        // the pins. Each verdict is on the reading, past the limit it names.
        ReportCase{"Thicker", "in\n12\n30\n\n\n\n\n\n\n0.001\n0.002\n\n\n0.8961\n2.7008\n",
                   {"Measured span: teeth thickened by 0.0001 in, thicker than the limits allow: 0.0010 in over 0.8951 in",
                    "Measured over pins: teeth thinned by 0.0000 in, thicker than the limits allow: 0.0023 in over "
                    "2.6985 in"},
                   {}},
        ReportCase{"Thinner", "in\n12\n30\n\n\n\n\n\n\n0.001\n0.002\n\n\n0.8938\n2.6950\n",
                   {"Measured span: teeth thinned by 0.0024 in, thinner than the limits allow: 0.0004 in under 0.8942 in",
                    "Measured over pins: teeth thinned by 0.0024 in, thinner than the limits allow: 0.0011 in under "
                    "2.6961 in"},
                   {}},
        // A reading a hair over the unthinned gear shows no thinning, not -0;
        // with no limits given there is no verdict.
        ReportCase{"NoThinning", "in\n12\n30\n\n\n\n\n\n\n\n\n\n0.89607\n\n",
                   {"Measured span: teeth thinned by 0.0000 in"}, {"Span over 4 teeth, thinned"}},
        // One thinning given: the most is the least.
        ReportCase{"MostIsTheLeast", "in\n12\n30\n\n\n\n\n\n\n0.001\n\n\n\n0.8951\n2.6985\n",
                   {"Span over 4 teeth, thinned = 0.8951 to 0.8951 in",
                    "Measured span: teeth thinned by 0.0010 in, within the limits",
                    "Measured over pins: teeth thinned by 0.0010 in, within the limits"},
                   {}},
        // Readings no gear of this design gives: over 3 teeth of a 16 DP gear
        // 0.3 in would thin its 0.0982 in teeth by 0.1903 in; over pins, less
        // than the centres inside the base circle, or more than the outside
        // diameter and two pins.
        ReportCase{"SpanThinnerThanATooth", "in\n16\n20\n\n\n\n\n\n\n\n\n\n0.3\n\n",
                   {"Measured span: not a reading of this gear"}, {}},
        ReportCase{"OverPinsTooSmall", "in\n12\n30\n\n\n\n\n\n\n\n\n\n\n0.3\n",
                   {"Measured over pins: not a reading of this gear"}, {}},
        ReportCase{"OverPinsAboveTheTips", "in\n12\n30\n\n\n\n\n\n\n\n\n\n\n2.9548\n",
                   {"Measured over pins: not a reading of this gear"}, {}},
        // Readings on the printed limits are within them; one count beyond, outside.
        ReportCase{"AtThePrintedLimits", "in\n12\n30\n\n\n\n\n\n\n0.001\n0.002\n\n\n0.8951\n2.6961\n",
                   {"Measured span: teeth thinned by 0.0010 in, within the limits",
                    "Measured over pins: teeth thinned by 0.0020 in, within the limits"},
                   {}},
        ReportCase{"OneCountBeyond", "in\n12\n30\n\n\n\n\n\n\n0.001\n0.002\n\n\n0.8941\n2.6986\n",
                   {"Measured span: teeth thinned by 0.0021 in, thinner than the limits allow: 0.0001 in under 0.8942 in",
                    "Measured over pins: teeth thinned by 0.0009 in, thicker than the limits allow: 0.0001 in over "
                    "2.6985 in"},
                   {}},
        // Limits as a drawing gives them. Module 2, 30 teeth: the span over 4
        // teeth is 2 cos 20 (3.5 pi + 30 inv 20) = 21.5051 mm unthinned and
        // falls by cos 20 a mm of thinning; the tooth is pi mm thick. So a
        // tooth 3.0416 to 3.0916 mm thick, thinned 0.1 to 0.05 mm, spans
        // 21.411 to 21.458 mm.
        ReportCase{"ThicknessFromTheDrawing", "mm\n2\n30\n\n\n\n\n\nthickness\n3.0416\n3.0916\n\n\n21.411\n0\n",
                   {"Span over 4 teeth, thinned = 21.411 to 21.458 mm", "Over 3.410 mm pins, thinned = 64.414 to 64.536 mm",
                    "Measured span: teeth thinned by 0.100 mm, within the limits"},
                   {}},
        // The span's own limits stand as printed, the pins' are worked out from them.
        ReportCase{"SpanFromTheDrawing", "mm\n2\n30\n\n\n\n\n\nspan\n\n21.411\n21.458\n\n21.458\n0\n",
                   {"Span over 4 teeth, thinned = 21.411 to 21.458 mm", "Over 3.410 mm pins, thinned = 64.413 to 64.536 mm",
                    "Measured span: teeth thinned by 0.050 mm, within the limits"},
                   {}},
        // Over its own count of teeth, 5: 2 cos 20 (4.5 pi + 30 inv 20) = 27.410 mm.
        ReportCase{"SpanOverItsOwnCount", "mm\n2\n30\n\n\n\n\n\nsp\n5\n27.3\n27.35\n\n27.351\n0\n",
                   {"Span over 5 teeth = 27.410 mm", "Span over 5 teeth, thinned = 27.300 to 27.350 mm",
                    "Measured span: teeth thinned by 0.062 mm, thicker than the limits allow: 0.001 mm over 27.350 mm"},
                   {"Span over 4"}},
        ReportCase{"CountSetWithThinning", "mm\n2\n30\n\n\n\n\n\n\n\n\n5\n\n\n", {"Span over 5 teeth = 27.410 mm"}, {}},
        ReportCase{"PinsFromTheDrawing", "mm\n2\n30\n\n\n\n\n\nPINS\n\n64.414\n64.536\n\n0\n64.413\n",
                   {"Over 3.410 mm pins, thinned = 64.414 to 64.536 mm", "Span over 4 teeth, thinned = 21.411 to 21.458 mm",
                    "Measured over pins: teeth thinned by 0.100 mm, thinner than the limits allow: 0.001 mm under "
                    "64.414 mm"},
                   {}},
        // One tooth: 2 cos 20 (pi / 2 + 30 inv 20) = 3.792 mm; a pin typed
        // finer than it is printed is measured over as printed.
        ReportCase{"SpanOverOneTooth", "mm\n2\n30\n\n\n\n\n\n\n\n\n1\n0\n0\n", {"Span over 1 tooth = 3.792 mm"}, {}},
        ReportCase{"PinTypedFiner", "mm\n2\n30\n\n\n\n\n\n\n\n3.4104\n\n0\n0\n", {"Over 3.410 mm pins = 64.657 mm"},
                   {}},
        // A limit in inches converted, or typed finer than the report, is
        // judged as printed: 2.5360 in is 64.4144 mm, printed 64.414 mm,
        // and a reading at that is within.
        ReportCase{"PinsLimitsRoundedAsPrinted", "mm\n2\n30\n\n\n\n\n\npins\n\n2.5360 in\n64.5356\n\n0\n64.414\n",
                   {"Over 3.410 mm pins, thinned = 64.414 to 64.536 mm",
                    "Measured over pins: teeth thinned by 0.100 mm, within the limits"},
                   {}},
        // A reading converted as its limit was is judged as printed too: on the limit.
        ReportCase{"ConvertedReadingOnAConvertedLimit",
                   "mm\n2\n30\n\n\n\n\n\npins\n\n2.5360 in\n2.5408 in\n\n0\n2.5408 in\n",
                   {"Over 3.410 mm pins, thinned = 64.414 to 64.536 mm",
                    "Measured over pins: teeth thinned by 0.050 mm, within the limits"},
                   {}},
        // Between an internal gear's pins the wider space reads larger: the
        // least limit is the least thinning, 0.05 mm of module 2 and 60 teeth.
        ReportCase{"InternalPinsFromTheDrawing", "mm\n2\n60\ni\n\n\n\n\npins\n\n115.753\n115.898\n115.9\n",
                   {"Between 3.310 mm pins, thinned = 115.753 to 115.898 mm",
                    "Chordal thickness, thinned = 3.041 to 3.091 mm",
                    "Measured between pins: spaces widened by 0.101 mm, wider than the limits allow: 0.002 mm over "
                    "115.898 mm"},
                   {}},
        // Few teeth in an internal gear put the pins' inner faces beyond the tips.
        // Its standard pin, 3.180 mm, reads 20.046 mm: inv phi = (pi / 24) + inv 20 - 3.18 / (24 cos 20),
        // between pins 24 cos 20 / cos phi - 3.18.
        ReportCase{"InternalPinsBeyondTheTips", "mm\n2\n12\ni\n\n\n\n\n\n\n\n\n",
                   {"Inside diameter = 20.000 mm", "Between 3.180 mm pins = 20.046 mm",
                    "Pins lie 0.023 mm beyond the tips: a gauge cannot reach between them; take larger ones"},
                   {}},
        // A ring of few teeth has its spaces open to the root, however far the
        // rack's straight flank would reach: 16 teeth at 14.5 deg, widened 0.05
        // and 0.1 mm, read 28.808 and 29.000 mm between 3.110 mm pins (worked
        // as above), and its nominal 28.595 mm is a reading.
        ReportCase{"SmallRingSpacesOpenToTheRoot", "mm\n2\n16\ni\n14.5\n\n\n\n\n0.05\n0.1\n\n28.595\n",
                   {"Between 3.110 mm pins, thinned = 28.808 to 29.000 mm",
                    "Measured between pins: spaces widened by 0.000 mm, narrower than the limits allow: 0.213 mm under "
                    "28.808 mm"},
                   {}},
        // A pin typed in inches is one, and an internal gear's inside diameter
        // may be turned larger than the standard one.
        ReportCase{"InchPinTyped", "in\n12\n30\n\n\n\n\n\n\n\n0.15\n\n\n\n", {"Over 0.1500 in pins = 2.7218 in"}, {}},
        ReportCase{"TurnedInsideDiameter", "mm\n2\n60\ni\n\n\n\n116.5\n\n\n\n\n",
                   {"Inside diameter = 116.500 mm", "Pins stand 0.447 mm inside the tips"}, {}},
        ReportCase{"BetweenPinsPastTheRoot", "mm\n2\n60\ni\n\n\n\n\n\n\n\n125\n",
                   {"Measured between pins: not a reading of this gear"}, {}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

using testing_support::ErrorCase;

class GearcheckError : public testing::TestWithParam<ErrorCase> {};

TEST_P(GearcheckError, OneLineOnStandardErrorAndStatus2) {
  const Outcome run = testing_support::expect_refusal(GetParam(), "gearcheck");
  EXPECT_EQ(run.out.find("diameter ="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, GearcheckError,
    testing::Values(
        ErrorCase{"UnknownUnits", "ft\n", "the units must be in or mm, not \"ft\""},
        ErrorCase{"UnitsThatWouldDriveTheTerminal", "\x1b[2Jmm\n", "the units must be in or mm, not \"?[2Jmm\""},
        // A choice is a prefix of its words, never two words nor one that only begins like one.
        ErrorCase{"UnitsBeginningWithIn", "in mm\n", "the units must be in or mm, not \"in mm\""},
        ErrorCase{"UnitsMetre", "metre\n", "the units must be in or mm, not \"metre\""},
        ErrorCase{"UnitsWithANulByte", "mm\0\n"s,
                  "the units must be in or mm, not \"mm?\": the reply holds a NUL byte"},
        ErrorCase{"ZeroPitch", "in\n0\n", "the diametral pitch must be greater than 0, not \"0\""},
        ErrorCase{"NegativeModule", "mm\n-2,0\n", "the module must be greater than 0, not \"-2,0\""},
        ErrorCase{"PitchWithATail", "in\n12 tpi\n", "the diametral pitch must be a number, not \"12 tpi\""},
        ErrorCase{"ModuleAsAPitch", "mm\n12 DP\n", "the module must be a number, not \"12 DP\""},
        // A NUL byte once ended the reply, and this read as 12.
        ErrorCase{"PitchWithANulByte", "in\n12\0dp\n"s,
                  "the diametral pitch must be a number, not \"12?dp\": the reply holds a NUL byte"},
        ErrorCase{"GearTooSmall", "mm\n0.005\n", "the module \"0.005\" makes a gear too small to measure"},
        ErrorCase{"GearTooLarge", "in\n1e-300\n\n\n\n\n", "the diametral pitch \"1e-300\" makes a gear too large to report"},
        // The decimal comma is read as the point: 20,5 passes, a part tooth does not.
        ErrorCase{"PartTooth", "in\n20,5\n30.9\n", "the number of teeth must be a whole number from 6 to 1000, not \"30.9\""},
        ErrorCase{"TooFewTeeth", "in\n\n5\n", "the number of teeth must be a whole number from 6 to 1000, not \"5\""},
        ErrorCase{"TooManyTeeth", "in\n\n1001\n", "the number of teeth must be a whole number from 6 to 1000, not \"1001\""},
        ErrorCase{"BeyondAnyCount", "in\n\n99999999999\n",
                  "the number of teeth must be a whole number from 6 to 1000, not \"99999999999\""},
        ErrorCase{"TeethPastAnyCount", "in\n\n1e307\n",
                  "the number of teeth must be a whole number from 6 to 1000, not \"1e307\""},
        ErrorCase{"UnknownKind", "in\n\n\nspur\n", "the gear must be external or internal, not \"spur\""},
        ErrorCase{"KindBeginningWithExternal", "in\n\n\nexterior\n",
                  "the gear must be external or internal, not \"exterior\""},
        ErrorCase{"KindLongerThanExternal", "in\n\n\nexternally\n",
                  "the gear must be external or internal, not \"externally\""},
        ErrorCase{"KindOfTwoWords", "in\n\n\nin ext\n", "the gear must be external or internal, not \"in ext\""},
        ErrorCase{"AngleTooSmall", "in\n\n\n\n9.9\n", "the pressure angle must be 10 to 35 degrees, not \"9.9\""},
        ErrorCase{"AngleTooLarge", "in\n\n\n\n35,1\n", "the pressure angle must be 10 to 35 degrees, not \"35,1\""},
        ErrorCase{"AngleAHairTooLarge", "in\n\n\n\n35.0000001\n",
                  "the pressure angle must be 10 to 35 degrees, not \"35.0000001\""},
        ErrorCase{"HelixTooLarge", "in\n\n\n\n\n45.01\n", "the helix angle must be 0 to 45 degrees, not \"45.01\""},
        ErrorCase{"NegativeHelix", "in\n\n\n\n\n-5\n", "the helix angle must be 0 to 45 degrees, not \"-5\""},
        ErrorCase{"PointedTeeth", "in\n\n\n\n\n\n2\n\n",
                  "a profile shift of \"2\" makes the teeth pointed at the standard outside diameter, 6.0000 in"},
        ErrorCase{"ShiftBeyondAnyGear", "in\n\n\n\n\n\n1e300\n", "a profile shift of \"1e300\" makes a gear too large to report"},
        ErrorCase{"NoInvolute", "in\n\n\n\n\n\n-3\n\n", "a profile shift of \"-3\" leaves the teeth no involute flank"},
        ErrorCase{"NoInvoluteInside", "in\n\n\ni\n\n\n-3\n\n", "a profile shift of \"-3\" leaves the teeth no involute flank"},
        // Module 1, 30 teeth: root 27.5 mm, base circle 28.191 mm, pointed above 33.7 mm or so.
        ErrorCase{"TipsInsideTheRoot", "mm\n1\n30\n\n\n\n\n27.5\n",
                  "the outside diameter must be greater than the root diameter, 27.500 mm, not \"27.5\""},
        ErrorCase{"TipsUnderTheBase", "mm\n1\n30\n\n\n\n\n28.1\n",
                  "an outside diameter of \"28.1\" leaves the teeth no involute flank"},
        ErrorCase{"TipsPointed", "mm\n1\n30\n\n\n\n\n34\n", "an outside diameter of \"34\" makes the teeth pointed"},
        ErrorCase{"InsideDiameterPastTheRoot", "mm\n1\n30\ni\n\n\n\n32.5\n",
                  "the inside diameter must be less than the root diameter, 32.500 mm, not \"32.5\""},
        ErrorCase{"NegativeTips", "mm\n1\n30\n\n\n\n\n-30\n", "the outside diameter must be 0 or more, not \"-30\""},
        ErrorCase{"LimitsReversed", "in\n\n\n\n\n\n\n\n\n0.002\n0.001\n",
                  "the least tooth thinning, \"0.002\" in, exceeds the most, \"0.001\" in"},
        ErrorCase{"NegativeThinning", "in\n\n\n\n\n\n\n\n\n-1\n", "the least tooth thinning must be 0 or more, not \"-1\""},
        ErrorCase{"NegativeMost", "in\n\n\n\n\n\n\n\n\n0\n-1\n", "the most tooth thinning must be 0 or more, not \"-1\""},
        ErrorCase{"ThinningBeyondAnyGear", "in\n\n\n\n\n\n\n\n\n99999999999\n",
                  "the least tooth thinning must be less than 10000000 in, not \"99999999999\": no gear is that large"},
        ErrorCase{"ThinningPastAnyGear", "mm\n\n\n\n\n\n\n\n\n0\n1e7\n",
                  "the most tooth thinning must be less than 10000000 mm, not \"1e7\": no gear is that large"},
        ErrorCase{"ThinningLeavesNoTooth", "in\n\n\n\n\n\n\n\n\n0\n0.2\n",
                  "a tooth thinning of \"0.2\" in leaves no tooth at the tip"},
        // The most takes the least as its default; the refusal quotes the least as typed.
        ErrorCase{"LeastLeavesNoTooth", "in\n\n\n\n\n\n\n\n\n0,2\n\n",
                  "a tooth thinning of \"0,2\" in leaves no tooth at the tip"},
        ErrorCase{"FormOfTwoWords", "in\n\n\n\n\n\n\n\nth\n",
                  "the limits must be thinning, thickness, span or pins, not \"th\": it begins more than one of them"},
        ErrorCase{"FormUnknown", "in\n\n\n\n\n\n\n\nwidth\n",
                  "the limits must be thinning, thickness, span or pins, not \"width\""},
        ErrorCase{"InternalHasNoSpan", "mm\n2\n60\ni\n\n\n\n\nspan\n",
                  "the limits must be thinning, thickness or pins, not \"span\""},
        ErrorCase{"ThicknessLeavesNoTooth", "mm\n2\n30\n\n\n\n\n\nthickness\n0.1\n\n",
                  "a tooth thickness of \"0.1\" mm leaves no tooth at the tip"},
        ErrorCase{"ThicknessClosesTheSpaces", "mm\n2\n30\n\n\n\n\n\nthickness\n3\n6\n",
                  "a tooth thickness of \"6\" mm closes the spaces at the foot of the flanks"},
        ErrorCase{"SpanLimitsReversed", "mm\n2\n30\n\n\n\n\n\nspan\n\n21.458\n21.411\n",
                  "the least span, \"21.458\" mm, exceeds the most, \"21.411\" mm"},
        ErrorCase{"SpanLeavesNoTooth", "mm\n2\n30\n\n\n\n\n\nspan\n\n5\n21\n",
                  "a span of \"5\" mm leaves no tooth at the tip"},
        ErrorCase{"SpanAboveTheTips", "mm\n2\n30\n\n\n\n\n\nspan\n\n21\n31\n",
                  "a span of \"31\" mm puts the jaws above the tips"},
        ErrorCase{"CountPastTheTeeth", "mm\n2\n30\n\n\n\n\n\nspan\n30\n",
                  "the count of teeth spanned must be a whole number from 1 to 29, not \"30\""},
        ErrorCase{"CountAboveTheTips", "mm\n2\n30\n\n\n\n\n\n\n\n\n6\n", "jaws over 6 teeth touch above the tips: span fewer"},
        ErrorCase{"PinsLimitNoPinsGive", "mm\n2\n30\n\n\n\n\n\npins\n\n60\n64.5\n",
                  "no pins of this size touching both flanks measure \"60\" mm"},
        ErrorCase{"PinSinksToTheRoot", "in\n\n\n\n\n\n\n\n\n\n0.05\n\n",
                  "pins of \"0.05\" in cannot touch both flanks of this gear"},
        ErrorCase{"PinRidesOnTheTips", "in\n\n\n\n\n\n\n\n\n\n1\n\n", "pins of \"1\" in cannot touch both flanks of this gear"},
        // Thinned to its limit, the tooth lets these pins sink to the root.
        ErrorCase{"PinSinksWhenThinned", "mm\n1\n30\n\n\n\n\n\n\n0\n0.3\n1.2\n\n",
                  "pins of \"1.2\" mm cannot touch both flanks of this gear"},
        ErrorCase{"StandardPinCannotTouch", "in\n\n\ni\n\n\n-1\n\n\n\n\n",
                  "the standard pins, 0.2400 in, cannot touch both flanks of this gear"},
        ErrorCase{"PinPastAnyGear", "in\n\n\n\n\n\n\n\n\n\n1e300\n\n",
                  "the pin diameter must be less than 10000000 in, not \"1e300\": no gear is that large"},
        ErrorCase{"NegativeSpan", "in\n\n\n\n\n\n\n\n\n\n\n\n-1\n", "the measured span must be 0 or more, not \"-1\""},
        ErrorCase{"TooLongAReply", "in\n\n\n\n\n\n\n\n\n\n\n\n1234567890123456789012345678901234567890\n",
                  "the measured span must be a number, not \"123456789012345678901234567890123456789...\": the reply "
                  "is longer than 39 characters"},
        ErrorCase{"OverPinsPastAnyGear", "in\n\n\n\n\n\n\n\n\n\n\n\n\n12345678\n",
                  "the measurement over pins must be less than 10000000 in, not \"12345678\": no gear is that large"},
        ErrorCase{"NotFinite", "in\n\n\n\n\n\n\n\n\n\n\n\n\ninf\n",
                  "the measurement over pins must be a number, not \"inf\""}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// The end of input is no reply: cut short anywhere before the last reply,
// the session is refused at the question left open, the last thing written.
TEST(GearcheckEndOfInput, BeforeTheLastReplyIsRefusedNamingTheQuestion) {
  const char* const questions[] = {"Units, in or mm",
                                   "Diametral pitch",
                                   "Number of teeth on gear",
                                   "External or internal",
                                   "Pressure angle",
                                   "Helix angle, 0 for spur",
                                   "Profile shift coefficient",
                                   "Outside diameter, 0 for the standard one",
                                   "Limits from the drawing: thinning, thickness, span or pins",
                                   "Tooth thinning for backlash, least",
                                   "Tooth thinning for backlash, most",
                                   "Pin diameter, 0 for the standard size",
                                   "Span over how many teeth",
                                   "Measured span over 4 teeth, 0 if not measured",
                                   "Measured over 0.1440 in pins, 0 if not measured"};
  std::size_t cut = 0;
  for (const char* question : questions) {
    const std::string input = kThinnedGear.substr(0, cut);
    const Outcome run = testing_support::run_piped(input);
    EXPECT_EQ(run.status, 2) << input;
    EXPECT_EQ(run.err, std::string("gearcheck: the input ended before \"") + question + "\" was answered\n") << input;
    const std::size_t at = run.out.rfind(std::string(question) + " [");
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\n', at), std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - 4), "] ? ") << input;
    cut = kThinnedGear.find('\n', cut) + 1;
  }
  // Empty input once wrote the report of the default gear.
  EXPECT_EQ(testing_support::run_piped("").out, kTitle + "Units, in or mm [in] ? ");
  // Every question answered, the last without its line end, and lines to spare: the report.
  const Outcome unended = testing_support::run_piped(kThinnedGear.substr(0, kThinnedGear.size() - 1));
  const Outcome padded = testing_support::run_piped(kThinnedGear + "\n\n\n");
  EXPECT_EQ(unended.status, 0) << unended.err;
  EXPECT_EQ(padded.status, 0) << padded.err;
  EXPECT_EQ(unended.out, testing_support::run_piped(kThinnedGear).out);
  EXPECT_EQ(padded.out, unended.out);
}

using testing_support::ArgumentsCase;

TEST(GearcheckCommandLine, HelpAndVersionOnStandardOutputAnythingElseRefused) {
  const ArgumentsCase cases[] = {
      {{"--help"}, 0, "Usage: gearcheck [--csv FILE] [--svg FILE] [--help | --version]", ""},
      {{"--help", "--bogus"}, 0, "Usage: gearcheck [--csv FILE] [--svg FILE] [--help | --version]", ""},
      {{"--version"}, 0, "gearcheck " GEARSPAN_VERSION "\n", ""},
      {{"--verbose"}, 2, "", "gearcheck: unknown argument \"--verbose\"; try --help\n"},
      {{"--csv"}, 2, "", "gearcheck: the option \"--csv\" needs a value; try --help\n"},
      {{"--csv", "lot.csv", "--verbose"}, 2, "", "gearcheck: unknown argument \"--verbose\"; try --help\n"},
      {{"-"}, 2, "", "gearcheck: unknown argument \"-\"; try --help\n"},
      {{std::string(60, 'x')}, 2, "",
       "gearcheck: unknown argument \"" + std::string(39, 'x') + "...\"; try --help\n"},
  };
  for (const ArgumentsCase& c : cases) testing_support::expect_arguments(c, kThinnedGear);
}

TEST(GearcheckCommandLine, HelpSaysWhatTheProgramAsksAndHowItEnds) {
  const Outcome run = testing_support::run_with_args({"--help"}, "");
  for (const char* part : {"standard input", "--version", "--csv FILE", "--svg FILE", "next part", "undo", "Exit status",
                           "input ends", "gearcheck(1)"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  }
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(GearcheckOutputFailure, FullDiskIsReportedWithStatus1) {
  const Outcome run = testing_support::run_with_output(kThinnedGear, open("/dev/full", O_WRONLY | O_CLOEXEC));
  EXPECT_EQ(run.err, "gearcheck: cannot write standard output: No space left on device\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
