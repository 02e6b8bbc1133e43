// The sessions and examples the documents show are what the programs do: each
// session in the README and the guides, its replies typed to the program,
// reads byte for byte as the program writes it with the replies echoed; each
// example of a manual page writes the lines and phrases the page quotes after
// it, and the record it reads back.
#include <cctype>
#include <cstdio>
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

// The text of a line of a manual page as it reads: roff's escapes for the
// characters the examples use turned into those characters, font changes dropped.
std::string unroff(const std::string& line) {
  static const struct {
    const char* escape;
    const char* text;
  } kEscapes[] = {{"\\(aq", "'"}, {"\\(dq", "\""}, {"\\-", "-"}, {"\\~", " "}, {"\\fI", ""},
                  {"\\fP", ""},   {"\\fB", ""},     {"\\fR", ""},  {"\\e", "\\"}};
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    bool replaced = false;
    for (const auto& e : kEscapes) {
      const std::string escape = e.escape;
      if (line.compare(i, escape.size(), escape) == 0) {
        out += e.text;
        i += escape.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += line[i++];
  }
  return out;
}

// What an example runs: $ printf 'replies' | program [arguments].
struct Example {
  const Program* program = nullptr;
  std::string input;
  std::vector<std::string> args;
  std::vector<std::string> lines;    // quoted in blocks after it, each written as it stands
  std::vector<std::string> phrases;  // quoted in its text, each within what it writes
  std::vector<std::string> record;   // the record read back, the time and the gear cell left out
  std::string where;
};

// Returns printf's format with its \n as line ends.
std::string printed(const std::string& format) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 2, "\\n") == 0) out += '\n', ++i;
    else out += format[i];
  }
  return out;
}

// A row of a record without its time and its last cell, the gear, which the pages shorten.
std::string row_of(const std::string& row) {
  const std::size_t first = row.find(',');
  const std::size_t second = first == std::string::npos ? first : row.find(',', first + 1);
  if (second == std::string::npos || row.compare(0, 5, "part,") == 0) return row;
  // The gear cell holds commas but no quote.
  const std::size_t gear = row.back() == '"' ? row.rfind(",\"") : row.rfind(',');
  return row.substr(0, first + 1) + row.substr(second, gear - second);
}

// The phrase a .B or .BR line quotes: its first argument, quoted or not.
std::string phrase_of(const std::string& line) {
  const bool alternating = line.compare(0, 4, ".BR ") == 0;
  std::string rest = line.substr(alternating ? 4 : 3);
  if (!rest.empty() && rest[0] == '"') return rest.substr(1, rest.find('"', 1) - 1);
  return alternating ? rest.substr(0, rest.find(' ')) : rest;
}

std::vector<Example> examples_in(const std::string& relative) {
  const std::vector<std::string> lines = lines_of(relative);
  std::vector<Example> found;
  bool in_examples = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.compare(0, 4, ".SH ") == 0) in_examples = line == ".SH EXAMPLES";
    if (!in_examples) continue;
    const std::string text = unroff(line);
    if (text.compare(0, 9, "$ printf ") == 0) {
      std::string command = text;
      while (i + 1 < lines.size() && lines[i + 1] != ".EE") command += " " + unroff(lines[++i]);
      Example e;
      e.where = relative + ":" + std::to_string(i + 1);
      const std::size_t open = command.find('\'');
      const std::size_t close = command.find('\'', open + 1);
      e.input = printed(command.substr(open + 1, close - open - 1));
      std::string word;
      for (std::size_t j = command.find('|', close) + 1; j <= command.size(); ++j) {
        if (j < command.size() && command[j] != ' ') {
          word += command[j];
          continue;
        }
        if (word.empty()) continue;
        if (e.program == nullptr) {
          for (const Program& p : kPrograms) {
            if (word == p.name) e.program = &p;
          }
        } else {
          e.args.push_back(word);
        }
        word.clear();
      }
      found.push_back(e);
      continue;
    }
    if (found.empty()) continue;
    Example& e = found.back();
    if (line == ".EX" && (i + 1 >= lines.size() || unroff(lines[i + 1]).compare(0, 9, "$ printf ") != 0)) {
      for (++i; i < lines.size() && lines[i] != ".EE"; ++i) {
        const std::string shown = unroff(lines[i]);
        if (shown.compare(0, 5, "part,") == 0 || !e.record.empty()) {
          e.record.push_back(row_of(shown));
        } else if (!shown.empty()) {
          e.lines.push_back(shown);
        }
      }
      continue;
    }
    // Quoted phrases of the program's own: a line begins with a capital, a cell of the record is quoted.
    if (line.compare(0, 3, ".B ") == 0 || line.compare(0, 4, ".BR ") == 0) {
      const std::string phrase = unroff(phrase_of(line));
      if (!phrase.empty() && (std::isupper(static_cast<unsigned char>(phrase[0])) || phrase[0] == '"')) {
        e.phrases.push_back(phrase[0] == '"' ? phrase.substr(1, phrase.size() - 2) : phrase);
      }
    }
  }
  return found;
}

class ManualExample : public testing::TestWithParam<const char*> {};

TEST_P(ManualExample, WritesWhatThePageSays) {
  const std::vector<Example> examples = examples_in(GetParam());
  ASSERT_FALSE(examples.empty()) << GetParam();
  // Each page's own record: the pages are tested side by side.
  std::string record = testing::TempDir() + "example-" + GetParam() + ".csv";
  for (std::size_t at = record.find('/', testing::TempDir().size()); at != std::string::npos; at = record.find('/', at)) {
    record[at] = '-';
  }
  for (Example e : examples) {
    ASSERT_NE(e.program, nullptr) << e.where;
    for (std::string& arg : e.args) {
      if (arg == "lot.csv") arg = record;
    }
    (void)std::remove(record.c_str());
    testing_support::use_program(e.program->path);
    const Outcome run = testing_support::run_with_args(e.args, e.input);
    EXPECT_EQ(run.status, 0) << e.where << "\n" << run.err;
    std::ifstream in(record, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const std::string& line : e.lines) {
      EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << e.where << ": " << line;
    }
    for (const std::string& phrase : e.phrases) {
      EXPECT_TRUE(run.out.find(phrase) != std::string::npos || written.find(phrase) != std::string::npos)
          << e.where << ": " << phrase;
    }
    if (e.record.empty()) continue;
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end = written.find("\r\n"); end != std::string::npos; end = written.find("\r\n", start)) {
      rows.push_back(row_of(written.substr(start, end - start)));
      start = end + 2;
    }
    EXPECT_EQ(joined(rows), joined(e.record)) << e.where;
  }
  (void)std::remove(record.c_str());
}

INSTANTIATE_TEST_SUITE_P(Pages, ManualExample, testing::Values("doc/gearcheck.1", "doc/splinecheck.1"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
