#include "inspect/lot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ask/ask.h"

namespace inspect {

namespace {

// Larger than this, in inches or millimetres, no part or reading is.
constexpr double kMaxLength = 1e7;
constexpr int kMostClasses = 5;  // within the limits, for the tally
constexpr int kRows = kMostClasses + 2;  // and one each side of them
constexpr std::int32_t kMostMarks = 50;  // on a row of the tally
constexpr int kLabelSize = 96;  // "Next part between balls, empty to end" with room
constexpr int kLeadSize = sizeof "Part 2147483647";
// A row of the record: the part, the time, the reading, its units, the
// figure, the status, the distance beyond, the verdict's words and the gear,
// each quoted quote doubled.
constexpr std::size_t kRowSize = 8 * static_cast<std::size_t>(kWordsSize);
constexpr int kHeaderSize = 128;
constexpr int kTimeSize = sizeof "2026-12-31T23:59:59+14:00";
// Further than this, in steps of the last decimal, no limits lie apart.
constexpr double kMostSteps = 1e15;
// A reading this share of a step past a class's edge is on it.
constexpr double kEdgeSlack = 1e-6;
// Parts from which the lot's capability is worth stating.
constexpr std::int32_t kCapabilityParts = 5;
constexpr int kVerdicts = 5;
// Parts the run chart first makes room for.
constexpr std::int32_t kFirstPoints = 64;

// The count, least, most, mean and sum of squared deviations of a sample,
// gathered a value at a time (Welford's way, which loses no precision to
// a large mean).
struct Spread {
  std::int32_t n;
  double least;
  double most;
  double mean;
  double squares;
};

void add(Spread* s, double v) {
  ++s->n;
  s->least = s->n == 1 ? v : std::fmin(s->least, v);
  s->most = s->n == 1 ? v : std::fmax(s->most, v);
  const double d = v - s->mean;
  s->mean += d / s->n;
  s->squares += d * (v - s->mean);
}

double deviation(const Spread& s) { return std::sqrt(s.squares / (s.n - 1)); }

// The classes of the tally within the limits of the reading, in steps of
// the last decimal the report shows: count classes of width steps, each from
// its lower edge to under the next one's, the last one, short, to the most.
struct Classes {
  double least;  // the limits as printed, in the units
  double most;
  double scale;  // steps in one unit
  std::int64_t steps;
  std::int64_t width;
  int count;
  LimitTexts texts;  // the limits as the verdicts quote them
  bool texts_fit;
};

Classes classes_of(const Limits& limits, const Units& u) {
  Classes c{shown(limits.least, u), shown(limits.most, u), std::pow(10.0, u.decimals), 0, 1, 1, {}, false};
  c.texts_fit = limit_texts(limits, u, &c.texts);
  const double steps = std::round((c.most - c.least) * c.scale);
  if (!(steps > 0 && steps < kMostSteps)) return c;
  c.steps = static_cast<std::int64_t>(steps);
  c.width = (c.steps + kMostClasses - 1) / kMostClasses;
  c.count = static_cast<int>((c.steps + c.width - 1) / c.width);
  return c;
}

struct Tally {
  std::int32_t parts;
  std::int32_t counts[kVerdicts];  // by Verdict
  Spread readings;         // in the units, of the parts that are readings
  Spread figures;
  std::int32_t rows[kRows];  // under the limits, the classes within, over
};

// The row of the tally of a reading of r in the units, judged j.
int row_of(double r, const Judged& j, const Classes& c) {
  if (j.verdict != Verdict::kWithin) return j.beyond < 0 ? 0 : kRows - 1;
  const double step = std::floor((r - c.least) * c.scale + kEdgeSlack);
  const std::int64_t k = step > 0 ? (step < static_cast<double>(c.steps) ? static_cast<std::int64_t>(step) : c.steps) : 0;
  const std::int64_t i = k / c.width;
  return 1 + static_cast<int>(i < c.count ? i : c.count - 1);
}

template <class... T>
int refuse(const Record& r, const char* format, T... values) {
  return ask::refuse(r.program, format, values...);
}


// Says once why the record cannot be written any more.
void lose(Record* r, int error) {
  if (r->error != 0) return;
  r->error = error != 0 ? error : EIO;
  r->undo = -1;
  char path[kPathShown];
  quoted(r->path, path);
  (void)refuse(*r, "cannot write the record \"%s\": %s", path, std::strerror(r->error));
}

// Writes size bytes of text to the record, in one write unless the file
// takes less, and waits for them to reach the disk; a row a full disk cuts
// short is taken off again, so that the record holds whole rows only.
void write_row(Record* r, const char* text, std::size_t size) {
  if (r->fd < 0 || r->error != 0) return;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(r->fd, text + done, size - done);
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      if (done > 0) (void)ftruncate(r->fd, static_cast<off_t>(r->size));
      lose(r, error);
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  r->undo = r->size;
  r->size += static_cast<std::int64_t>(size);
  if (fsync(r->fd) != 0) lose(r, errno);
}

// Sets out to the local time now, as ISO 8601 writes it; "" if it cannot be had.
void local_time(char (&out)[kTimeSize]) {
  out[0] = '\0';
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  char zone[sizeof "+0000"];
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &tm) == nullptr ||
      std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%S", &tm) == 0 ||
      std::strftime(zone, sizeof zone, "%z", &tm) != sizeof zone - 1) {
    return;
  }
  // The offset from UTC with its colon, as the extended form the rest is in.
  const char offset[] = {zone[0], zone[1], zone[2], ':', zone[3], zone[4], '\0'};
  Text t{out, std::strlen(out), true, sizeof out};
  append(&t, {offset});
}

