// The sessions and examples the documents show are what the programs do: each
// session in the README and the guides, its replies typed to the program,
// reads byte for byte as the program writes it with the replies echoed; each
// example of a manual page writes the lines the page says it writes.
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process.h"

namespace {

using testing_support::Outcome;

struct Program {
  const char* name;
  const char* path;
  const char* title;  // the first line it writes
};

const Program kPrograms[] = {
    {"gearspan", GEARSPAN_PROGRAM, "GEAR PRESSURE ANGLE BY MEASUREMENT OF CHORDAL SPAN"},
    {"gearid", GEARID_PROGRAM, "IDENTIFY A SPUR OR HELICAL GEAR FROM CALIPER READINGS"},
    {"gearcheck", GEARCHECK_PROGRAM, "INSPECTION FIGURES OF A GEAR"},
    {"splinecheck", SPLINECHECK_PROGRAM, "INSPECTION FIGURES OF A SPLINE"},
};

std::vector<std::string> lines_of(const std::string& relative) {
  std::ifstream in(std::string(GEARSPAN_SOURCE_DIR) + "/" + relative);
  EXPECT_TRUE(in.good()) << relative;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string trimmed(const std::string& s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// A session as a document shows it: the program, the lines as shown
// (without their indent) and where it stands.
struct Shown {
  const Program* program;
  std::vector<std::string> lines;
  std::string where;
};

// The indented blocks of a Markdown file that begin with a program's title.
std::vector<Shown> sessions_in(const std::string& relative) {
  const std::vector<std::string> lines = lines_of(relative);
  std::vector<Shown> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Program* program = nullptr;
    for (const Program& p : kPrograms) {
      if (lines[i] == std::string("    ") + p.title) program = &p;
    }
    if (program == nullptr) continue;
    Shown s{program, {}, relative + ":" + std::to_string(i + 1)};
    for (; i < lines.size() && (lines[i].empty() || lines[i].compare(0, 4, "    ") == 0); ++i) {
      s.lines.push_back(trimmed(lines[i].empty() ? "" : lines[i].substr(4)));
    }
    while (!s.lines.empty() && s.lines.back().empty()) s.lines.pop_back();
    found.push_back(s);
  }
  return found;
}

// The reply typed on a question's line, "" for none; false for a line that is no question.
bool reply_of(const std::string& line, std::string* reply) {
  const std::size_t at = line.find("] ? ");
  if (at != std::string::npos) return *reply = line.substr(at + 4), true;
  if (line.size() >= 3 && line.compare(line.size() - 3, 3, "] ?") == 0) return *reply = "", true;
  return false;
}

// What the program writes, each reply echoed after its question as at a
// terminal, split into lines without trailing blanks.
std::vector<std::string> transcript(const std::string& out, const std::vector<std::string>& replies) {
  std::string echoed;
  std::size_t from = 0;
  for (const std::string& reply : replies) {
    const std::size_t at = out.find("] ? ", from);
    if (at == std::string::npos) break;
    echoed += out.substr(from, at + 4 - from) + reply + "\n";
    from = at + 4;
  }
  echoed += out.substr(from);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = echoed.find('\n'); end != std::string::npos; end = echoed.find('\n', start)) {
    lines.push_back(trimmed(echoed.substr(start, end - start)));
    start = end + 1;
  }
  if (start < echoed.size()) lines.push_back(trimmed(echoed.substr(start)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class DocumentedSession : public testing::TestWithParam<const char*> {};

TEST_P(DocumentedSession, ReadsAsTheProgramWritesIt) {
  const std::vector<Shown> sessions = sessions_in(GetParam());
  ASSERT_FALSE(sessions.empty()) << GetParam();
  for (const Shown& s : sessions) {
    std::vector<std::string> replies;
    std::string input;
    for (const std::string& line : s.lines) {
      std::string reply;
      if (reply_of(line, &reply)) replies.push_back(reply), input += reply + "\n";
    }
    testing_support::use_program(s.program->path);
    const Outcome run = testing_support::run_piped(input);
    EXPECT_EQ(run.status, 0) << s.where << "\n" << run.err;
    EXPECT_EQ(joined(transcript(run.out, replies)), joined(s.lines)) << s.where;
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentedSession,
                         testing::Values("README.md", "doc/gearid.md", "doc/gearcheck.md", "doc/splinecheck.md"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
