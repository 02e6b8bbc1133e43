// gearcheck's lot of parts driven through pipes: the verdict on each part,
// the replies refused and asked again, the lot's summary and tally, and its
// record read back as CSV by a strict reader.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv.h"
#include "gear/geometry.h"
#include "gear/pins.h"
#include "inspect/lot.h"
#include "process.h"

namespace {

using testing_support::CsvRecords;
using testing_support::Outcome;

// Module 2, 30 teeth, its limits from the drawing over the standard
// 3.410 mm pins, 64.414 to 64.536 mm, no span.
const std::string kGear = "mm\n2\n30\n\n\n\n\n\npins\n\n64.414\n64.536\n\n0\n";
const char kGearCell[] = "module 2, 30 teeth, 20 deg, x +0.00; over 3.410 mm pins 64.414 to 64.536 mm";

// The first part within the limits, a typo, one thinner (typed with a decimal
// comma), a 0, one thicker, one at each limit and one count beyond each (the
// last with a tab before it), the empty reply that ends the lot and a reply
// after it that is never read.
const std::string kLot = kGear + "64.5\n64.4x\n64,4\n0\n64.6\n64.536\n64.414\n64.537\n\t64.413\n\n64.3\n";
const std::vector<double> kReadings = {64.5, 64.4, 64.6, 64.536, 64.414, 64.537, 64.413};

const char* const kParts[] = {
    "Part 2 over pins: teeth thinned by 0.106 mm, thinner than the limits allow: 0.014 mm under 64.414 mm",
    "Part 3 over pins: teeth thinned by 0.024 mm, thicker than the limits allow: 0.064 mm over 64.536 mm",
    "Part 4 over pins: teeth thinned by 0.050 mm, within the limits",
    "Part 5 over pins: teeth thinned by 0.100 mm, within the limits",
    "Part 6 over pins: teeth thinned by 0.050 mm, thicker than the limits allow: 0.001 mm over 64.536 mm",
    "Part 7 over pins: teeth thinned by 0.100 mm, thinner than the limits allow: 0.001 mm under 64.414 mm",
};

const std::string kQuestion = "Next part over pins, empty to end [end] ? ";

// The lines from the first part's verdict on, the questions of the lot taken out.
std::vector<std::string> lot_lines(const std::string& out, const std::string& question = kQuestion) {
  std::string rest = out.substr(out.find("\nMeasured ") + 1);
  for (std::size_t at = rest.find(question); at != std::string::npos; at = rest.find(question)) {
    rest.erase(at, question.size());
  }
  std::vector<std::string> lines;
  std::istringstream in(rest);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

CsvRecords read_record(const std::string& path) {
  CsvRecords rows;
  std::string error;
  EXPECT_TRUE(testing_support::read_csv(read_file(path), &rows, &error)) << error;
  return rows;
}

std::string fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// The mean and the sample's standard deviation of values, as the summary writes them.
std::string spread(const std::vector<double>& values) {
  double sum = 0;
  for (const double v : values) sum += v;
  const double mean = sum / static_cast<double>(values.size());
  double squares = 0;
  for (const double v : values) squares += (v - mean) * (v - mean);
  return "mean " + fixed(mean) + ", standard deviation " +
         fixed(std::sqrt(squares / static_cast<double>(values.size() - 1))) + " mm";
}

// Whether text is a local time as ISO 8601 writes it: 2026-12-31T09:41:05+01:00.
bool iso_time(const std::string& text) {
  const std::string shape = "dddd-dd-ddTdd:dd:dd+dd:dd";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                    : shape[i] == '+' ? text[i] == '+' || text[i] == '-'
                                      : text[i] == shape[i];
    if (!ok) return false;
  }
  return true;
}

const std::vector<std::string> kHeader = {"part", "time",    "reading", "unit", "thinning",
                                          "status", "beyond", "verdict", "gear"};

TEST(GearcheckLot, EachPartJudgedAtThePrintedLimitsSummedUpAndRecorded) {
  const std::string path = testing::TempDir() + "gearcheck-lot.csv";
  std::remove(path.c_str());
  const Outcome run = testing_support::run_with_args({"--csv", path}, kLot);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "gearcheck: the measurement over pins must be a number, not \"64.4x\"\n"
            "gearcheck: the measurement over pins must be more than 0, not \"0\"\n");
  // Each refusal asks the same question again: nine questions for six parts and the end.
  std::size_t questions = 0;
  for (std::size_t at = run.out.find(kQuestion); at != std::string::npos; at = run.out.find(kQuestion, at + 1)) {
    ++questions;
  }
  EXPECT_EQ(questions, 9U);
  const std::vector<std::string> lines = lot_lines(run.out);
  ASSERT_EQ(lines.size(), 20U) << run.out;
  EXPECT_EQ(lines[0], "Measured over pins: teeth thinned by 0.065 mm, within the limits");
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[1 + i], kParts[i]);
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "Lot of 7 parts: 3 within the limits, 2 thinner, 2 thicker");
  EXPECT_EQ(lines[9], "Over pins in the lot: least 64.400, most 64.600, " + spread(kReadings));
  // The thinning each reading shows, worked out from it unrounded.
  const gear::Gear g{2, 20, 30, 0, 0, false};
  std::vector<double> thinnings;
  for (const double r : kReadings) {
    double t = 0;
    ASSERT_TRUE(gear::thinning_from_pins(g, 3.41, r, &t));
    thinnings.push_back(t);
  }
  EXPECT_EQ(lines[10], "Thinning in the lot: least 0.024, most 0.106, " + spread(thinnings));
  // Cp: 0.122 mm of limits over six standard deviations of the readings;
  // Cpk: the mean's distance to the nearer limit, 64.414, over three.
  EXPECT_EQ(lines[11], "Capability of the lot over pins: Cp 0.26, Cpk 0.22");
  // Both printed limits are within them, each in the class it bounds; one
  // count beyond is outside.
  const std::vector<std::string> tally(lines.begin() + 12, lines.end());
  EXPECT_EQ(tally, (std::vector<std::string>{"Over pins against the limits, 64.414 to 64.536 mm, a mark a part:",
                                             "  thinner, under 64.414       2 |**",
                                             "  64.414 to under 64.439      1 |*",
                                             "  64.439 to under 64.464      0 |",
                                             "  64.464 to under 64.489      0 |",
                                             "  64.489 to under 64.514      1 |*",
                                             "  64.514 to 64.536            1 |*",
                                             "  thicker, over 64.536        2 |**"}));

  // The record: a header and a row a part, the reading as typed with its
  // point and without the blanks around it, the words of the verdict line.
  const CsvRecords rows = read_record(path);
  ASSERT_EQ(rows.size(), 8U);
  EXPECT_EQ(rows[0], kHeader);
  const char* const typed[] = {"64.5", "64.4", "64.6", "64.536", "64.414", "64.537", "64.413"};
  const char* const status[] = {"within", "thinner", "thicker", "within", "within", "thicker", "thinner"};
  const char* const beyond[] = {"0", "-0.014", "0.064", "0", "0", "0.001", "-0.001"};
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][0], std::to_string(i));
    EXPECT_TRUE(iso_time(rows[i][1])) << rows[i][1];
    EXPECT_EQ(rows[i][2], typed[i - 1]);
    EXPECT_EQ(rows[i][3], "mm");
    EXPECT_EQ(rows[i][4], fixed(thinnings[i - 1]));
    EXPECT_EQ(rows[i][5], status[i - 1]);
    EXPECT_EQ(rows[i][6], beyond[i - 1]);
    EXPECT_EQ(lines[i - 1], (i == 1 ? std::string("Measured") : "Part " + std::to_string(i)) + " over pins: " + rows[i][7]);
    EXPECT_EQ(rows[i][8], kGearCell);
  }
  // The terminal shows the same with the record as without it.
  EXPECT_EQ(testing_support::run_piped(kLot).out, run.out);
  std::remove(path.c_str());
}

