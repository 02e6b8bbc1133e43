// gearid driven through pipes: the dialogue, the verdict lines and every error.
#include <fcntl.h>
#include <unistd.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process.h"

namespace {

using testing_support::Outcome;

const std::string kTitle = "IDENTIFY A SPUR GEAR FROM CALIPER READINGS\n\n";

// The questions as a reply of in and the default 4 teeth show them.
const std::string kInchQuestions =
    "Number of teeth on gear [30] ? Units of the readings, in or mm [in] ? "
    "Outside diameter, 0 if not measured [0 in] ? Teeth spanned by the first reading [4] ? "
    "Span over 4 teeth [0 in] ? Span over 5 teeth [0 in] ? Caliper resolution [0.001 in] ? ";

std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  }
  return found;
}

TEST(GearidDialogue, AsksEveryQuestionWithItsDefault) {
  const Outcome run = testing_support::run_piped("");
  EXPECT_EQ(run.out, kTitle + kInchQuestions +
                         "\nNothing was measured: measure the outside diameter and the spans over 4 and 5 teeth.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(GearidDialogue, QuestionsFollowTheUnitsAndTheTeethSpanned) {
  const Outcome run = testing_support::run_piped("100\nMm\n\n7\n");
  EXPECT_EQ(run.out.substr(0, run.out.find("? \n") + 2),
            kTitle +
                "Number of teeth on gear [30] ? Units of the readings, in or mm [in] ? "
                "Outside diameter, 0 if not measured [0 mm] ? Teeth spanned by the first reading [12] ? "
                "Span over 7 teeth [0 mm] ? Span over 8 teeth [0 mm] ? Caliper resolution [0.02 mm] ? ");
  EXPECT_EQ(run.status, 0);
}

TEST(GearidDialogue, EachQuestionIsOnScreenBeforeItsReplyIsRead) {
  testing_support::Session session;
  EXPECT_EQ(session.read_until("] ? "), kTitle + "Number of teeth on gear [30] ? ");
  session.send("60\n");
  EXPECT_EQ(session.read_until("[in] ? "), kTitle + "Number of teeth on gear [30] ? Units of the readings, in or mm [in] ? ");
  session.send("mm\n");
  EXPECT_NE(session.read_until("[0 mm] ? ").find("Outside diameter, 0 if not measured [0 mm] ? "), std::string::npos);
  EXPECT_EQ(session.finish().status, 0);
}

// A 12 diametral pitch, 20 degree gear of 30 teeth, read to a thousandth.
TEST(GearidReport, AClearCaseByteForByte) {
  const Outcome run = testing_support::run_piped("30\nin\n2.667\n4\n0.896\n1.142\n0.001\n");
  EXPECT_EQ(run.out, kTitle + kInchQuestions +
                         "\n"
                         "Measured base pitch = 0.2460 in\n"
                         "\n"
                         "   Base pitch     Off by  Outside dia     Off by   Shift  Fits  Candidate\n"
                         "       0.2460    +0.0000       2.6665    -0.0005   +0.00   yes  12 diametral pitch, 20 deg\n"
                         "       0.2535    +0.0075       2.6486    -0.0184   -0.11    no  12 diametral pitch, 14.5 deg\n"
                         "       0.2395    -0.0065       2.6998    +0.0328   +1.14    no  module 2, 14.5 deg\n"
                         "       0.2373    -0.0087       2.6611    -0.0059   -0.03    no  12 diametral pitch, 25 deg\n"
                         "       0.2325    -0.0135       2.6639    -0.0031   +0.92    no  module 2, 20 deg\n"
                         "\n"
                         "Best match: 12 diametral pitch, 20 deg pressure angle\n"
                         "Profile shift coefficient = +0.00\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

struct VerdictCase {
  const char* name;
  std::string input;
  std::vector<std::string> verdict;  // every line from the first verdict line on
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class GearidVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(GearidVerdict, LinesScriptsCanRead) {
  const Outcome run = testing_support::run_piped(GetParam().input);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::size_t start = std::min(run.out.find("\nBest match: "), run.out.find("\nNo standard gear fits"));
  ASSERT_NE(start, std::string::npos) << run.out;
  std::vector<std::string> verdict;
  std::istringstream in(run.out.substr(start + 1));
  for (std::string line; std::getline(in, line);) verdict.push_back(line);
  EXPECT_EQ(verdict, GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, GearidVerdict,
    testing::Values(
        // Module 1.5, 20 deg, 40 teeth, in millimetres.
        VerdictCase{"Metric", "40\nmm\n63\n\n20.76\n25.2\n\n",
                    {"Best match: module 1.5, 20 deg pressure angle", "Profile shift coefficient = -0.01"}},
        // 8 diametral pitch, 14.5 deg, 40 teeth, shifted by +0.3.
        VerdictCase{"Shifted", "40\nin\n5.325\n\n1.756\n2.137\n\n",
                    {"Best match: 8 diametral pitch, 14.5 deg pressure angle", "Profile shift coefficient = +0.29"}},
        // 10 diametral pitch, 20 deg, 50 teeth, each span 0.003 in under.
        VerdictCase{"Thinned", "50\n\n5.2\n\n1.691\n1.986\n\n",
                    {"Best match: 10 diametral pitch, 20 deg pressure angle", "Profile shift coefficient = -0.04",
                     "The span over 6 teeth lies 0.0027 in under what the outside diameter implies: the teeth are "
                     "thinned for backlash."}},
        // 12 diametral pitch, 20 deg, 30 teeth, read with a 0.01 in caliper.
        VerdictCase{"CoarseCaliper", "30\n\n2.67\n\n0.9\n1.14\n0.01\n",
                    {"Best match: 12 diametral pitch, 25 deg pressure angle",
                     "Also fits: 12 diametral pitch, 20 deg pressure angle",
                     "Also fits: module 2, 20 deg pressure angle",
                     "A finer caliper would settle it: these differ by less than the readings can tell.",
                     "Profile shift coefficient = +0.02"}},
        // The same gear read to a thousandth, over 4 teeth only.
        VerdictCase{"OneSpan", "30\n\n0\n\n0.896\n\n\n",
                    {"Best match: 12 diametral pitch, 20 deg pressure angle",
                     "Also fits: 12 diametral pitch, 25 deg pressure angle",
                     "Also fits: 12 diametral pitch, 14.5 deg pressure angle",
                     "Also fits: module 2, 25 deg pressure angle",
                     "Also fits: module 2, 20 deg pressure angle",
                     "One span cannot separate a profile shift from another pressure angle: measure the span over 5 "
                     "teeth as well, and the outside diameter.",
                     "Profile shift coefficient = +0.00"}},
        VerdictCase{"OuterDiameterOnly", "30\n\n2.667\n\n\n\n\n",
                    {"Best match: 12 diametral pitch, 14.5 deg pressure angle",
                     "Also fits: 12 diametral pitch, 20 deg pressure angle",
                     "Also fits: 12 diametral pitch, 25 deg pressure angle",
                     "Also fits: module 2, 14.5 deg pressure angle",
                     "Also fits: module 2, 20 deg pressure angle",
                     "Also fits: module 2, 25 deg pressure angle",
                     "The outside diameter alone cannot tell a pitch from a profile shift: measure the spans over 4 "
                     "and 5 teeth."}},
        // 10 diametral pitch, 14.5 deg, 200 teeth, spanned over the default count of a 20 deg gear.
        VerdictCase{"JawsBeyondTheTip", "200\nin\n20.2\n\n6.951\n7.255\n\n",
                    {"Best match: 10 diametral pitch, 14.5 deg pressure angle", "Profile shift coefficient = +0.00",
                     "The jaws over 23 teeth touch at a diameter of 20.5728 in, beyond the tip (20.2000 in): that "
                     "reading is not a span over the flanks. Measure over 16 and 17 teeth instead."}},
        // Module 2, 25 deg, 100 teeth, spanned over only 3.
        VerdictCase{"JawsUnderTheRoot", "100\nmm\n204\n3\n19.67\n25.36\n\n",
                    {"Best match: module 2, 25 deg pressure angle", "Profile shift coefficient = +0.00",
                     "The jaws over 3 teeth touch at a diameter of 182.326 mm, under the root of the flanks "
                     "(195.001 mm): that reading is not a span over the flanks. Measure over 14 and 15 teeth instead."}},
        // Module 2, 20 deg, 30 teeth, each span 0.08 mm under, no diameter.
        VerdictCase{"ThinnedWithoutOd", "30\nmm\n0\n\n21.42\n27.32\n\n",
                    {"Best match: module 2, 20 deg pressure angle",
                     "Profile shift coefficient = -0.06",
                     "The span over 4 teeth lies 0.085 mm under a standard gear's: the teeth are thinned for "
                     "backlash."}},
        // Module 2.2, 20 deg, 30 teeth: not a standard module.
        VerdictCase{"NonStandard", "30\nmm\n70.4\n\n23.66\n30.16\n\n",
                    {"No standard gear fits these readings",
                     "Nearest: module 2.25, 25 deg pressure angle, which misses by 0.074 mm"}}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

struct ErrorCase {
  const char* name;
  std::string input;
  std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class GearidError : public testing::TestWithParam<ErrorCase> {};

TEST_P(GearidError, OneLineOnStandardErrorAndStatus2) {
  const Outcome run = testing_support::run_piped(GetParam().input);
  EXPECT_EQ(run.err, "gearid: " + GetParam().message + "\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(lines_starting(run.out, "Best match").size() + lines_starting(run.out, "No standard").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, GearidError,
    testing::Values(
        ErrorCase{"TooFewTeeth", "5\n", "the number of teeth must be 6 to 1000, not 5"},
        ErrorCase{"TooManyTeeth", "1001\n", "the number of teeth must be 6 to 1000, not 1001"},
        ErrorCase{"UnknownUnits", "30\nft\n", "the units must be in or mm, not \"ft\""},
        ErrorCase{"UnitsThatWouldDriveTheTerminal", "30\n\x1b[2Jmm\n", "the units must be in or mm, not \"?[2Jmm\""},
        ErrorCase{"NegativeDiameter", "30\n\n-2.667\n",
                  "the outside diameter must be a number of 0 or more (0 if not measured)"},
        ErrorCase{"DiameterNotANumber", "30\n\nnan\n",
                  "the outside diameter must be a number of 0 or more (0 if not measured)"},
        ErrorCase{"NoTeethSpanned", "30\n\n\n0\n", "the teeth spanned must be 1 to 29 for a gear of 30 teeth, not 0"},
        ErrorCase{"AllTeethSpanned", "30\n\n\n30\n",
                  "the teeth spanned must be 1 to 29 for a gear of 30 teeth, not 30"},
        ErrorCase{"NegativeSpan", "30\n\n\n\n-0.9\n",
                  "the span over 4 teeth must be a number of 0 or more (0 if not measured)"},
        ErrorCase{"InfiniteSecondSpan", "30\n\n\n\n\ninf\n",
                  "the span over 5 teeth must be a number of 0 or more (0 if not measured)"},
        ErrorCase{"SecondSpanNotLarger", "30\n\n\n\n0.896\n0.896\n",
                  "the span over 5 teeth must be larger than the span over 4 teeth"},
        ErrorCase{"ZeroResolution", "30\n\n\n\n\n\n0\n", "the caliper resolution must be a number greater than 0"},
        ErrorCase{"NegativeResolution", "30\n\n\n\n\n\n-0.001\n",
                  "the caliper resolution must be a number greater than 0"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(GearidOutputFailure, FullDiskIsReportedWithStatus1) {
  const Outcome run = testing_support::run_with_output("", open("/dev/full", O_WRONLY | O_CLOEXEC));
  EXPECT_EQ(run.err, "gearid: cannot write standard output: No space left on device\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