// The status of j as the record names it.
const char* status(const Judged& j, const Terms& t) {
  if (j.verdict == Verdict::kNotAReading) return "impossible";
  if (j.verdict == Verdict::kWithin) return "within";
  return comparison(j.verdict, t);
}

// Writes the row of a part whose reply was shown as shown.
void record_row(Record* r, const Lot& l, std::int32_t part, const char* shown, const Judged& j, const char* words) {
  if (r == nullptr || r->fd < 0 || r->error != 0) return;
  char typed[kWordsSize];
  as_typed(shown, typed);
  const Units& u = l.units;
  char figure[kLengthSize] = "";
  if (j.verdict != Verdict::kNotAReading && !format_length(j.figure * u.mm, u, figure)) figure[0] = '\0';
  char beyond[kLengthSize] = "";
  if (j.verdict == Verdict::kThinner || j.verdict == Verdict::kThicker) {
    if (!format_beyond(j.beyond, u, beyond)) beyond[0] = '\0';
  } else if (j.verdict == Verdict::kWithin) {
    beyond[0] = '0', beyond[1] = '\0';
  }
  char time[kTimeSize];
  local_time(time);
  char row[kRowSize];
  Text t{row, 0, true, sizeof row};
  append_count(&t, r->parts < INT32_MAX - part ? r->parts + part : part);
  append(&t, {",", time, ","});
  append_field(&t, typed);
  append(&t, {",", u.name, ",", figure, ",", status(j, l.terms), ",", beyond, ","});
  append_field(&t, words);
  append(&t, {","});
  append_field(&t, l.gear != nullptr ? l.gear : "");
  append(&t, {"\r\n"});
  if (!t.fits) {
    lose(r, EOVERFLOW);
    return;
  }
  write_row(r, row, t.size);
}

// Takes the last row back out of the record.
void take_back(Record* r) {
  if (r == nullptr || r->fd < 0 || r->error != 0 || r->undo < 0) return;
  if (ftruncate(r->fd, static_cast<off_t>(r->undo)) != 0 || fsync(r->fd) != 0) {
    lose(r, errno);
    return;
  }
  r->size = r->undo;
  r->undo = -1;
}