TEST(GearcheckLot, TheEndOfInputEndsTheLotAsAnEmptyReplyDoes) {
  const Outcome ended = testing_support::run_piped(kGear + "64.5\n64.4\n");
  const Outcome emptied = testing_support::run_piped(kGear + "64.5\n64.4\n\n");
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.out, emptied.out);
  EXPECT_NE(ended.out.find("Lot of 2 parts: 1 within the limits, 1 thinner, 0 thicker\n"), std::string::npos);
  // Fewer than five parts: no capability.
  EXPECT_EQ(ended.out.find("Capability"), std::string::npos);
  // One part is no lot: no summary.
  const Outcome one = testing_support::run_piped(kGear + "64.5\n");
  EXPECT_EQ(one.out.substr(one.out.size() - kQuestion.size() - 1), kQuestion + "\n");
  EXPECT_EQ(one.out.find("Lot of"), std::string::npos);
}

// The lot's statistics are of the thinnings as worked out, not as rounded
// for the rows: on this lot the rounded ones would make the mean 0.076 mm.
TEST(GearcheckLot, StatisticsFromTheUnroundedThinnings) {
  const std::string path = testing::TempDir() + "gearcheck-unrounded.csv";
  std::remove(path.c_str());
  const std::vector<double> readings = {64.436, 64.482, 64.455, 64.491, 64.494};
  const Outcome run = testing_support::run_with_args({"--csv", path}, kGear + "64.436\n64.482\n64.455\n64.491\n64.494\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const gear::Gear g{2, 20, 30, 0, 0, false};
  std::vector<double> unrounded;
  for (const double r : readings) {
    double t = 0;
    ASSERT_TRUE(gear::thinning_from_pins(g, 3.41, r, &t));
    unrounded.push_back(t);
  }
  std::vector<double> rounded;
  const CsvRecords rows = read_record(path);
  for (std::size_t i = 1; i < rows.size(); ++i) rounded.push_back(std::stod(rows[i][4]));
  ASSERT_EQ(rounded.size(), readings.size());
  ASSERT_NE(spread(rounded), spread(unrounded));
  EXPECT_NE(run.out.find("\nThinning in the lot: least 0.067, most 0.091, " + spread(unrounded) + "\n"), std::string::npos)
      << run.out;
  std::remove(path.c_str());
}

// "undo" takes the last part back, out of the lot and the record, and says
// so; the part after it takes its number, and a second undo has nothing to take.
TEST(GearcheckLot, UndoTakesTheLastPartBack) {
  const std::string path = testing::TempDir() + "gearcheck-undo.csv";
  std::remove(path.c_str());
  const Outcome run =
      testing_support::run_with_args({"--csv", path}, kGear + "64.5\n64.4\nundo\n UNDO\n64.45\n64.47\n64.49\n64.51\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "gearcheck: there is no part to take back: only the last one can be\n");
  const std::vector<std::string> lines = lot_lines(run.out);
  ASSERT_GE(lines.size(), 9U) << run.out;
  EXPECT_EQ(lines[1], kParts[0]);
  EXPECT_EQ(lines[2], "Part 2 taken back: it is left out of the lot and the record");
  EXPECT_EQ(lines[3].rfind("Part 2 over pins: teeth thinned by ", 0), 0U) << lines[3];
  EXPECT_EQ(lines[8], "Lot of 5 parts: 5 within the limits, 0 thinner, 0 thicker");
  EXPECT_EQ(lines[9], "Over pins in the lot: least 64.450, most 64.510, " + spread({64.5, 64.45, 64.47, 64.49, 64.51}));
  const CsvRecords rows = read_record(path);
  ASSERT_EQ(rows.size(), 6U);
  const char* const typed[] = {"64.5", "64.45", "64.47", "64.49", "64.51"};
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][0], std::to_string(i));
    EXPECT_EQ(rows[i][2], typed[i - 1]);
  }
  std::remove(path.c_str());
}

