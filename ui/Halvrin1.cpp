#include "Halvrin1.h"

#include <QFont>
#include <QString>

#include <string>

#include "ComboAutoComplete.h"
#include "PagingSliderStyle.h"
#include "TraceCalc.h"

namespace {

constexpr QPoint kDesignedPosition{192, 107};
constexpr QSize kClientSize{222, 158};

// Stands in for the 8-point "MS Sans Serif" the window was drawn for: Liberation Sans has Arial's metrics,
// the closest free match, and is 11 pixels high at 96 dpi like the original.
QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// Labels grow with their text rather than cutting it.
void SetCaption(QLabel& label, const std::string& text) {
    label.setText(QString::fromStdString(text));
    label.adjustSize();
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    setFixedSize(kClientSize);
    move(kDesignedPosition);
    ui.Label1->adjustSize();

    // Created after the sliders, so as a child of the form it outlives them.
    auto* sliderStyle = new PagingSliderStyle();
    sliderStyle->setParent(this);
    ui.WidthTrack->setStyle(sliderStyle);
    ui.lengthtrack->setStyle(sliderStyle);

    // Only the user's actions reach the handlers: actionTriggered fires for every key, click, drag step
    // and wheel turn, even one that leaves the position where it was, and never for setValue().
    connect(ui.WidthTrack, &QSlider::actionTriggered, this, &TForm1::WidthTrackChange);
    connect(ui.lengthtrack, &QSlider::actionTriggered, this, &TForm1::lengthtrackChange);
    connect(ui.ThicknessBox, &QComboBox::activated, this, &TForm1::ThicknessBoxChange);
    auto* completion = new ComboAutoComplete(*ui.ThicknessBox);
    connect(completion, &ComboAutoComplete::edited, this, &TForm1::ThicknessBoxChange);

    FormCreate();
}

void TForm1::FormCreate() {
    for (const std::string_view text : trace::ThicknessTexts()) {
        ui.ThicknessBox->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    ui.ThicknessBox->setCurrentIndex(0);

    ThicknessMm = trace::kStartThicknessMm;
    WidthMil = trace::kStartWidthMil;
    LengthMm = trace::kStartLengthMm;

    ThicknessBoxChange();
    WidthTrackChange();
    lengthtrackChange();
}

void TForm1::ThicknessBoxChange() {
    if (const auto thickness = trace::ThicknessForIndex(ComboAutoComplete::SelectedIndex(*ui.ThicknessBox))) {
        ThicknessMm = *thickness;
    }
    UpdateResistance();
}

// sliderPosition, not value: during actionTriggered the value has not caught up yet.
void TForm1::WidthTrackChange() {
    WidthMil = static_cast<float>(ui.WidthTrack->sliderPosition());
    SetCaption(*ui.widthlabel, trace::WidthText(WidthMil));
    UpdateResistance();
}

void TForm1::lengthtrackChange() {
    LengthMm = static_cast<float>(ui.lengthtrack->sliderPosition());
    SetCaption(*ui.lengthlabel, trace::LengthText(LengthMm));
    UpdateResistance();
}

void TForm1::UpdateResistance() {
    const float resistance = trace::Resistance(ThicknessMm, WidthMil, LengthMm);
    ui.Edit1->setText(QString::fromStdString(trace::ResistanceLine(resistance)));
}