// Takes one part, its reply shown as shown, into the tally and the record,
// and returns its verdict's words.
void take(Tally* t, const Lot& l, const Classes& c, const char* shown, double reading, const Judged& j,
          char (&words)[kWordsSize]) {
  ++t->parts;
  ++t->counts[static_cast<int>(j.verdict)];
  if (j.verdict != Verdict::kNotAReading) {
    add(&t->readings, reading / l.units.mm);
    add(&t->figures, j.figure);
    if (j.verdict != Verdict::kUnjudged) ++t->rows[row_of(reading / l.units.mm, j, c)];
  }
  const bool quoted = l.limits != nullptr && c.texts_fit;
  if (!(quoted ? verdict_words(j, l.terms, l.units, c.texts, words) : verdict_words(j, l.terms, l.units, words))) {
    words[0] = '\0';
  }
  record_row(l.record, l, t->parts, shown, j, words);
}

// Writes a length in the units, without them.
void units_length(double v, const Units& u) { length(v * u.mm, u); }

void capitalized(const char* text) {
  if (*text == '\0') return;
  const char first = *text >= 'a' && *text <= 'z' ? static_cast<char>(*text - 'a' + 'A') : *text;
  std::putchar(first);
  (void)std::fputs(text + 1, stdout);
}

void spread_line(const char* name, const Spread& s, const Units& u) {
  capitalized(name);
  (void)std::fputs(" in the lot: least ", stdout);
  units_length(s.least, u);
  (void)std::fputs(", most ", stdout);
  units_length(s.most, u);
  (void)std::fputs(", mean ", stdout);
  units_length(s.mean, u);
  (void)std::fputs(", standard deviation ", stdout);
  units_length(deviation(s), u);
  std::printf(" %s\n", u.name);
}

// Writes Cp, the limits' width over six standard deviations of the
// readings, and Cpk, the mean's distance to the nearer limit over three.
void capability(const Spread& s, const Classes& c, const Lot& l) {
  if (s.n < kCapabilityParts) return;
  (void)std::fputs("Capability of the lot ", stdout);
  (void)std::fputs(l.method, stdout);
  const double sigma = deviation(s);
  if (!(sigma > 0)) {
    (void)std::fputs(": not worked out, every reading being the same\n", stdout);
    return;
  }
  const double cp = (c.most - c.least) / (6 * sigma);
  const double cpk = std::fmin(c.most - s.mean, s.mean - c.least) / (3 * sigma);
  std::printf(": Cp %.2f, Cpk %.2f\n", rounded(cp, 2), rounded(cpk, 2));
}

// Sets out to the label of row i of the tally; false when it does not fit.
bool row_label(int i, const Classes& c, const Terms& t, const Units& u, char (&out)[kLabelSize]) {
  char low[kLengthSize];
  char high[kLengthSize];
  if (i == 0 || i == kRows - 1) {
    const bool over = i == kRows - 1;
    // A larger reading leaves more metal, but for an internal part's spaces.
    const Verdict v = over == t.internal ? Verdict::kThinner : Verdict::kThicker;
    if (!format_length((over ? c.most : c.least) * u.mm, u, low)) return false;
    const int n = std::snprintf(out, sizeof out, "%s, %s %s", comparison(v, t), over ? "over" : "under", low);
    return n > 0 && n < kLabelSize;
  }
  const std::int64_t from = (i - 1) * c.width;
  const std::int64_t to = from + c.width < c.steps ? from + c.width : c.steps;
  if (!format_length((c.least + static_cast<double>(from) / c.scale) * u.mm, u, low) ||
      !format_length((c.least + static_cast<double>(to) / c.scale) * u.mm, u, high)) {
    return false;
  }
  const bool last = to == c.steps;
  const int n = c.steps == 0 ? std::snprintf(out, sizeof out, "at %s", low)
                             : std::snprintf(out, sizeof out, "%s to %s%s", low, last ? "" : "under ", high);
  return n > 0 && n < kLabelSize;
}

