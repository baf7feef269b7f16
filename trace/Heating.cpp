#include "Heating.h"

#include "ExtendedMath.h"

namespace trace {
namespace {

using ext::Extended;

Extended Whole(int value) {
    return ext::FromDouble(value);
}

// One row of Brooks and Adam's fit, its constants as the decimals they publish: K in tenths, a in tenths,
// b and c in hundredths.
struct FitRow {
    int kTenths;
    int aTenths;
    int bHundredths;
    int cHundredths;
};
constexpr FitRow kOuterRow{2153, 20, -115, -100};
constexpr std::array<FitRow, 4> kInnerRows{{{1200, 20, -110, -152},    // 0.5 oz
                                            {2000, 19, -110, -152},    // 1 oz
                                            {3000, 20, -115, -152},    // 2 oz
                                            {2625, 19, -115, -152}}};  // 3 oz
// Where an inner trace changes row, as thicknesses the calculator holds (floats): 0.75, 1.5 and 2.5 oz of
// 35 um. A thickness exactly there takes the heavier row.
constexpr std::array<float, 3> kRowChangesMm{0.02625F, 0.0525F, 0.0875F};

// The fitted copper, 0.5 to 3 oz, as floats: the window's 3 oz (0.105F) and "105um" are within it.
constexpr float kThinnestMm = 0.0175F;
constexpr float kThickestMm = 0.105F;
constexpr int kHighestRiseC = 100;
constexpr int kWidestMils = 400;
// IPC-2221's 35 A outer, 17.5 A inner, in tenths.
constexpr int kOuterCurrentTenths = 350;
constexpr int kInnerCurrentTenths = 175;

const FitRow& RowOf(Layer layer, Extended thicknessMil) {
    if (layer == Layer::Outer) return kOuterRow;
    std::size_t row = 0;
    for (const float change : kRowChangesMm) {
        if (thicknessMil >= MilsOfMm(ext::FromFloat(change))) ++row;
    }
    return kInnerRows[row];
}

Extended Ipc2221K(Layer layer) {
    return ext::Decimal(layer == Layer::Outer ? 48 : 24, 3);
}
Extended Ipc2221RiseExponent() {
    return ext::Decimal(44, 2);
}
Extended Ipc2221AreaExponent() {
    return ext::Decimal(725, 3);
}

// I = k dT^0.44 A^0.725 and its two inversions, A in square mils.
Extended Ipc2221Current(Layer layer, Extended riseC, Extended squareMils) {
    return ext::Multiply(ext::Multiply(Ipc2221K(layer), ext::Power(riseC, Ipc2221RiseExponent())),
                         ext::Power(squareMils, Ipc2221AreaExponent()));
}
Extended Ipc2221Rise(Layer layer, Extended currentA, Extended squareMils) {
    const Extended perDegree = ext::Multiply(Ipc2221K(layer), ext::Power(squareMils, Ipc2221AreaExponent()));
    return ext::Power(ext::Divide(currentA, perDegree), ext::Divide(Whole(100), Whole(44)));
}
Extended Ipc2221Area(Layer layer, Extended currentA, Extended riseC) {
    const Extended perArea = ext::Multiply(Ipc2221K(layer), ext::Power(riseC, Ipc2221RiseExponent()));
    return ext::Power(ext::Divide(currentA, perArea), ext::Divide(Whole(1000), Whole(725)));
}

// dT = K I^a W^b Th^c and its two inversions.
Extended Ipc2152Rise(const FitRow& row, Extended currentA, Extended widthMil, Extended thicknessMil) {
    const Extended k = ext::Decimal(row.kTenths, 1);
    const Extended current = ext::Power(currentA, ext::Decimal(row.aTenths, 1));
    const Extended width = ext::Power(widthMil, ext::Decimal(row.bHundredths, 2));
    const Extended thickness = ext::Power(thicknessMil, ext::Decimal(row.cHundredths, 2));
    return ext::Multiply(ext::Multiply(ext::Multiply(k, current), width), thickness);
}
Extended Ipc2152Current(const FitRow& row, Extended riseC, Extended widthMil, Extended thicknessMil) {
    const Extended perCurrent = Ipc2152Rise(row, ext::FromDouble(1.0), widthMil, thicknessMil);
    return ext::Power(ext::Divide(riseC, perCurrent), ext::Divide(Whole(10), Whole(row.aTenths)));
}
Extended Ipc2152Width(const FitRow& row, Extended currentA, Extended riseC, Extended thicknessMil) {
    const Extended perWidth = Ipc2152Rise(row, currentA, ext::FromDouble(1.0), thicknessMil);
    return ext::Power(ext::Divide(riseC, perWidth), ext::Divide(Whole(100), Whole(row.bHundredths)));
}

Extended WidthMilsOf(float widthMil) {
    // The calculator's mil is 0.025 mm: 125/127 of a mil of 0.0254 mm.
    return ext::Divide(ext::Multiply(ext::FromFloat(widthMil), Whole(125)), Whole(127));
}

unsigned Outside(HeatingModel model, Layer layer, float thicknessMm, Extended widthMil, Extended currentA,
                 Extended riseC) {
    unsigned outside = 0;
    const int currentTenths =
        model == HeatingModel::Ipc2221 && layer == Layer::Inner ? kInnerCurrentTenths : kOuterCurrentTenths;
    if (currentA > ext::Decimal(currentTenths, 1)) outside |= kCurrentAbove;
    if (riseC > Whole(kHighestRiseC)) outside |= kRiseAbove;
    if (widthMil > Whole(kWidestMils)) outside |= kWidthAbove;
    if (thicknessMm < kThinnestMm) outside |= kCopperBelow;
    if (thicknessMm > kThickestMm) outside |= kCopperAbove;
    return outside;
}

}  // namespace

std::string_view ModelName(HeatingModel model) {
    return model == HeatingModel::Ipc2152 ? "IPC-2152" : "IPC-2221";
}
std::string_view ModelKey(HeatingModel model) {
    return model == HeatingModel::Ipc2152 ? "ipc2152" : "ipc2221";
}
std::string_view LayerName(Layer layer) {
    return layer == Layer::Outer ? "outer" : "inner";
}

std::string OutsideText(HeatingModel model, Layer layer, unsigned outside) {
    const bool innerOf2221 = model == HeatingModel::Ipc2221 && layer == Layer::Inner;
    const std::array<std::pair<Bound, std::string_view>, 5> texts{{
        {kCurrentAbove, innerOf2221 ? "current above 17.5 A" : "current above 35 A"},
        {kRiseAbove, "rise above 100 C"},
        {kWidthAbove, "width above 400 mil (10.16 mm)"},
        {kCopperBelow, "copper below 0.5 oz (17.5 um)"},
        {kCopperAbove, "copper above 3 oz (105 um)"},
    }};
    std::string text;
    for (const auto& [bound, words] : texts) {
        if ((outside & bound) == 0) continue;
        if (!text.empty()) text += ", ";
        text += words;
    }
    return text;
}

Extended MilsOfMm(Extended mm) {
    return ext::Divide(ext::Multiply(mm, Whole(5000)), Whole(127));
}
Extended MmOfMils(Extended mils) {
    return ext::Divide(ext::Multiply(mils, Whole(127)), Whole(5000));
}
Extended CalculatorMilsOfMm(Extended mm) {
    return ext::Multiply(mm, Whole(40));
}
Extended SquareMilsOf(float thicknessMm, float widthMil) {
    // mm^2 = thickness x width x 0.025, and a square mil is 0.0254^2 = 16129 / 25,000,000 mm^2; the first
    // product is exact (two floats), so two roundings in all.
    const Extended product = ext::Multiply(ext::FromFloat(thicknessMm), ext::FromFloat(widthMil));
    return ext::Divide(ext::Multiply(product, Whole(625000)), Whole(16129));
}

Extended RiseInMils(HeatingModel model, Layer layer, Extended currentA, Extended widthMil,
                    Extended thicknessMil) {
    if (model == HeatingModel::Ipc2221)
        return Ipc2221Rise(layer, currentA, ext::Multiply(widthMil, thicknessMil));
    return Ipc2152Rise(RowOf(layer, thicknessMil), currentA, widthMil, thicknessMil);
}
Extended CurrentInMils(HeatingModel model, Layer layer, Extended riseC, Extended widthMil,
                       Extended thicknessMil) {
    if (model == HeatingModel::Ipc2221)
        return Ipc2221Current(layer, riseC, ext::Multiply(widthMil, thicknessMil));
    return Ipc2152Current(RowOf(layer, thicknessMil), riseC, widthMil, thicknessMil);
}
Extended WidthInMils(HeatingModel model, Layer layer, Extended currentA, Extended riseC,
                     Extended thicknessMil) {
    if (model == HeatingModel::Ipc2221) return ext::Divide(Ipc2221Area(layer, currentA, riseC), thicknessMil);
    return Ipc2152Width(RowOf(layer, thicknessMil), currentA, riseC, thicknessMil);
}

Finding RiseFor(HeatingModel model, Layer layer, float thicknessMm, float widthMil, Extended currentA) {
    const Extended width = WidthMilsOf(widthMil);
    const Extended thickness = MilsOfMm(ext::FromFloat(thicknessMm));
    const Extended rise = model == HeatingModel::Ipc2221
                              ? Ipc2221Rise(layer, currentA, SquareMilsOf(thicknessMm, widthMil))
                              : Ipc2152Rise(RowOf(layer, thickness), currentA, width, thickness);
    return {rise, Outside(model, layer, thicknessMm, width, currentA, rise)};
}

Finding CurrentFor(HeatingModel model, Layer layer, float thicknessMm, float widthMil, Extended riseC) {
    const Extended width = WidthMilsOf(widthMil);
    const Extended thickness = MilsOfMm(ext::FromFloat(thicknessMm));
    const Extended current = model == HeatingModel::Ipc2221
                                 ? Ipc2221Current(layer, riseC, SquareMilsOf(thicknessMm, widthMil))
                                 : Ipc2152Current(RowOf(layer, thickness), riseC, width, thickness);
    return {current, Outside(model, layer, thicknessMm, width, current, riseC)};
}

Finding WidthFor(HeatingModel model, Layer layer, float thicknessMm, Extended currentA, Extended riseC) {
    const Extended thickness = MilsOfMm(ext::FromFloat(thicknessMm));
    const Extended width = WidthInMils(model, layer, currentA, riseC, thickness);
    return {MmOfMils(width), Outside(model, layer, thicknessMm, width, currentA, riseC)};
}

}  // namespace trace
