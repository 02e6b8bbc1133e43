// gearid's dialogue: the caliper readings of an unknown spur gear, asked on
// standard input, and the standard gears they fit, written to standard output.
#ifndef IDENTIFY_DIALOGUE_H
#define IDENTIFY_DIALOGUE_H

namespace gearid {

// Exit statuses of run.
constexpr int kFine = 0;
constexpr int kOutputLost = 1;  // standard output could not be written
constexpr int kBadReading = 2;  // a reply was refused; standard error says why

// Runs the whole dialogue; returns one of the exit statuses above.
int run();

}  // namespace gearid

#endif  // IDENTIFY_DIALOGUE_H