void tally(const Tally& t, const Classes& c, const Lot& l) {
  const Units& u = l.units;
  capitalized(l.method);
  (void)std::fputs(" against the limits, ", stdout);
  units_length(c.least, u);
  (void)std::fputs(" to ", stdout);
  units_length(c.most, u);
  std::int32_t most = 0;
  for (const std::int32_t n : t.rows) most = n > most ? n : most;
  const std::int32_t per = most > kMostMarks ? (most + kMostMarks - 1) / kMostMarks : 1;
  if (per > 1) {
    std::printf(" %s, a mark for each %d parts or fewer:\n", u.name, static_cast<int>(per));
  } else {
    std::printf(" %s, a mark a part:\n", u.name);
  }
  char labels[kRows][kLabelSize];
  int width = 0;
  for (int i = 0; i < kRows; ++i) {
    if (!row_label(i, c, l.terms, u, labels[i])) labels[i][0] = '\0';
    const int n = static_cast<int>(std::strlen(labels[i]));
    width = n > width ? n : width;
  }
  for (int i = 0; i < kRows; ++i) {
    if (i > c.count && i < kRows - 1) continue;
    std::printf("  %-*s %6d |", width, labels[i], static_cast<int>(t.rows[i]));
    for (std::int32_t m = 0; m < (t.rows[i] + per - 1) / per; ++m) std::putchar('*');
    std::putchar('\n');
  }
}

std::int32_t count(const Tally& t, Verdict v) { return t.counts[static_cast<int>(v)]; }

void summary(const Tally& t, const Lot& l) {
  std::printf("Lot of %d parts", static_cast<int>(t.parts));
  if (l.limits != nullptr) {
    // The side of the smaller readings first, as the tally has it: between pins, the narrower spaces.
    const Verdict below = l.terms.internal ? Verdict::kThicker : Verdict::kThinner;
    const Verdict above = l.terms.internal ? Verdict::kThinner : Verdict::kThicker;
    std::printf(": %d within the limits, %d %s, %d %s", static_cast<int>(count(t, Verdict::kWithin)),
                static_cast<int>(count(t, below)), comparison(below, l.terms), static_cast<int>(count(t, above)),
                comparison(above, l.terms));
  }
  const std::int32_t none = count(t, Verdict::kNotAReading);
  if (none > 0) std::printf("%s %d not a reading", l.limits != nullptr ? "," : ":", static_cast<int>(none));
  std::putchar('\n');
  if (t.readings.n < 2) return;
  spread_line(l.method, t.readings, l.units);
  spread_line(l.terms.figure, t.figures, l.units);
  if (l.limits == nullptr) return;
  const Classes c = classes_of(*l.limits, l.units);
  capability(t.readings, c, l);
  tally(t, c, l);
}

// The readings of a lot in part order, kept only for its run chart.
struct Points {
  Point* at;
  std::int32_t count;
  std::int32_t room;
  bool lost;  // no room could be had for one: the chart is not drawn
};

void keep(Points* p, double reading, Verdict v) {
  if (p->lost) return;
  if (p->count == p->room) {
    const std::int32_t room = p->room < INT32_MAX / 2 ? (p->room > 0 ? 2 * p->room : kFirstPoints) : 0;
    auto* more = room > 0 ? static_cast<Point*>(std::realloc(p->at, static_cast<std::size_t>(room) * sizeof(Point)))
                          : nullptr;
    if (more == nullptr) {
      p->lost = true;
      return;
    }
    p->at = more;
    p->room = room;
  }
  p->at[p->count++] = {reading, v};
}

