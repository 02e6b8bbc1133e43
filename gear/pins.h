// Measurement over pins or balls laid in opposite tooth spaces of an external
// gear, or between them in an internal gear's. Balls serve a helical gear;
// on a spur gear pins and balls read alike. Lengths are in millimetres.
#ifndef GEAR_PINS_H
#define GEAR_PINS_H

#include "gear/geometry.h"

namespace gear {

struct Pins {
  double centre_diameter;   // of the circle through the pin centres
  double size;              // over (external) or between (internal) the pins
  double contact_diameter;  // of the circle on which each pin touches the flanks
  double pressure_angle;    // at the pin centre, radians
};

// Fills out with the measurement over or between pins of diameter pin, the
// teeth thinned by thinning; false when the pins cannot touch both flanks of
// their space: they would sink into the root or touch under the base circle,
// or ride on the tips.
bool measure_pins(const Gear& g, double pin, double thinning, Pins* out);

// As measure_pins, for the pins that measure size: the same pins as at the
// thinning thinning_from_pins finds, without solving for it.
bool pins_measuring(const Gear& g, const Angles& a, double pin, double size, Pins* out);
bool pins_measuring(const Gear& g, double pin, double size, Pins* out);

// Returns the diameter of the pins or balls that touch the flanks of an
// unthinned g on the circle of diameter d; 0 when none does.
double pin_touching_at(const Gear& g, double d);

// Returns the inch system's standard pin: 1.728 / P for an external gear,
// 1.44 / P for an internal one, P the normal diametral pitch; in millimetres.
double inch_standard_pin(const Gear& g);

// Stores into thinning what the teeth must be thinned by for pins of
// diameter pin to measure size; false when no involute tooth gives it.
bool thinning_from_pins(const Gear& g, double pin, double size, double* thinning);
bool thinning_from_pins(const Gear& g, const Angles& a, double pin, double size, double* thinning);

}  // namespace gear

#endif  // GEAR_PINS_H
