// Prints the heating models' answers as exact bits, one per line: the rise for currents, the current for
// rises and the width for both, by each model on each layer, over every width of the window's slider on the
// window's copper weights and on the thicknesses where an inner trace changes row. Two builds that print the
// same give the same digits for every text made from these values.
// Usage: heating_dump
#include <cinttypes>
#include <cstdio>

#include "Extended.h"
#include "Heating.h"
#include "TraceCalc.h"

namespace {

void Print(const char* what, trace::HeatingModel model, trace::Layer layer, float thickness, double first,
           double second, const trace::Finding& finding) {
    const ext::Parts parts = ext::ToParts(finding.value);
    static_cast<void>(std::printf("%s %s %s %.9g %.9g %.9g 0x%016" PRIx64 "p%d %u\n", what,
                                  trace::ModelKey(model).data(), trace::LayerName(layer).data(),
                                  static_cast<double>(thickness), first, second, parts.significand,
                                  parts.exponent, finding.outside));
}

}  // namespace

int main() {
    const float thicknesses[] = {0.035F, 0.07F, 0.105F, 0.2F, 0.3F, 0.0175F, 0.02625F, 0.0525F, 0.0875F};
    const double currents[] = {0.1, 0.5, 1, 3, 10, 35};
    const double rises[] = {1, 10, 45, 100};
    for (const trace::HeatingModel model : trace::kHeatingModels) {
        for (const trace::Layer layer : trace::kLayers) {
            for (const float thickness : thicknesses) {
                for (int width = trace::kWidthMilRange.First; width <= trace::kWidthMilRange.Last; ++width) {
                    const auto mil = static_cast<float>(width);
                    for (const double current : currents)
                        Print("rise", model, layer, thickness, width, current,
                              trace::RiseFor(model, layer, thickness, mil, ext::FromDouble(current)));
                    for (const double rise : rises)
                        Print("current", model, layer, thickness, width, rise,
                              trace::CurrentFor(model, layer, thickness, mil, ext::FromDouble(rise)));
                }
                for (const double current : currents) {
                    for (const double rise : rises)
                        Print("width", model, layer, thickness, current, rise,
                              trace::WidthFor(model, layer, thickness, ext::FromDouble(current),
                                              ext::FromDouble(rise)));
                }
            }
        }
    }
    return 0;
}
