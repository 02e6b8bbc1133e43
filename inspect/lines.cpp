#include "inspect/lines.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace inspect {

namespace {

// Longer than this, in inches or millimetres, no part is: written in
// exponent form rather than in hundreds of digits.
constexpr double kMaxFixedLength = 1e7;

constexpr int kFastDecimals = 8;
// How close to a printed limit a reading is taken to be on it: a share of a
// step of the last decimal, and of the limit, far above what converting
// units loses and far below any reading.
constexpr double kSlackSteps = 1e-6;
constexpr double kSlackShare = 1e-12;
// A distance past a limit finer than the last decimal is written with up to so many more.
constexpr int kMoreDecimals = 3;
constexpr double kPowersOfTen[kFastDecimals] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

double power_of_ten(int decimals) {
  return decimals >= 0 && decimals < kFastDecimals ? kPowersOfTen[decimals] : std::pow(10.0, decimals);
}

// Writes v, under kMaxFixedLength, with decimals under kFastDecimals, as
// "%.*f" writes it rounded to them: the digits of the whole number of steps
// of the last decimal, which a lot writes thousands of times.
void fixed(double v, int decimals, char (&out)[kLengthSize]) {
  // Under 1e7 in steps of 1e-7 at the finest: under 1e14, exact as a double and an integer.
  const auto steps = static_cast<std::int64_t>(std::round(std::fabs(v) * kPowersOfTen[decimals]));
  char digits[kLengthSize];
  int n = 0;
  std::int64_t rest = steps;
  do {
    digits[n++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0 || n <= decimals);
  int at = 0;
  if (v < 0 && steps > 0) out[at++] = '-';
  while (n > 0) {
    if (n == decimals) out[at++] = '.';
    out[at++] = digits[--n];
  }
  out[at] = '\0';
}

// Room for a verdict line: its lead, method and words.
constexpr std::size_t kLineSize = 2 * static_cast<std::size_t>(kWordsSize);

void units(const Units& u) { std::printf(" %s", u.name); }

void pins_start(bool between, double pin, const char* word, const Units& u) {
  (void)std::fputs(between ? "Between " : "Over ", stdout);
  length(pin, u);
  units(u);
  std::printf(" %s", word);
}

}  // namespace

double rounded(double v, int decimals) {
  const double scale = power_of_ten(decimals);
  const double r = std::round(v * scale) / scale;
  return r == 0 ? 0 : r;
}

double shown(double mm, const Units& u) { return rounded(mm / u.mm, u.decimals); }

bool pair_texts(const char* label, const char* name, PairTexts* out) {
  for (int i = 0; i < 2; ++i) {
    const char* end = i == 0 ? "least" : "most";
    const int n = std::snprintf(out->label[i], sizeof out->label[i], "%s, %s", label, end);
    const int m = std::snprintf(out->what[i], sizeof out->what[i], "the %s %s", end, name);
    if (n < 0 || n >= kPairTextSize || m < 0 || m >= kPairTextSize) return false;
  }
  return true;
}

double as_read(double v, const ask::Shown& shown, const Units& u) {
  return shown.converted ? rounded(v, u.decimals) : v;
}

bool format_length(double mm, const Units& u, char (&out)[kLengthSize]) {
  const double v = mm / u.mm;
  if (std::fabs(v) < kMaxFixedLength && u.decimals >= 0 && u.decimals < kFastDecimals) {
    fixed(v, u.decimals, out);
    return true;
  }
  const int n = std::fabs(v) < kMaxFixedLength ? std::snprintf(out, sizeof out, "%.*f", u.decimals, rounded(v, u.decimals))
                                               : std::snprintf(out, sizeof out, "%.3e", v);
  return n > 0 && n < kLengthSize;
}

void length(double mm, const Units& u) {
  char text[kLengthSize];
  if (format_length(mm, u, text)) (void)std::fputs(text, stdout);
}

void line(const char* label, double mm, const Units& u) {
  std::printf("%s = ", label);
  length(mm, u);
  units(u);
  std::putchar('\n');
}

void range(double a, double b, const Units& u) {
  length(std::fmin(a, b), u);
  (void)std::fputs(" to ", stdout);
  length(std::fmax(a, b), u);
  units(u);
  std::putchar('\n');
}

const char* teeth(std::int32_t k) { return k == 1 ? "tooth" : "teeth"; }

void span(std::int32_t k, double w, const Units& u) {
  std::printf("Span over %d %s = ", static_cast<int>(k), teeth(k));
  length(w, u);
  units(u);
  std::putchar('\n');
}

void span_range(std::int32_t k, const char* what, double a, double b, const Units& u) {
  std::printf("Span over %d %s, %s = ", static_cast<int>(k), teeth(k), what);
  range(a, b, u);
}

void pins(bool between, double pin, const char* word, double size, const Units& u) {
  pins_start(between, pin, word, u);
  (void)std::fputs(" = ", stdout);
  length(size, u);
  units(u);
  std::putchar('\n');
}

void pins_range(bool between, double pin, const char* word, const char* what, double a, double b, const Units& u) {
  pins_start(between, pin, word, u);
  std::printf(", %s = ", what);
  range(a, b, u);
}

void contact(const char* who, const Contact& c, const Units& u) {
  std::printf("%s touch %sat a diameter of ", who, c.on ? "the flanks " : "");
  length(c.d, u);
  units(u);
  if (c.second_name != nullptr) {
    (void)std::fputs(", ", stdout);
    length(c.second, u);
    units(u);
    std::printf(" %s", c.second_name);
  }
  if (!c.on) {
    (void)std::fputs(", off the working flanks, which run from ", stdout);
    length(c.low, u);
    (void)std::fputs(" to ", stdout);
    length(c.high, u);
    units(u);
  }
  std::putchar('\n');
}

Judged judge_reading(double reading, double figure, const Limits* printed, bool rising_thins, const Units& u) {
  const double seen = figure / u.mm;
  if (printed == nullptr) return {seen, Verdict::kUnjudged, 0, 0};
  const double r = reading / u.mm;
  const double least = printed->least / u.mm;
  const double most = printed->most / u.mm;
  // A length taken to mm and back keeps its digits to far within a step of
  // the last decimal: a reading equal to a limit stays equal to it.
  const auto slack = [&](double limit) { return std::fmax(kSlackSteps / power_of_ten(u.decimals), kSlackShare * std::fabs(limit)); };
  if (r < least - slack(least)) return {seen, rising_thins ? Verdict::kThicker : Verdict::kThinner, r - least, least};
  if (r > most + slack(most)) return {seen, rising_thins ? Verdict::kThinner : Verdict::kThicker, r - most, most};
  return {seen, Verdict::kWithin, 0, 0};
}

bool format_beyond(double v, const Units& u, char (&out)[kLengthSize]) {
  // To the decimals it is exact to, up to kMoreDecimals more than the units'.
  Units finer = u;
  const auto exact = [&] { return std::fabs(rounded(v, finer.decimals) - v) < kSlackSteps / power_of_ten(finer.decimals); };
  while (finer.decimals < u.decimals + kMoreDecimals && !exact()) ++finer.decimals;
  if (rounded(v, finer.decimals) != 0 || v == 0) return format_length(v * u.mm, finer, out);
  const int n = std::snprintf(out, sizeof out, "%.1e", v);
  return n > 0 && n < kLengthSize;
}

const char* comparison(Verdict v, const Terms& t) {
  if (v == Verdict::kThinner) return t.internal ? "wider" : "thinner";
  if (v == Verdict::kThicker) return t.internal ? "narrower" : "thicker";
  return "";
}

void append(Text* t, std::initializer_list<const char*> pieces) {
  for (const char* piece : pieces) {
    const std::size_t n = std::strlen(piece);
    if (!t->fits || t->size + n >= t->room) {
      t->fits = false;
      break;
    }
    std::memcpy(t->out + t->size, piece, n);
    t->size += n;
  }
  t->out[t->size] = '\0';
}

void append_number(Text* t, const char* format, double v) {
  constexpr int kNumberSize = 96;
  char number[kNumberSize];
  const int n = std::snprintf(number, sizeof number, format, v);
  if (n > 0 && n < kNumberSize) {
    append(t, {number});
  } else {
    t->fits = false;
  }
}

void append_reading(Text* t, const char* method, const char* word, bool between, double pin, const Limits* limits,
                    const Units& u) {
  char size[kLengthSize];
  if (word != nullptr && format_length(pin, u, size)) {
    append(t, {between ? "between " : "over ", size, " ", u.name, " ", word});
  } else {
    append(t, {method});
  }
  char low[kLengthSize];
  char high[kLengthSize];
  if (limits == nullptr) {
    append(t, {", no limits"});
  } else if (format_length(limits->least, u, low) && format_length(limits->most, u, high)) {
    append(t, {" ", low, " to ", high, " ", u.name});
  }
}

void append_count(Text* t, std::int32_t n) {
  char digits[sizeof "-2147483648"];
  int at = sizeof digits - 1;
  digits[at] = '\0';
  // In the negative, where every int32_t has a place.
  std::int32_t rest = n < 0 ? n : -n;
  do {
    digits[--at] = static_cast<char>('0' - rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (n < 0) digits[--at] = '-';
  append(t, {digits + at});
}

namespace {

// The words of j, the limit it lies past written as limit, or nullptr to write it here.
bool words_of(const Judged& j, const Terms& t, const Units& u, const char* limit_text, char (&out)[kWordsSize]) {
  Text w{out, 0, true, sizeof out};
  if (j.verdict == Verdict::kNotAReading) {
    append(&w, {"not a reading of this ", t.of});
    return w.fits;
  }
  char figure[kLengthSize];
  if (t.thinning) {
    if (!format_length(std::fabs(j.figure) * u.mm, u, figure)) return false;
    const char* what = t.internal ? "spaces" : "teeth";
    const char* done = rounded(j.figure, u.decimals) >= 0 ? (t.internal ? " widened by " : " thinned by ")
                                                          : (t.internal ? " narrowed by " : " thickened by ");
    append(&w, {what, done, figure, " ", u.name});
  } else {
    if (!format_length(j.figure * u.mm, u, figure)) return false;
    append(&w, {t.figure, " ", figure, " ", u.name});
  }
  if (j.verdict == Verdict::kWithin) append(&w, {", within the limits"});
  if (j.verdict != Verdict::kThinner && j.verdict != Verdict::kThicker) return w.fits;
  char beyond[kLengthSize];
  char limit[kLengthSize];
  if (!format_beyond(std::fabs(j.beyond), u, beyond)) return false;
  if (limit_text == nullptr) {
    if (!format_length(j.limit * u.mm, u, limit)) return false;
    limit_text = limit;
  }
  append(&w, {", ", comparison(j.verdict, t), " than the limits allow: ", beyond, " ", u.name,
              j.beyond < 0 ? " under " : " over ", limit_text, " ", u.name});
  return w.fits;
}

}  // namespace

bool verdict_words(const Judged& j, const Terms& t, const Units& u, char (&out)[kWordsSize]) {
  return words_of(j, t, u, nullptr, out);
}

bool limit_texts(const Limits& printed, const Units& u, LimitTexts* out) {
  return format_length(printed.least, u, out->least) && format_length(printed.most, u, out->most);
}

bool verdict_words(const Judged& j, const Terms& t, const Units& u, const LimitTexts& texts, char (&out)[kWordsSize]) {
  return words_of(j, t, u, j.beyond < 0 ? texts.least : texts.most, out);
}

void verdict_line(const char* lead, const char* method, const char* words) {
  char text[kLineSize];
  Text w{text, 0, true, sizeof text};
  append(&w, {lead, " ", method, ": ", words, "\n"});
  if (w.fits) (void)std::fwrite(text, 1, w.size, stdout);
}

void verdict(const char* lead, const char* method, const Judged& j, const Terms& t, const Units& u) {
  char words[kWordsSize];
  if (verdict_words(j, t, u, words)) verdict_line(lead, method, words);
}

}  // namespace inspect
