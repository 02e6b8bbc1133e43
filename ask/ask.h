// Questions whose replies are read whole: a reply is one value and nothing
// else, or it is refused. The question shows its default as conval::vin does.
#ifndef ASK_ASK_H
#define ASK_ASK_H

#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace ask {

// Exit statuses of the programs that ask these questions.
constexpr int kFine = 0;
constexpr int kOutputLost = 1;  // standard output could not be written
constexpr int kRefused = 2;     // a reply was refused; standard error says why

// A reply of up to kReplySize - 1 characters; a longer one is refused.
constexpr int kReplySize = 40;

// A reply as typed, for a refusal: every byte that is not printable text is
// shown as '?', and "..." follows a reply cut to fit.
struct Shown {
  char text[kReplySize + 3];
  bool converted;  // a number's reply was a length in the other unit, converted
};

// What became of a question: a value stored, the reply refused and why, or
// no reply at all.
enum class Reply {
  kTaken,     // the reply, or the default for an empty or blank one, is stored
  kNotValue,  // the reply is not one value of the kind asked
  kTooLong,   // the reply is longer than kReplySize - 1 characters
  kNulByte,   // the reply holds a NUL byte
  kEnded,     // the input ended before the reply began: nothing was typed, not even a line end
  kEmpty,     // an empty or blank reply to a question that has no default
};

// Asks "<label> [<default> <units>] ? " (no blank or units when units is
// empty) and reads one whole line. An empty or blank reply stores dflt. Sets
// *shown to the reply; kTaken only for one finite number with only blanks
// around it, a decimal comma read as the point, and after it the unit the
// question shows or nothing (see read_number). A length in the other unit is
// converted, said on standard error; *shown is then the number in the units
// asked, and for a unit written after the number, the number alone. *out is
// left as it was unless the reply is taken. The default is written as it can
// be typed back: no grouping of its digits, no more than a reply holds.
// What units holds after a '|' is not shown, but a reply may carry it, in
// any case (written in lower case).
Reply number(const char* label, double dflt, const char* units, double* out, Shown* shown);

// The units of a diametral pitch: none shown, but "8 DP" is a reply.
constexpr char kDiametralPitch[] = "|dp";

// Reads text as the reply to a number's question that shows units: one
// finite decimal number, and after it, blanks between or not, nothing or
// one of the question's units ("in", "inch", "inches" or '"' for in; "mm";
// "deg", "degree", "degrees" or the degree sign for deg), in any case; a
// length in the other of in and mm is converted. False when text is not such
// a reply; sets *converted, unless it is nullptr, to whether it was converted.
bool read_number(const char* text, const char* units, double* out, bool* converted = nullptr);

// Asks "<label> [<none>] ? " and reads one whole line: kEmpty for an empty
// or blank reply, otherwise as number, with nothing in its place to default to.
// A reply may carry units, as number's does, though the question does not show them.
Reply number_or_none(const char* label, const char* none, double* out, Shown* shown, const char* units = "");

// As number, with the default written as a whole number and any reply that
// is not a whole number from INT32_MIN to INT32_MAX refused.
Reply count(const char* label, std::int32_t dflt, std::int32_t* out, Shown* shown);

// As number, for a word: any reply that can be read is taken, and stored
// without the blanks around it, or dflt (cut to kReplySize - 1) when empty.
Reply word(const char* label, const char* dflt, char (&out)[kReplySize], Shown* shown);

// Room for a long word, such as a designation with its standard's name.
constexpr int kLongReplySize = 81;

// As word, for a reply of up to kLongReplySize - 1 characters; *shown holds
// its first kReplySize - 1, as for any reply.
Reply long_word(const char* label, const char* dflt, char (&out)[kLongReplySize], Shown* shown);

// What a refusal says after the reply it quotes: "" for a reply that is not
// a value of the kind asked, ": " and the fault for one too long or holding
// a NUL byte.
const char* fault(Reply reply);

// Sets *shown to the first kReplySize - 1 characters of text, each that is
// not printable text as '?', so that quoting it cannot drive a terminal, and
// "..." after them when text is longer.
void printable(const char* text, Shown* shown);

// Whether text is word, a lower-case word, in any case.
bool is_word(const char* text, const char* word);

// The words of the two units of length, as choices.
constexpr char kInchWords[] = "in|inch|inches";
constexpr char kMmWords[] = "mm|metric|millimetre|millimetres|millimeter|millimeters";

// Which of the choices a reply names: each choice is its words, lower case,
// separated by '|' ("external"), and the reply any prefix, in any case, of
// a word of one choice alone ("ext", "i", "inch", "m" for kMmWords). Returns
// its place among choices, or -1 when the reply is empty, names none or
// begins words of two.
int choice(const char* reply, std::initializer_list<const char*> choices);

// Says on standard error, as one line after "<program>: ", what was refused,
// once what was asked is on screen; returns kRefused.
template <class... T>
int refuse(const char* program, const char* format, T... values) {
  (void)std::fflush(stdout);
  (void)std::fprintf(stderr, "%s: ", program);
  (void)std::fprintf(stderr, format, values...);
  (void)std::fputc('\n', stderr);
  return kRefused;
}

// Says on standard error, after "<program>: ", that the input ended before
// the question label was answered, or that it could not be read and why;
// returns kRefused.
int unanswered(const char* program, const char* label);

// Flushes standard output; returns kFine, or kOutputLost after saying on
// standard error, after "<program>: ", that it could not be written, or
// kRefused after saying that standard input could not be read.
int finish(const char* program);

// Names the program, for what ask says on its own (a conversion).
void speak_for(const char* program);

// Whether a question refused is asked again: only where standard input is
// a terminal that has not ended, so that piped replies are never taken for
// the wrong questions.
bool asked_again();

// Runs question, which asks one question and returns an exit status, again
// while it returns kRefused and asked_again(); returns its last status.
template <class Question>
int again(Question question) {
  int status = question();
  while (status == kRefused && asked_again()) status = question();
  return status;
}

}  // namespace ask

#endif  // ASK_ASK_H