// Draws the run chart of the lot t, its readings points, beside its tally.
void chart(const Tally& t, const Lot& l, const Points& points) {
  if (l.chart == nullptr || l.chart->fd < 0 || points.lost || t.parts < 2) return;
  const Units& u = l.units;
  const Limits in_units = l.limits != nullptr ? Limits{shown(l.limits->least, u), shown(l.limits->most, u)} : Limits{0, 0};
  char labels[kRows][kLabelSize];
  const char* names[kRows];
  std::int32_t counts[kRows];
  int rows = 0;
  if (l.limits != nullptr) {
    const Classes c = classes_of(*l.limits, u);
    for (int i = 0; i < kRows; ++i) {
      if (i > c.count && i < kRows - 1) continue;
      if (!row_label(i, c, l.terms, u, labels[i])) labels[i][0] = '\0';
      names[rows] = labels[i];
      counts[rows++] = t.rows[i];
    }
  }
  const double mean = t.readings.n > 0 ? t.readings.mean : std::nan("");
  draw_run_chart(l.chart, {points.at, points.count, l.limits != nullptr ? &in_units : nullptr, mean, &l.units,
                           l.method, rows, counts, names});
}

enum class Next { kPart, kUndo, kEnd };

// Whether a reply that is not a number is "undo", blanks around it.
bool is_undo(const char* shown) {
  char word[ask::kReplySize];
  std::size_t n = 0;
  for (const char* p = shown; *p != '\0' && n + 1 < sizeof word; ++p) {
    if (*p != ' ' && *p != '?') word[n++] = *p;
  }
  word[n] = '\0';
  return ask::is_word(word, "undo");
}

// Asks the next part's reading until one is given or "undo"; kEnd at an
// empty reply or the end of input.
Next next(const Lot& l, const char* label, double* reading, ask::Shown* shown) {
  for (;;) {
    double v = 0;
    const ask::Reply read = ask::number_or_none(label, "end", &v, shown, l.units.name);
    if (read == ask::Reply::kEmpty || read == ask::Reply::kEnded) return Next::kEnd;
    if (read == ask::Reply::kNotValue && is_undo(shown->text)) return Next::kUndo;
    if (read != ask::Reply::kTaken) {
      (void)ask::refuse(l.program, "%s must be a number, not \"%s\"%s", l.what, shown->text, ask::fault(read));
    } else if (!(v > 0)) {
      (void)ask::refuse(l.program, "%s must be more than 0, not \"%s\"", l.what, shown->text);
    } else if (!(v < kMaxLength)) {
      (void)ask::refuse(l.program, "%s must be less than %.0f %s, not \"%s\": no %s is that large", l.what, kMaxLength,
                        l.units.name, shown->text, l.terms.of);
    } else {
      *reading = as_read(v, *shown, l.units) * l.units.mm;
      return Next::kPart;
    }
  }
}

void lead_of(std::int32_t part, char (&lead)[kLeadSize]) {
  Text t{lead, 0, true, sizeof lead};
  append(&t, {"Part "});
  append_count(&t, part);
}

// Closes the record; returns 0, or kRecordLost when a row could not be written.
int close_record(Record* r) {
  if (r == nullptr || r->fd < 0) return 0;
  if (close(r->fd) != 0) lose(r, errno);
  r->fd = -1;
  return r->error != 0 ? kRecordLost : 0;
}

}  // namespace

void keep_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor, which is this one.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) (void)close(null);
  }
}

void as_typed(const char* reply, char (&out)[kWordsSize]) {
  // A reply read as a number holds nothing else but blanks around it.
  std::size_t n = 0;
  for (const char* p = reply; *p != '\0' && n + 1 < sizeof out; ++p) {
    const char c = *p;
    const bool kept = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    if (kept || c == ',') out[n++] = c == ',' ? '.' : c;
  }
  out[n] = '\0';
}

