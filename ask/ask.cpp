#include "ask/ask.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "conval/conval.h"

namespace ask {

namespace {

// Room for a question written whole: its label, default and brackets.
constexpr std::size_t kQuestionSize = 128;

// One line as typed: its first kReplySize - 1 bytes, how many of them there
// are, and what was seen of the line.
struct Line {
  char text[kLongReplySize];
  std::size_t size;
  bool long_;  // longer than a reply holds
  bool nul;    // a NUL byte among the bytes kept
  bool ended;  // the input ended before the line began
};

// Past this, the rest of a long line is not worth dropping: no reply is so long.
constexpr std::size_t kMostDropped = 65536;

// The error that ended standard input, 0 for none.
int read_error = 0;
// The program ask speaks for; nullptr until it is named.
const char* speaker = nullptr;

bool terminal() { return isatty(STDIN_FILENO) == 1; }

// Reads what is left of a line, up to kMostDropped bytes.
void drop_rest() {
  int ch = 0;
  for (std::size_t n = 0; n < kMostDropped && (ch = std::getc(stdin)) != EOF && ch != '\n'; ++n) {
  }
}

// Reads one line, no more of it than kept bytes: a longer one is refused
// unread, except where drop or a terminal (whose lines are short) lets the
// rest go. A CR before the LF belongs to the line end.
void read_line(Line* line, bool drop = false, std::size_t kept = kReplySize - 1) {
  const std::size_t kKept = kept;
  // A failed write stays in stdout's error flag, for the program to report.
  (void)std::fflush(stdout);
  char* text = line->text;
  std::size_t len = 0;
  bool nul = false;
  int ch = 0;
  while ((ch = std::getc(stdin)) != EOF && ch != '\n') {
    if (len == kKept) break;
    text[len++] = static_cast<char>(ch);
    nul = nul || ch == '\0';
  }
  // The byte past what a reply holds: a line end, or a CR before one, ends a
  // reply that fills it; anything else makes it too long.
  bool long_ = len == kKept && ch != EOF && ch != '\n';
  if (long_ && ch == '\r') {
    ch = std::getc(stdin);
    long_ = ch != '\n' && ch != EOF;
  } else if (ch == '\n' && len > 0 && text[len - 1] == '\r') {
    --len;
  }
  if (ch == EOF && std::ferror(stdin) != 0 && read_error == 0) read_error = errno != 0 ? errno : EIO;
  text[len] = '\0';
  line->size = len;
  line->long_ = long_;
  line->nul = nul;
  line->ended = ch == EOF && len == 0 && !long_;
  if (long_ && (drop || terminal())) drop_rest();
}

// Quotes the size bytes of text, each that is not printable text as '?'.
void quote(const char* text, std::size_t size, bool cut, Shown* shown) {
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    shown->text[i] = c >= 0x20 && c < 0x7f ? text[i] : '?';
  }
  shown->text[size] = '\0';
  // The three dots and the zero byte fit behind the kReplySize - 1 shown.
  if (cut) std::memcpy(shown->text + size, "...", sizeof "...");
}

// Quotes the line, and says what keeps it from being read as a reply at all.
Reply show(const Line& line, Shown* shown) {
  constexpr std::size_t kShown = kReplySize - 1;
  quote(line.text, line.size < kShown ? line.size : kShown, line.long_ || line.size > kShown, shown);
  shown->converted = false;
  if (line.ended) return Reply::kEnded;
  if (line.long_) return Reply::kTooLong;
  if (line.nul) return Reply::kNulByte;
  return Reply::kTaken;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// Copies text to at, its zero byte too, and returns where that byte is.
char* put(char* at, const char* text) {
  while ((*at = *text) != '\0') ++at, ++text;
  return at;
}
bool digit(char c) { return c >= '0' && c <= '9'; }

// The reply without the blanks around it, in place; returns its start.
char* trim(char* text) {
  while (blank(*text)) ++text;
  std::size_t n = std::strlen(text);
  while (n > 0 && blank(text[n - 1])) --n;
  text[n] = '\0';
  return text;
}

// Skips a run of digits; returns how many there were.
std::size_t digits(char** p) {
  std::size_t n = 0;
  for (; digit(**p); ++*p) ++n;
  return n;
}

// Returns where the decimal number at text ends: a sign, digits with one
// point or comma among them, and an exponent; the comma is rewritten as a
// point. nullptr when there is none: nothing strtod would also take
// (hexadecimal, infinity, nan) is one.
char* decimal(char* text) {
  char* p = text;
  if (*p == '+' || *p == '-') ++p;
  std::size_t n = digits(&p);
  if (*p == '.' || *p == ',') {
    *p++ = '.';
    n += digits(&p);
  }
  if (n == 0) return nullptr;
  if (*p == 'e' || *p == 'E') {
    char* exponent = p + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (digits(&exponent) == 0) return nullptr;
    p = exponent;
  }
  return p;
}

constexpr double kMmPerInch = 25.4;

// The words of a unit, '|' between them.
constexpr char kInchUnit[] = "in|inch|inches|\"";
constexpr char kMmUnit[] = "mm";
constexpr char kDegreeUnit[] = "deg|degree|degrees|\xc2\xb0";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text is one of words, '|' between them, whole and in any case.
bool one_of(const char* text, const char* words) {
  while (*words != '\0') {
    const char* t = text;
    for (; *words != '\0' && *words != '|' && lower(*t) == *words; ++t, ++words) {
    }
    if ((*words == '\0' || *words == '|') && *t == '\0') return true;
    while (*words != '\0' && *words != '|') ++words;
    if (*words == '|') ++words;
  }
  return false;
}

// Whether the n bytes at a are the text b.
bool same(const char* a, std::size_t n, const char* b) { return std::strncmp(a, b, n) == 0 && b[n] == '\0'; }

// What a unit after a number does to it: 0 when the question takes no such
// unit, 1 for its own, the factor to its own otherwise.
double unit_factor(const char* unit, const char* units) {
  const char* bar = std::strchr(units, '|');
  const std::size_t n = bar != nullptr ? static_cast<std::size_t>(bar - units) : std::strlen(units);
  if (bar != nullptr && one_of(unit, bar + 1)) return 1;
  if (same(units, n, "in")) return one_of(unit, kInchUnit) ? 1 : one_of(unit, kMmUnit) ? 1 / kMmPerInch : 0;
  if (same(units, n, "mm")) return one_of(unit, kMmUnit) ? 1 : one_of(unit, kInchUnit) ? kMmPerInch : 0;
  if (same(units, n, "deg")) return one_of(unit, kDegreeUnit) ? 1 : 0;
  return n > 0 && std::strlen(unit) == n && std::strncmp(unit, units, n) == 0 ? 1 : 0;
}

// Reads text, already trimmed, as read_number does; *number_end is set to
// where the number ends in text.
bool parse_number(char* text, const char* units, double* out, double* factor, std::size_t* number_end) {
  char* p = decimal(text);
  if (p == nullptr) return false;
  *number_end = static_cast<std::size_t>(p - text);
  while (blank(*p)) ++p;
  *factor = *p == '\0' ? 1 : unit_factor(p, units);
  if (*factor == 0) return false;
  // strtod stops where the number does: what follows begins no number.
  const double v = std::strtod(text, nullptr) * *factor;
  if (!std::isfinite(v)) return false;
  *out = v;
  return true;
}

// The units as the question shows them: up to a '|'.
void shown_units(const char* units) {
  const char* bar = std::strchr(units, '|');
  const int n = bar != nullptr ? static_cast<int>(bar - units) : static_cast<int>(std::strlen(units));
  if (n > 0) std::printf(" %.*s", n, units);
}

// Writes v as a reply that gives it back: the fewest decimals that show it,
// as conval writes it but with no grouping, or where that does not fit a
// reply the shortest exponent form that reads back as v.
void write_default(double v) {
  char text[kReplySize];
  const int decimals = conval::ndp(&v, "lf");
  int n = std::snprintf(text, sizeof text, "%.*f", decimals, v);
  for (int digits = 1; !(n > 0 && n < kReplySize) && digits <= 17; ++digits) {
    n = std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (n > 0 && n < kReplySize && std::strtod(text, nullptr) != v) n = -1;
  }
  if (n > 0 && n < kReplySize) (void)std::fputs(text, stdout);
}

// Writes the question with its default, reads the reply and quotes it;
// kTaken unless it is no reply or cannot be read as one.
Reply question(const char* label, double dflt, bool whole, const char* units, Line* line, Shown* shown) {
  (void)std::fputs(label, stdout);
  (void)std::fputs(" [", stdout);
  if (whole) {
    std::printf("%.0f", dflt);
  } else {
    write_default(dflt);
  }
  shown_units(units);
  (void)std::fputs("] ? ", stdout);
  read_line(line);
  return show(*line, shown);
}

// Reads a numeric reply into *out, dflt when it is empty; *out is left as it
// was when the reply is refused. A reply that carries a unit is quoted as
// its number alone, converted when it was, and the conversion said.
bool numeric(Line* line, double dflt, const char* units, double* out, Shown* shown) {
  char* text = trim(line->text);
  shown->converted = false;
  if (*text == '\0') {
    *out = dflt;
    return true;
  }
  double factor = 1;
  std::size_t end = 0;
  if (!parse_number(text, units, out, &factor, &end)) return false;
  shown->converted = factor != 1;
  const std::size_t begin = static_cast<std::size_t>(text - line->text);
  if (factor != 1) {
    char number[kReplySize];
    const int n = std::snprintf(number, sizeof number, "%.10g", *out);
    if (n > 0 && n < kReplySize) printable(number, shown);
    (void)std::fflush(stdout);
    if (speaker != nullptr) (void)std::fprintf(stderr, "%s: ", speaker);
    const char* bar = std::strchr(units, '|');
    const int shown_n = bar != nullptr ? static_cast<int>(bar - units) : static_cast<int>(std::strlen(units));
    (void)std::fprintf(stderr, "%s read as %s %.*s\n", text, shown->text, shown_n, units);
  } else if (text[end] != '\0') {
    std::memmove(shown->text, shown->text + begin, end);
    shown->text[end] = '\0';
  }
  return true;
}

}  // namespace

Reply number(const char* label, double dflt, const char* units, double* out, Shown* shown) {
  Line line;
  const Reply read = question(label, dflt, false, units, &line, shown);
  if (read != Reply::kTaken) return read;
  return numeric(&line, dflt, units, out, shown) ? Reply::kTaken : Reply::kNotValue;
}

Reply number_or_none(const char* label, const char* none, double* out, Shown* shown, const char* units) {
  // Asked of every part of a lot: written in one piece, without formatting.
  char asked[kQuestionSize];
  if (std::strlen(label) + std::strlen(none) + sizeof " [] ? " <= sizeof asked) {
    char* at = put(put(put(asked, label), " ["), none);
    (void)put(at, "] ? ");
    (void)std::fputs(asked, stdout);
  } else {
    std::printf("%s [%s] ? ", label, none);
  }
  Line line;
  // Asked again even when piped: a long line is dropped whole, so that its
  // rest is not taken for the next part.
  read_line(&line, true);
  const Reply read = show(line, shown);
  if (read != Reply::kTaken) return read;
  if (*trim(line.text) == '\0') return Reply::kEmpty;
  return numeric(&line, 0, units, out, shown) ? Reply::kTaken : Reply::kNotValue;
}

Reply count(const char* label, std::int32_t dflt, std::int32_t* out, Shown* shown) {
  Line line;
  const Reply read = question(label, dflt, true, "", &line, shown);
  if (read != Reply::kTaken) return read;
  double v = 0;
  if (!numeric(&line, dflt, "", &v, shown) || v != std::trunc(v) || v < INT32_MIN || v > INT32_MAX) {
    return Reply::kNotValue;
  }
  *out = static_cast<std::int32_t>(v);
  return Reply::kTaken;
}

namespace {

// Asks label as word does, the reply and the default cut to size - 1
// characters, into out.
Reply word_of(const char* label, const char* dflt, char* out, std::size_t size, Shown* shown) {
  std::printf("%s [%.*s] ? ", label, static_cast<int>(size - 1), dflt);
  Line line;
  read_line(&line, false, size - 1);
  const Reply read = show(line, shown);
  if (read != Reply::kTaken) return read;
  const char* text = trim(line.text);
  if (*text == '\0') text = dflt;
  const std::size_t n = std::strlen(text) < size ? std::strlen(text) : size - 1;
  std::memcpy(out, text, n);
  out[n] = '\0';
  return Reply::kTaken;
}

}  // namespace

Reply word(const char* label, const char* dflt, char (&out)[kReplySize], Shown* shown) {
  return word_of(label, dflt, out, sizeof out, shown);
}

bool read_number(const char* text, const char* units, double* out, bool* converted) {
  char copy[kReplySize];
  const std::size_t n = std::strlen(text);
  if (n >= sizeof copy) return false;
  std::memcpy(copy, text, n + 1);
  double factor = 1;
  std::size_t end = 0;
  double v = 0;
  if (!parse_number(trim(copy), units, &v, &factor, &end)) return false;
  *out = v;
  if (converted != nullptr) *converted = factor != 1;
  return true;
}

int choice(const char* reply, std::initializer_list<const char*> choices) {
  if (*reply == '\0') return -1;
  int found = -1;
  int place = 0;
  for (const char* words : choices) {
    for (const char* w = words; *w != '\0';) {
      const char* r = reply;
      for (; *r != '\0' && *w != '|' && lower(*r) == *w; ++r, ++w) {
      }
      if (*r == '\0') {
        if (found >= 0 && found != place) return -1;
        found = place;
      }
      while (*w != '\0' && *w != '|') ++w;
      if (*w == '|') ++w;
    }
    ++place;
  }
  return found;
}

Reply long_word(const char* label, const char* dflt, char (&out)[kLongReplySize], Shown* shown) {
  return word_of(label, dflt, out, sizeof out, shown);
}

const char* fault(Reply reply) {
  static_assert(kReplySize - 1 == 39, "the refusal of a long reply names its limit");
  switch (reply) {
    case Reply::kTooLong:
      return ": the reply is longer than 39 characters";
    case Reply::kNulByte:
      return ": the reply holds a NUL byte";
    default:
      return "";
  }
}

void printable(const char* text, Shown* shown) {
  std::size_t n = 0;
  while (n < kReplySize - 1 && text[n] != '\0') ++n;
  quote(text, n, text[n] != '\0', shown);
}

bool is_word(const char* text, const char* word) {
  for (; *word != '\0'; ++text, ++word) {
    const char c = *text >= 'A' && *text <= 'Z' ? static_cast<char>(*text - 'A' + 'a') : *text;
    if (c != *word) return false;
  }
  return *text == '\0';
}

int unanswered(const char* program, const char* label) {
  if (read_error != 0) return refuse(program, "cannot read standard input: %s", std::strerror(read_error));
  return refuse(program, "the input ended before \"%s\" was answered", label);
}

void speak_for(const char* program) { speaker = program; }

bool asked_again() { return std::feof(stdin) == 0 && std::ferror(stdin) == 0 && terminal(); }

int finish(const char* program) {
  const bool flushed = std::fflush(stdout) == 0;
  const int err = errno;
  // A question left open by an error was taken for one not answered.
  if (read_error != 0) {
    (void)refuse(program, "cannot read standard input: %s", std::strerror(read_error));
    if (flushed && !std::ferror(stdout)) return kRefused;
  }
  if (flushed && !std::ferror(stdout)) return kFine;
  if (flushed) {
    (void)std::fprintf(stderr, "%s: cannot write standard output\n", program);
  } else {
    (void)std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, std::strerror(err));
  }
  return kOutputLost;
}

}  // namespace ask
