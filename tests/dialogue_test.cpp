// What every program does with a reply at the bench: a typo asked again at a
// terminal but refused when piped, the words of the question taken as part
// of a reply, and input that cannot hang a question or be mistaken for an end.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process.h"

namespace {

using testing_support::Outcome;

const std::string kGearspan = GEARSPAN_PROGRAM;
const std::string kGearid = GEARID_PROGRAM;
const std::string kGearcheck = GEARCHECK_PROGRAM;
const std::string kSplinecheck = SPLINECHECK_PROGRAM;

std::string name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A whole session, and the same with one reply mistyped first: the question
// it answers, as written, and what its refusal says after the program's name.
struct Typo {
  const char* name;
  const std::string* program;
  std::string replies;
  std::size_t line;  // the reply mistyped, from 0
  std::string typed;
  std::string question;
  std::string refusal;
};

void PrintTo(const Typo& t, std::ostream* os) { *os << t.name; }

// The replies with typed put in front of their line'th.
std::string mistyped(const Typo& t) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < t.line; ++i) at = t.replies.find('\n', at) + 1;
  return t.replies.substr(0, at) + t.typed + "\n" + t.replies.substr(at);
}

class TypoTest : public testing::TestWithParam<Typo> {
 protected:
  void SetUp() override { testing_support::use_program(*GetParam().program); }
};

// At a terminal the refusal follows the question, which is asked again: the
// session is the one typed without the typo, the refusal and the question
// once more put in. The user ends it with the end-of-file key.
TEST_P(TypoTest, AtATerminalTheQuestionIsAskedAgain) {
  const Typo& t = GetParam();
  const Outcome clean = testing_support::run_on_terminal(t.replies + "\x04");
  ASSERT_EQ(clean.status, 0) << clean.out;
  const std::size_t asked = clean.out.find(t.question);
  ASSERT_NE(asked, std::string::npos) << clean.out;
  std::string expected = clean.out;
  expected.insert(asked + t.question.size(), name_of(*t.program) + ": " + t.refusal + "\n" + t.question);
  const Outcome typo = testing_support::run_on_terminal(mistyped(t) + "\x04");
  EXPECT_EQ(typo.out, expected);
  EXPECT_EQ(typo.status, 0);
}

// Piped, the same replies are refused at the typo: the rest were written for
// the questions after it, and none is taken for it.
TEST_P(TypoTest, PipedTheSessionIsRefused) {
  const Typo& t = GetParam();
  const Outcome clean = testing_support::run_piped(t.replies);
  const Outcome typo = testing_support::run_piped(mistyped(t));
  EXPECT_EQ(typo.status, 2);
  EXPECT_EQ(typo.err, name_of(*t.program) + ": " + t.refusal + "\n");
  EXPECT_EQ(typo.out, clean.out.substr(0, clean.out.find(t.question) + t.question.size()));
}

const std::string kGearidSession = "30\nin\n2.667\n\n0.650\n0.896\n0.001\n0\n";
const std::string kGearcheckSession = "in\n12\n30\n\n\n\n\n\n\n0.001\n0.002\n\n\n0.8949\n2.6970\n";
const std::string kSplineSession = "W 50 x 2 x 24 x 8f\n\n2.960\n3.000\n\n\n21.150\n54.100\n";

INSTANTIATE_TEST_SUITE_P(
    Programs, TypoTest,
    testing::Values(
        Typo{"GearidTeeth", &kGearid, kGearidSession, 0, "3O", "Number of teeth on gear [30] ? ",
             "the number of teeth must be a whole number from 6 to 1000, not \"3O\""},
        Typo{"GearidSecondSpan", &kGearid, kGearidSession, 5, "0.6", "Span over 4 teeth [0 in] ? ",
             "the span over 4 teeth must be larger than the span over 3 teeth, not \"0.6\""},
        Typo{"GearidTooLong", &kGearid, kGearidSession, 1, std::string(100, 'x'),
             "Units of the readings, in or mm [in] ? ",
             "the units must be in or mm, not \"" + std::string(39, 'x') + "...\": the reply is longer than 39 "
             "characters"},
        Typo{"GearcheckPitch", &kGearcheck, kGearcheckSession, 1, "12..", "Diametral pitch [6] ? ",
             "the diametral pitch must be a number, not \"12..\""},
        Typo{"GearcheckMostThinning", &kGearcheck, kGearcheckSession, 10, "0.002x",
             "Tooth thinning for backlash, most [0.001 in] ? ",
             "the most tooth thinning must be a number, not \"0.002x\""},
        Typo{"SplineLimit", &kSplinecheck, kSplineSession, 2, "2.96O", "Actual tooth thickness, least [none] ? ",
             "the least actual tooth thickness must be a number, not \"2.96O\""},
        Typo{"SplineForm", &kSplinecheck, kSplineSession, 1, "spam",
             "Limits from the drawing: thickness, span or balls [thickness] ? ",
             "the limits must be thickness, span or balls, not \"spam\""},
        Typo{"SplineDesignation", &kSplinecheck, kSplineSession, 0, "W 50 x 2 x 0 x 8f",
             "Spline designation [W 50 x 2 x 24 x 8f] ? ",
             "the spline designation \"W 50 x 2 x 0 x 8f\" has 0 teeth; a spline has 6 to 1000"}),
    [](const testing::TestParamInfo<Typo>& info) { return info.param.name; });