void append_field(Text* t, const char* field) {
  if (std::strpbrk(field, ",\"\r\n") == nullptr) {
    append(t, {field});
    return;
  }
  if (std::strchr(field, '"') == nullptr) {
    append(t, {"\"", field, "\""});
    return;
  }
  // Quoted: the field's own quotes doubled, and the two around it.
  std::size_t n = 2;
  for (const char* p = field; *p != '\0'; ++p) n += *p == '"' ? 2 : 1;
  if (!t->fits || t->size + n >= t->room) {
    t->fits = false;
    return;
  }
  char* out = t->out + t->size;
  *out++ = '"';
  for (const char* p = field; *p != '\0'; ++p) {
    if (*p == '"') *out++ = '"';
    *out++ = *p;
  }
  *out++ = '"';
  *out = '\0';
  t->size += n;
}

void csv_field(std::FILE* f, const char* field) {
  char text[kRowSize];
  Text t{text, 0, true, sizeof text};
  append_field(&t, field);
  if (t.fits) (void)std::fputs(text, f);
}

namespace {

// Checks the record just opened on fd, made new or found: a regular file,
// none of the standard ones, and a record of this program whose last row is
// whole; writes the header into a new or empty one. Returns nullptr, or
// what is wrong with it.
const char* check_record(Record* r, const char* header, const struct stat& before) {
  struct stat st {};
  if (fstat(r->fd, &st) != 0 || !S_ISREG(st.st_mode)) return "is not a regular file";
  if (st.st_dev != before.st_dev || st.st_ino != before.st_ino) return "was changed while it was opened";
  const char* const standard[] = {"is standard input", "is standard output", "is standard error"};
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat other {};
    if (fstat(fd, &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino) return standard[fd];
  }
  const int flags = fcntl(r->fd, F_GETFL);
  if (flags == -1 || fcntl(r->fd, F_SETFL, flags & ~O_NONBLOCK) == -1) return "cannot be written";
  const std::size_t length = std::strlen(header);
  if (st.st_size == 0) {
    write_row(r, header, length);
    return r->error != 0 ? "cannot be written" : nullptr;
  }
  char text[2 * kRowSize];
  if (pread(r->fd, text, length, 0) != static_cast<ssize_t>(length) || std::memcmp(text, header, length) != 0) {
    return "holds something else than a record of this program";
  }
  r->size = static_cast<std::int64_t>(st.st_size);
  if (r->size == static_cast<std::int64_t>(length)) return nullptr;
  // The last row: from the line end before it to the one that ends the file.
  const std::int64_t from = r->size - static_cast<std::int64_t>(sizeof text) > 0 ? r->size - static_cast<std::int64_t>(sizeof text) : 0;
  const auto tail = static_cast<std::size_t>(r->size - from);
  if (pread(r->fd, text, tail, static_cast<off_t>(from)) != static_cast<ssize_t>(tail)) return "cannot be read";
  if (tail < 2 || text[tail - 2] != '\r' || text[tail - 1] != '\n') return "ends in a row cut short";
  std::size_t start = tail - 2;
  while (start > 0 && !(text[start - 1] == '\n' && start >= 2 && text[start - 2] == '\r')) --start;
  if (start == 0 && from > 0) return "ends in a row longer than any of a record";
  char* end = nullptr;
  errno = 0;
  const long part = std::strtol(text + start, &end, 10);
  if (errno != 0 || end == text + start || *end != ',' || part < 1 || part >= INT32_MAX) {
    return "ends in a row without its part number";
  }
  r->parts = static_cast<std::int32_t>(part);
  return nullptr;
}

}  // namespace