// No limits on the drawing: each reading says what it shows and nothing of
// limits; the summary has no verdicts, no capability and no tally.
TEST(GearcheckLot, NoLimitsNoVerdicts) {
  const std::string path = testing::TempDir() + "gearcheck-no-limits.csv";
  std::remove(path.c_str());
  const Outcome run =
      testing_support::run_with_args({"--csv", path}, "mm\n2\n30\n\n\n\n\n\n\n\n\n\n0\n64.5\n64.4\n64.6\n64.45\n64.55\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lot_lines(run.out);
  ASSERT_EQ(lines.size(), 9U) << run.out;
  EXPECT_EQ(lines[0], "Measured over pins: teeth thinned by 0.065 mm");
  EXPECT_EQ(lines[1], "Part 2 over pins: teeth thinned by 0.106 mm");
  EXPECT_EQ(lines[6], "Lot of 5 parts");
  EXPECT_EQ(lines[8].rfind("Thinning in the lot: ", 0), 0U);
  const CsvRecords rows = read_record(path);
  ASSERT_EQ(rows.size(), 6U);
  EXPECT_EQ(rows[2], (std::vector<std::string>{rows[2][0], rows[2][1], "64.4", "mm", "0.106", "", "",
                                               "teeth thinned by 0.106 mm",
                                               "module 2, 30 teeth, 20 deg, x +0.00; over 3.410 mm pins, no limits"}));
  std::remove(path.c_str());
}

// The gear cell names every figure of a helical gear's design, however many
// characters its angles take.
TEST(GearcheckLot, TheGearCellHoldsTheWholeDesign) {
  const std::string path = testing::TempDir() + "gearcheck-helical-cell.csv";
  std::remove(path.c_str());
  const Outcome run = testing_support::run_with_args(
      {"--csv", path}, "in\n10\n35\n\n14.5\n22.25\n0.25\n\n\n\n\n\n0\n4.02\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const CsvRecords rows = read_record(path);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[1][8].substr(0, rows[1][8].find(';')), "10 DP, 35 teeth, 14.5 deg, helix 22.25 deg, x +0.25");
  std::remove(path.c_str());
}

// An internal gear's lot, between pins: its spaces widened or narrowed, its
// parts wider or narrower than the limits allow, a larger reading a wider
// space. Module 2, 60 teeth, thinned 0.050 to 0.100 mm: 115.753 to 115.898 mm
// between the standard 3.310 mm pins.
TEST(GearcheckLot, AnInternalGearsSpacesWiderOrNarrower) {
  const std::string path = testing::TempDir() + "gearcheck-internal-lot.csv";
  std::remove(path.c_str());
  const Outcome run = testing_support::run_with_args(
      {"--csv", path}, "mm\n2\n60\ni\n\n\n\n\n\n0.05\n0.1\n\n115.8\n115.7\n115.95\n115.898\n115.899\n115.752\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lot_lines(run.out, "Next part between pins, empty to end [end] ? ");
  ASSERT_GE(lines.size(), 18U) << run.out;
  EXPECT_EQ(lines[0], "Measured between pins: spaces widened by 0.066 mm, within the limits");
  EXPECT_EQ(lines[1],
            "Part 2 between pins: spaces widened by 0.032 mm, narrower than the limits allow: 0.053 mm under 115.753 mm");
  EXPECT_EQ(lines[2],
            "Part 3 between pins: spaces widened by 0.118 mm, wider than the limits allow: 0.052 mm over 115.898 mm");
  EXPECT_EQ(lines[3], "Part 4 between pins: spaces widened by 0.100 mm, within the limits");
  EXPECT_EQ(lines[4],
            "Part 5 between pins: spaces widened by 0.100 mm, wider than the limits allow: 0.001 mm over 115.898 mm");
  EXPECT_EQ(lines[5],
            "Part 6 between pins: spaces widened by 0.050 mm, narrower than the limits allow: 0.001 mm under 115.753 mm");
  EXPECT_EQ(lines[7], "Lot of 6 parts: 2 within the limits, 2 narrower, 2 wider");
  EXPECT_EQ(lines[8].rfind("Between pins in the lot: least 115.700, most 115.950, ", 0), 0U) << lines[8];
  EXPECT_EQ(lines[9].rfind("Widening in the lot: ", 0), 0U) << lines[9];
  // Smaller first, as in every tally: the narrower spaces on top.
  EXPECT_EQ(lines[12], "  narrower, under 115.753       2 |**") << run.out;
  EXPECT_EQ(lines[18], "  wider, over 115.898           2 |**") << run.out;
  const CsvRecords rows = read_record(path);
  ASSERT_EQ(rows.size(), 7U);
  EXPECT_EQ(rows[2][5], "narrower");
  EXPECT_EQ(rows[3][5], "wider");
  EXPECT_EQ(rows[2][8], "module 2, 60 teeth, internal, 20 deg, x +0.00; between 3.310 mm pins 115.753 to 115.898 mm");
  std::remove(path.c_str());
}

// A record that is not one to append to is refused before the first
// question, in one line, and left as it was.
TEST(GearcheckRecord, RefusedBeforeTheFirstQuestionAndLeftAsItWas) {
  const std::string dir = testing::TempDir() + "gearcheck-refused";
  mkdir(dir.c_str(), 0700);
  const std::string fifo = dir + "/fifo.csv";
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string header = "part,time,reading,unit,thinning,status,beyond,verdict,gear\r\n";
  struct Case {
    std::string path;
    std::string held;  // what a regular file holds before; nothing made for ""
    std::string why;
  };
  const Case cases[] = {
      {dir + "/no-such-folder/lot.csv", "", "cannot open the record \"" + dir + "/no-such-folder/lot.csv\": No such file or directory"},
      {dir, "", "the record \"" + dir + "\" is not a regular file: it is left as it is"},
      // A FIFO with no reader would hang the open: it is not opened at all.
      {fifo, "", "the record \"" + fifo + "\" is not a regular file: it is left as it is"},
      {"/dev/null", "", "the record \"/dev/null\" is not a regular file: it is left as it is"},
      {dir + "/notes.csv", "some notes\r\n",
       "the record \"" + dir + "/notes.csv\" holds something else than a record of this program: it is left as it is"},
      {dir + "/spline.csv", "part,time,reading,unit,width,status,beyond,verdict,gear\r\n",
       "the record \"" + dir + "/spline.csv\" holds something else than a record of this program: it is left as it is"},
      {dir + "/cut.csv", header + "1,2026-12-31T09:00:00+00:00,64.5,mm,0.065,within,0,\"teeth thinned by 0",
       "the record \"" + dir + "/cut.csv\" ends in a row cut short: it is left as it is"},
  };
  for (const Case& c : cases) {
    if (!c.held.empty()) write_file(c.path, c.held);
    const Outcome run = testing_support::run_with_args({"--csv", c.path}, kLot);
    EXPECT_EQ(run.status, 2) << c.path;
    EXPECT_EQ(run.out, "") << c.path;
    EXPECT_EQ(run.err, "gearcheck: " + c.why + "\n");
    if (!c.held.empty()) {
      EXPECT_EQ(read_file(c.path), c.held);
    }
  }
  // An empty file holds nothing to keep: it takes the header and the lot.
  const std::string empty = dir + "/empty.csv";
  write_file(empty, "");
  EXPECT_EQ(testing_support::run_with_args({"--csv", empty}, kLot).status, 0);
  EXPECT_EQ(read_record(empty).size(), 8U);
}

// An existing record is appended to, its part numbers continued; nothing
// of it is written over.
TEST(GearcheckRecord, AppendedToWithItsPartNumbersContinued) {
  const std::string path = testing::TempDir() + "gearcheck-append.csv";
  std::remove(path.c_str());
  ASSERT_EQ(testing_support::run_with_args({"--csv", path}, kLot).status, 0);
  const std::string first = read_file(path);
  const Outcome again = testing_support::run_with_args({"--csv", path}, kGear + "64.5\n64.45\n");
  EXPECT_EQ(again.status, 0) << again.err;
  const std::string both = read_file(path);
  EXPECT_EQ(both.substr(0, first.size()), first);
  const CsvRecords rows = read_record(path);
  ASSERT_EQ(rows.size(), 10U);
  EXPECT_EQ(rows[8][0], "8");
  EXPECT_EQ(rows[9][0], "9");
  EXPECT_EQ(rows[9][2], "64.45");
  // Nothing measured, nothing added.
  EXPECT_EQ(testing_support::run_with_args({"--csv", path}, kGear + "0\n").status, 0);
  EXPECT_EQ(read_file(path), both);
  std::remove(path.c_str());
}

// The record is never the file the replies come from or the report goes to.
TEST(GearcheckRecord, NeverStandardInputOrOutput) {
  const std::string path = testing::TempDir() + "gearcheck-replies.txt";
  write_file(path, kLot);
  testing_support::Redirect from_file;
  from_file.in_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const Outcome input = testing_support::run_redirected({"--csv", path}, "", from_file);
  EXPECT_EQ(input.status, 2);
  EXPECT_EQ(input.out, "");
  EXPECT_EQ(input.err, "gearcheck: the record \"" + path + "\" is standard input: it is left as it is\n");
  EXPECT_EQ(read_file(path), kLot);
  const std::string report = testing::TempDir() + "gearcheck-report.txt";
  std::remove(report.c_str());
  testing_support::Redirect to_file;
  to_file.out_fd = open(report.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  const Outcome output = testing_support::run_redirected({"--csv", report}, kLot, to_file);
  EXPECT_EQ(output.status, 2);
  EXPECT_EQ(output.err, "gearcheck: the record \"" + report + "\" is standard output: it is left as it is\n");
  EXPECT_EQ(read_file(report), "");
  std::remove(path.c_str());
  std::remove(report.c_str());
}

// A standard descriptor closed is opened on the null device, so that the
// record never takes its place and nothing meant for it goes into the record.
TEST(GearcheckRecord, ClosedStandardDescriptorsAreNotTheRecord) {
  for (int closed : {0, 1, 2}) {
    const std::string path = testing::TempDir() + "gearcheck-closed.csv";
    std::remove(path.c_str());
    testing_support::Redirect r;
    r.closed = closed;
    const Outcome run = testing_support::run_redirected({"--csv", path}, kLot, r);
    const CsvRecords rows = read_record(path);
    ASSERT_FALSE(rows.empty()) << closed;
    EXPECT_EQ(rows[0], kHeader);
    EXPECT_EQ(read_file(path).find("gearcheck"), std::string::npos) << closed;
    if (closed == 0) {
      // No replies at all: refused at the first question, the record its header alone.
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(rows.size(), 1U);
      EXPECT_EQ(run.err, "gearcheck: the input ended before \"Units, in or mm\" was answered\n");
    } else {
      EXPECT_EQ(run.status, 0) << closed << run.err;
      EXPECT_EQ(rows.size(), 8U) << closed;
      EXPECT_EQ(run.out.empty(), closed == 1);
      EXPECT_EQ(run.err.empty(), closed == 2);
    }
    std::remove(path.c_str());
  }
}

// Each part's row is in the file, whole, once its verdict is shown: an
// interrupt, a hang-up, a kill takes at most the part being typed.
TEST(GearcheckRecord, EveryPartShownSurvivesASignal) {
  for (int signal : {SIGINT, SIGHUP, SIGTERM, SIGKILL}) {
    const std::string path = testing::TempDir() + "gearcheck-signal.csv";
    std::remove(path.c_str());
    testing_support::Session session({"--csv", path});
    session.send(kGear + "64.5\n");
    std::size_t seen = session.read_until(kQuestion).size();
    for (const char* part : {"64.4\n", "64.6\n"}) {
      session.send(part);
      seen = session.read_until(kQuestion, seen).size();
    }
    session.send("64.47");
    const Outcome stopped = session.stop(signal);
    EXPECT_EQ(stopped.status, -1) << signal;
    std::string error;
    CsvRecords rows;
    ASSERT_TRUE(testing_support::read_csv(read_file(path), &rows, &error)) << error;
    ASSERT_EQ(rows.size(), 4U) << signal;
    EXPECT_EQ(rows[3][2], "64.6");
    EXPECT_EQ(rows[3][8], kGearCell);
    std::remove(path.c_str());
  }
}

// A record that cannot take another row (a full disk; here a file size
// limit) keeps every whole row written, loses no part to a cut row, and
// says so at once; the lot goes on, and the status is 1.
TEST(GearcheckRecord, AFullDiskLeavesOnlyWholeRows) {
  const std::string path = testing::TempDir() + "gearcheck-full.csv";
  std::remove(path.c_str());
  ASSERT_EQ(testing_support::run_with_args({"--csv", path}, kGear + "64.5\n").status, 0);
  const std::string one = read_file(path);
  std::remove(path.c_str());
  testing_support::Redirect r;
  r.file_limit = static_cast<long>(one.size() + one.size() / 4);
  const Outcome run = testing_support::run_redirected({"--csv", path}, kLot, r);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, testing_support::run_piped(kLot).out);
  EXPECT_NE(run.err.find("gearcheck: cannot write the record \"" + path + "\": File too large\n"), std::string::npos)
      << run.err;
  EXPECT_EQ(read_record(path).size(), 2U);
  EXPECT_EQ(read_file(path).size(), one.size());
  std::remove(path.c_str());
}

// Lengths are written from their digits, not through printf: the same
// text as "%.*f" of the rounded value, halves, negatives and -0 included.
TEST(ReportLength, WrittenAsPrintfWritesTheRoundedValue) {
  std::vector<double> values = {0, -0.0, -0.0004, 0.0005, 0.0015, 2.5, -2.5, 9999999.9994, -9999999.9996, 64.4145};
  for (int i = 0; i < 2000; ++i) values.push_back((i - 1000) * 0.0123457 + i * 1e-7);
  for (const inspect::Units& u : {inspect::kMetric, inspect::kInch}) {
    for (const double v : values) {
      char text[inspect::kLengthSize];
      ASSERT_TRUE(inspect::format_length(v * u.mm, u, text));
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*f", u.decimals, inspect::rounded(v * u.mm / u.mm, u.decimals));
      EXPECT_STREQ(text, expected) << v;
    }
  }
}

TEST(CsvRecord, FieldsWithCommasQuotesAndLineEndsReadBackAsWritten) {
  const std::string path = testing::TempDir() + "fields.csv";
  const std::vector<std::string> fields = {"plain", "a, b", "say \"so\"", "two\r\nlines", "", "\"", ","};
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) std::fputc(',', f);
    inspect::csv_field(f, fields[i].c_str());
  }
  std::fputs("\r\n", f);
  std::fclose(f);
  CsvRecords rows;
  std::string error;
  ASSERT_TRUE(testing_support::read_csv(read_file(path), &rows, &error)) << error;
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0], fields);
  std::remove(path.c_str());
}

// The reader is strict, so that a record it reads is RFC 4180's.
TEST(CsvRecord, TheReaderRefusesWhatRfc4180DoesNotAllow) {
  CsvRecords rows;
  std::string error;
  for (const char* text : {"a,b\nc,d\r\n", "a,\"b\r\n", "a,b\"c\r\n", "a,\"b\"c\r\n", "a,b\r\nc\r\n"}) {
    EXPECT_FALSE(testing_support::read_csv(text, &rows, &error)) << text;
  }
  ASSERT_TRUE(testing_support::read_csv("a,\"b,\"\"c\"\"\"\r\n1,2", &rows, &error)) << error;
  EXPECT_EQ(rows, (CsvRecords{{"a", "b,\"c\""}, {"1", "2"}}));
}

}  // namespace
