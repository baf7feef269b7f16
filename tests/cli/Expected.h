#pragma once

// Answers that several suites expect, written once.
namespace expected {

// The JSON members of the window's start question, 1 oz, 20 mil, 50 mm at 20 degrees C.
inline constexpr const char* kStartJsonMembers =
    "\"weight_oz\":1,\"thickness_mm\":0.035,\"width_mil\":20,\"width_mm\":0.5,"
    "\"length_mm\":50,\"temperature_c\":20,\"resistance_ohm\":0.04857143,"
    "\"resistance_text\":\"Resistance 48.57m Ohm\"";

// 2 oz, 20 mil, 50 mm at 70 degrees C with 3 A, as a batch answers it: texts between tabs.
inline constexpr const char* kTwoOunceAt70With3A =
    "Resistance 29.06m Ohm\tVoltage drop 87.17m V\tPower 261.52m W";

}  // namespace expected