// The end of input at a terminal is no typo: it is not asked again.
// A pair of limits typed the wrong way round, or one no gear of the design
// has, at a terminal, is asked again whole: from the first of its questions,
// and the session goes on as if typed right.
TEST(Terminal, ARefusedPairOfLimitsIsAskedAgainWhole) {
  struct Case {
    const std::string* program;
    std::string replies;
    std::string pair;      // as typed right, in the replies
    std::string reversed;  // as typed first
    std::string asked;     // the questions of the pair as the reversed pair is asked
    std::string refusal;
  };
  const Case cases[] = {
      {&kGearcheck, kGearcheckSession, "0.001\n0.002\n", "0.002\n0.001\n",
       "Tooth thinning for backlash, least [none] ? Tooth thinning for backlash, most [0.002 in] ? ",
       "the least tooth thinning, \"0.002\" in, exceeds the most, \"0.001\" in"},
      {&kSplinecheck, kSplineSession, "2.960\n3.000\n", "3.000\n2.960\n",
       "Actual tooth thickness, least [none] ? Actual tooth thickness, most [none] ? ",
       "the least actual tooth thickness, \"3.000\", exceeds the most, \"2.960\""},
      {&kSplinecheck, "W 50 x 2 x 24 x 8f\nspan\n\n21.122\n21.157\n\n21.150\n0\n", "21.122\n21.157\n",
       "21.157\n21.122\n", "Span over 4 teeth, least [none] ? Span over 4 teeth, most [21.157 mm] ? ",
       "the least span, \"21.157\" mm, exceeds the most, \"21.122\" mm"},
      {&kGearcheck, "mm\n2\n30\n\n\n\n\n\nspan\n5\n27.3\n27.35\n\n27.351\n0\n", "5\n27.3\n27.35\n", "5\n27.3\n40\n",
       "Span over how many teeth [4] ? Span over 5 teeth, least [none] ? Span over 5 teeth, most [27.3 mm] ? ",
       "a span of \"40\" mm puts the jaws above the tips"},
  };
  for (const Case& c : cases) {
    testing_support::use_program(*c.program);
    const Outcome clean = testing_support::run_on_terminal(c.replies + "\x04");
    ASSERT_EQ(clean.status, 0) << clean.out;
    std::string replies = c.replies;
    replies.insert(replies.find(c.pair), c.reversed);
    const Outcome reversed = testing_support::run_on_terminal(replies + "\x04");
    std::string expected = clean.out;
    const std::string first = c.asked.substr(0, c.asked.find("? ") + 2);
    expected.insert(expected.find(first), c.asked + name_of(*c.program) + ": " + c.refusal + "\n");
    EXPECT_EQ(reversed.out, expected);
    EXPECT_EQ(reversed.status, 0);
  }
}

TEST(Terminal, TheEndOfInputIsNotAskedAgain) {
  testing_support::use_program(kGearcheck);
  const Outcome run = testing_support::run_on_terminal("in\n\x04");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "INSPECTION FIGURES OF A GEAR\n\nUnits, in or mm [in] ? Diametral pitch [6] ? "
                     "gearcheck: the input ended before \"Diametral pitch\" was answered\n");
}

// A reply in the words of its question is the reply without them; a length in
// the other unit is converted, and the conversion said.
struct Worded {
  const char* name;
  const std::string* program;
  std::string plain;
  std::string worded;
  std::string said;  // on standard error
};

void PrintTo(const Worded& w, std::ostream* os) { *os << w.name; }

class WordedTest : public testing::TestWithParam<Worded> {};