int open_record(const char* program, const char* path, const char* figure, Record* r) {
  *r = kNoRecord;
  char header[kHeaderSize];
  Text h{header, 0, true, sizeof header};
  append(&h, {"part,time,reading,unit,", figure, ",status,beyond,verdict,gear\r\n"});
  char shown[kPathShown];
  quoted(path, shown);
  const char* const left = "the record \"%s\" %s: it is left as it is";
  // Looked at first, so that opening a FIFO or a device cannot wait for it.
  struct stat st {};
  if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return ask::refuse(program, left, shown, "is not a regular file");
  bool made = true;
  int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = open(path, O_RDWR | O_APPEND | O_CLOEXEC | O_NONBLOCK);
  }
  if (fd < 0 || (made && fstat(fd, &st) != 0)) {
    const int error = errno;
    if (fd >= 0) (void)close(fd);
    return ask::refuse(program, "cannot open the record \"%s\": %s", shown, std::strerror(error));
  }
  Record opened{fd, path, program, 0, 0, -1, 0};
  const char* wrong = h.fits ? check_record(&opened, header, st) : "cannot be written";
  if (wrong != nullptr) {
    (void)close(fd);
    // Only a file this run made, and left empty, goes again.
    if (made && opened.size == 0) (void)unlink(path);
    if (opened.error != 0) return ask::kRefused;
    return ask::refuse(program, left, shown, wrong);
  }
  opened.undo = -1;
  *r = opened;
  return ask::kFine;
}

int lot(const Lot& l, const char* typed, double reading, const Judged& first) {
  if (typed == nullptr) return close_record(l.record);
  const Classes c = classes_of(l.limits != nullptr ? *l.limits : Limits{0, 0}, l.units);
  Tally t{};
  char words[kWordsSize];
  take(&t, l, c, typed, reading, first, words);
  Points points{nullptr, 0, 0, l.chart == nullptr || l.chart->fd < 0};
  keep(&points, reading / l.units.mm, first.verdict);
  // The lot before its last part, which undo goes back to, once.
  Tally before{};
  bool undoable = true;
  char label[kLabelSize];
  const int n = std::snprintf(label, sizeof label, "Next part %s, empty to end", l.method);
  ask::Shown shown{};
  char lead[kLeadSize];
  Next step = Next::kEnd;
  while (n > 0 && n < kLabelSize && t.parts < INT32_MAX && (step = next(l, label, &reading, &shown)) != Next::kEnd) {
    if (step == Next::kUndo) {
      if (!undoable) {
        (void)ask::refuse(l.program, "%s", "there is no part to take back: only the last one can be");
        continue;
      }
      lead_of(t.parts, lead);
      t = before;
      undoable = false;
      take_back(l.record);
      if (points.count > 0) --points.count;
      const bool recorded = l.record != nullptr && l.record->fd >= 0 && l.record->error == 0;
      std::printf("%s taken back: it is left out of the lot%s\n", lead, recorded ? " and the record" : "");
      continue;
    }
    before = t;
    const Judged j = l.judge(l.context, reading);
    take(&t, l, c, shown.text, reading, j, words);
    keep(&points, reading / l.units.mm, j.verdict);
    undoable = true;
    lead_of(t.parts, lead);
    verdict_line(lead, l.method, words);
  }
  std::putchar('\n');
  if (t.parts >= 2) summary(t, l);
  chart(t, l, points);
  std::free(points.at);
  return close_record(l.record);
}

int lot_of(Lot l, const Reading& pins, const Reading& span) {
  char what[kLabelSize];
  const bool over_pins = pins.method != nullptr;
  const Reading& r = over_pins ? pins : span;
  const int n = over_pins ? std::snprintf(what, sizeof what, "the measurement %s", pins.method)
                          : std::snprintf(what, sizeof what, "the measured span");
  if (r.method == nullptr || n < 0 || n >= kLabelSize) return lot(l, nullptr, 0, kNotAReading);
  l.method = r.method;
  l.what = what;
  l.judge = r.judge;
  l.limits = r.limits;
  return lot(l, r.typed, r.mm, r.judge(l.context, r.mm));
}

void quoted(const char* path, char (&out)[kPathShown]) {
  constexpr std::size_t kKept = kPathShown - sizeof "...";
  std::size_t n = 0;
  for (; path[n] != '\0' && n < kKept; ++n) {
    const auto c = static_cast<unsigned char>(path[n]);
    out[n] = c >= 0x20 && c < 0x7f ? path[n] : '?';
  }
  out[n] = '\0';
  if (path[n] != '\0') std::memcpy(out + n, "...", sizeof "...");
}

}  // namespace inspect
