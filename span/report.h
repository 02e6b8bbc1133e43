// The span report: teeth to span and chordal span over them, for the 14.5 and
// 20 degree pressure angles of an inch-system spur gear.
#ifndef GEARSPAN_REPORT_H
#define GEARSPAN_REPORT_H

#include <cstdint>

namespace gearspan {

constexpr int kAngleCount = 2;
// The standard pressure angles in degrees, in the order of the report.
constexpr double kPressureAngles[kAngleCount] = {14.5, 20.0};

// Returns how many teeth a caliper spans on a gear of teeth teeth at the
// pressure angle kPressureAngles[angle]; 0 when the angle's table does not
// cover that tooth count.
std::int16_t teeth_to_span(int angle, std::int16_t teeth);

// Returns the chordal span in inches over span teeth of a gear of teeth teeth
// at diametral pitch pitch and pressure angle angle_deg in degrees.
double chordal_span(std::int16_t teeth, double pitch, double angle_deg, std::int16_t span);

// Runs the whole dialogue on standard input and output; returns the exit
// status, 1 when standard output could not be written.
int run();

}  // namespace gearspan

#endif  // GEARSPAN_REPORT_H
