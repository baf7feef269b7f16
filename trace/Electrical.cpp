#include "Electrical.h"

namespace trace {

#if defined(HALVRIN_EXTENDED_NATIVE)
static_assert(kReferenceTemperatureC == 20.0L && kCopperTemperatureCoefficient == 0.00393L &&
                  kZeroResistanceC == 20.0L - 1 / 0.00393L,
              "the constants are the 80-bit values of their literals");
#endif

ext::Extended TemperatureFactor(ext::Extended temperatureC) {
    const ext::Extended aboveReference = ext::Subtract(temperatureC, kReferenceTemperatureC);
    return ext::Add(ext::FromDouble(1.0), ext::Multiply(kCopperTemperatureCoefficient, aboveReference));
}

ext::Extended ResistanceAt(ext::Extended resistanceAt20, ext::Extended temperatureC) {
    return ext::Multiply(resistanceAt20, TemperatureFactor(temperatureC));
}

ext::Extended VoltageDrop(ext::Extended currentA, ext::Extended resistanceOhm) {
    return ext::Multiply(currentA, resistanceOhm);
}

ext::Extended PowerLoss(ext::Extended currentA, ext::Extended resistanceOhm) {
    return ext::Multiply(ext::Multiply(currentA, currentA), resistanceOhm);
}

}  // namespace trace