TEST_P(WordedTest, WritesWhatThePlainRepliesWrite) {
  const Worded& w = GetParam();
  testing_support::use_program(*w.program);
  const Outcome plain = testing_support::run_piped(w.plain);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const Outcome worded = testing_support::run_piped(w.worded);
  EXPECT_EQ(worded.status, 0) << worded.err;
  EXPECT_EQ(worded.out, plain.out);
  EXPECT_EQ(worded.err, w.said);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WordedTest,
    testing::Values(
        Worded{"GearidUnitsAndLengths", &kGearid, kGearidSession,
               "30\nInch\n2.667 in\n\n0,650in\n0.896 \"\n0.001 inches\n0 in\n", ""},
        Worded{"GearidMetricReadingsInInches", &kGearid, "30\nmm\n67.7418\n\n16.51\n22.7584\n0.0254\n0\n",
               "30\nmetric\n2.667 in\n\n0.650 in\n0.896 in\n0.001 in\n0\n",
               "gearid: 2.667 in read as 67.7418 mm\ngearid: 0.650 in read as 16.51 mm\n"
               "gearid: 0.896 in read as 22.7584 mm\ngearid: 0.001 in read as 0.0254 mm\n"},
        Worded{"GearidHelix", &kGearid, kGearidSession + "0\n", kGearidSession + "0\xc2\xb0\n", ""},
        Worded{"GearcheckEveryWord", &kGearcheck, kGearcheckSession,
               "i\n12 DP\n30\next\n20 deg\n0\xc2\xb0\n\n\nthin\n0.001 in\n0.002\n\n\n0.8949 in\n2.6970\n", ""},
        Worded{"GearcheckPinsInInches", &kGearcheck, "mm\n\n\n\n\n\n\n\n\n\n3.6576\n\n\n\n",
               "MM\n\n\n\n\n\n\n\n\n\n0.144 in\n\n\n\n", "gearcheck: 0.144 in read as 3.6576 mm\n"},
        // A lot's readings take the units their first reading takes.
        Worded{"GearcheckLotInInches", &kGearcheck, kGearcheckSession + "2.6975\n",
               kGearcheckSession + "2.6975 in\n", ""},
        Worded{"SplinecheckLotInMm", &kSplinecheck, kSplineSession + "54.13\n", kSplineSession + "54.13 mm\n", ""},
        Worded{"SplinecheckLimitsInMm", &kSplinecheck, kSplineSession,
               "W 50 x 2 x 24 x 8f\n\n2.960mm\n3.000 mm\n\n\n21.150 mm\n54.100\n", ""}),
    [](const testing::TestParamInfo<Worded>& info) { return info.param.name; });

// Endless input ends a question at once: every program ends within a second.
struct Hostile {
  const std::string* program;
  int status;
  std::string err;
};

TEST(HostileInput, ADeviceOfZerosEndsWithinASecond) {
  const Hostile cases[] = {
      {&kGearspan, 0, ""},
      {&kGearid, 2,
       "gearid: the number of teeth must be a whole number from 6 to 1000, not \"" + std::string(39, '?') +
           "...\": the reply is longer than 39 characters\n"},
      {&kGearcheck, 2,
       "gearcheck: the units must be in or mm, not \"" + std::string(39, '?') +
           "...\": the reply is longer than 39 characters\n"},
      {&kSplinecheck, 2,
       "splinecheck: the spline designation \"" + std::string(39, '?') +
           "...\": the reply is longer than 80 characters\n"},
  };
  for (const Hostile& c : cases) {
    testing_support::use_program(*c.program);
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = testing_support::run_from(open("/dev/zero", O_RDONLY | O_CLOEXEC));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1)) << *c.program;
    EXPECT_EQ(run.status, c.status) << *c.program;
    EXPECT_EQ(run.err, c.err) << *c.program;
  }
  // gearspan takes the endless line as a reply too long, and keeps the defaults.
  testing_support::use_program(kGearspan);
  EXPECT_EQ(testing_support::run_from(open("/dev/zero", O_RDONLY | O_CLOEXEC)).out,
            testing_support::run_piped("").out);
}

TEST(HostileInput, AReadErrorIsSaidAsOne) {
  for (const std::string* program : {&kGearid, &kGearcheck, &kSplinecheck}) {
    testing_support::use_program(*program);
    const Outcome run = testing_support::run_from(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_EQ(run.err, name_of(*program) + ": cannot read standard input: Is a directory\n");
    EXPECT_EQ(run.status, 2);
  }
}

TEST(HostileInput, HelpIntoAClosedPipeIsSaid) {
  for (const std::string* program : {&kGearid, &kGearcheck, &kSplinecheck}) {
    testing_support::use_program(*program);
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    close(fds[0]);
    const Outcome run = testing_support::run_with_output("", fds[1], {"--help"});
    EXPECT_EQ(run.err, name_of(*program) + ": cannot write standard output: Broken pipe\n");
    EXPECT_EQ(run.status, 1);
  }
}

}  // namespace
