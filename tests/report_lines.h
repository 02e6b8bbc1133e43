// Reads a program's report and refusals back, for the tests that drive it.
#ifndef GEARSPAN_TESTS_REPORT_LINES_H
#define GEARSPAN_TESTS_REPORT_LINES_H

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process.h"

namespace testing_support {

// Returns every line of the report: what follows the last question.
inline std::vector<std::string> report_lines(const std::string& out) {
  std::vector<std::string> lines;
  const std::size_t start = out.find("? \n");
  if (start == std::string::npos) return lines;
  std::istringstream in(out.substr(start + 3));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether lines hold line, whole.
inline bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

// A session piped in, the lines its report must hold, and the beginnings
// of lines it must not.
struct ReportCase {
  const char* name;
  std::string input;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

inline void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// Runs the session of c and checks its report against c.
inline void expect_report(const ReportCase& c) {
  const Outcome run = run_piped(c.input);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = report_lines(run.out);
  for (const std::string& line : c.present) EXPECT_TRUE(has_line(lines, line)) << line << "\n" << run.out;
  for (const std::string& start : c.absent) {
    for (const std::string& line : lines) EXPECT_NE(line.compare(0, start.size(), start), 0) << line;
  }
}

// A session piped in, and the refusal it meets after the program's name.
struct ErrorCase {
  const char* name;
  std::string input;
  std::string message;
};

inline void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Runs the session of c and checks that program refuses it in one line on
// standard error, with status 2; returns the run, for its output's checks.
inline Outcome expect_refusal(const ErrorCase& c, const std::string& program) {
  const Outcome run = run_piped(c.input);
  EXPECT_EQ(run.err, program + ": " + c.message + "\n");
  EXPECT_EQ(run.status, 2);
  return run;
}

// Arguments on the command line, and what the program answers them with.
struct ArgumentsCase {
  std::vector<std::string> args;
  int status;
  std::string out;  // all of standard output, or its first line for --help
  std::string err;
};

// Runs the program with the arguments of c, replies piped in that the
// dialogue would take, and checks that it answers as c says, reading none.
inline void expect_arguments(const ArgumentsCase& c, const std::string& replies) {
  const Outcome run = run_with_args(c.args, replies);
  EXPECT_EQ(run.status, c.status) << c.args[0];
  EXPECT_EQ(run.out.substr(0, c.args[0] == "--help" ? run.out.find('\n') : std::string::npos), c.out) << c.args[0];
  EXPECT_EQ(run.err, c.err) << c.args[0];
}

}  // namespace testing_support

#endif
