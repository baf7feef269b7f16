#pragma once

#include "Extended.h"

// What follows from a trace's resistance: its change with temperature, and with a current the voltage drop
// along it and the power it turns into heat. Every front-end calls these, so they give the same bits.
namespace trace {

// The resistivity the window uses is copper's at 20 degrees C; it grows by this much per degree.
// Both as 80-bit values; kZeroResistanceC is 20 - 1 / 0.00393 rounded as the x87 rounds it.
inline constexpr ext::Extended kReferenceTemperatureC = ext::FromParts({0xa000000000000000U, -59});  // 20
inline constexpr ext::Extended kCopperTemperatureCoefficient =
    ext::FromParts({0x80c73abc947064edU, -71});  // 0.00393 per degree C
// Where that straight line reaches zero resistance: no temperature at or below it has an answer.
inline constexpr ext::Extended kZeroResistanceC = ext::FromParts({0xea73f2f8d5a8b664U, -56}, true);

// How much the resistance at `temperatureC` exceeds the one at 20 degrees C; at or below zero far below
// freezing, where the straight line no longer describes copper.
ext::Extended TemperatureFactor(ext::Extended temperatureC);

// The resistance at `temperatureC` of a trace whose resistance at 20 degrees C is `resistanceAt20`.
ext::Extended ResistanceAt(ext::Extended resistanceAt20, ext::Extended temperatureC);

// I x R and I^2 x R, in that order of steps.
ext::Extended VoltageDrop(ext::Extended currentA, ext::Extended resistanceOhm);
ext::Extended PowerLoss(ext::Extended currentA, ext::Extended resistanceOhm);

}  // namespace trace
