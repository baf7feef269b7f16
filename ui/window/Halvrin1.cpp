#include "Halvrin1.h"

#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>

#include <string>

#include "Announce.h"
#include "ComboAutoComplete.h"
#include "PagingSliderStyle.h"
#include "SpokenText.h"
#include "StartupMarks.h"
#include "TraceCalc.h"
#include "WindowAccessibility.h"
#include "ui_Halvrin1.h"

namespace {

constexpr QPoint kDesignedPosition{192, 107};
constexpr QSize kClientSize{222, 158};
// Far longer than any entry, which is all the box can ever match; without a cap a pasted megabyte is laid
// out as one line of text and stalls the window.
constexpr int kThicknessTextMaxLength = 64;

// Stands in for the 8-point "MS Sans Serif" the window was drawn for: Liberation Sans has Arial's metrics,
// the closest free match, and is 11 pixels high at 96 dpi like the original. One family rather than a list:
// where it is missing, fontconfig's metric aliases give Arimo or Arial and then the desktop's sans-serif font
// anyway, while a list has Qt work out fallbacks for the extra families before the first frame.
QFont WindowFont() {
    QFont font;
    font.setFamily(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// A slider's label grows with its text rather than cutting it. (A screen reader hears the slider's name
// and the result in words: WindowAccessibility.)
void ShowSliderText(QLabel& label, const std::string& text) {
    label.setText(QString::fromStdString(text));
    label.adjustSize();
}

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Names and descriptions for assistive technology; the sliders' names follow their positions.
void DescribeControls(QWidget& form, Ui::TForm1& ui) {
    form.setAccessibleDescription(QStringLiteral("Direct-current resistance of a copper trace"));
    for (QWidget* box :
         {static_cast<QWidget*>(ui.ThicknessBox), static_cast<QWidget*>(ui.ThicknessBox->lineEdit())}) {
        box->setAccessibleName(QStringLiteral("Copper thickness"));
        box->setAccessibleDescription(FromView(trace::kThicknessBoxDescription));
    }
    ui.WidthTrack->setAccessibleDescription(FromView(trace::kWidthTrackDescription));
    ui.lengthtrack->setAccessibleDescription(FromView(trace::kLengthTrackDescription));
    ui.Edit1->setAccessibleName(QStringLiteral("Resistance"));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    // Before any control exists, so each is set up once, in its final style and font. The window's font is
    // the program's too: a line edit lays out its first text in the program's font before it takes the
    // window's, and any other program font would be matched and loaded for that alone. (Through
    // QGuiApplication, which leaves the desktop's fonts for menus alone.)
    PagingSliderStyle::UseForApplication();
    StartupMark("form slider style");
    QGuiApplication::setFont(WindowFont());
    setFont(WindowFont());
    StartupMark("form font");
    InstallWindowAccessibility();
    ui->setupUi(this);
    StartupMark("form setupUi");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);
    move(kDesignedPosition);
    ui->Label1->adjustSize();
    ui->ThicknessBox->lineEdit()->setMaxLength(kThicknessTextMaxLength);
    DescribeControls(*this, *ui);

    // Only the user's actions reach the handlers: actionTriggered fires for every key, click, drag step
    // and wheel turn, even one that leaves the position where it was, and never for setValue().
    connect(ui->WidthTrack, &QSlider::actionTriggered, this, &TForm1::WidthTrackChange);
    connect(ui->lengthtrack, &QSlider::actionTriggered, this, &TForm1::lengthtrackChange);
    connect(ui->ThicknessBox, &QComboBox::activated, this, &TForm1::ThicknessBoxChange);
    auto* completion = new ComboAutoComplete(*ui->ThicknessBox);
    connect(completion, &ComboAutoComplete::edited, this, &TForm1::ThicknessBoxChange);

    FormCreate();
}

// Children outlive this destructor, and some still signal while ~QWidget takes them down (the box's edit
// reports editing finished when it loses the focus): nothing may reach a handler of the half-destroyed form.
TForm1::~TForm1() {
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void TForm1::FormCreate() {
    for (const std::string_view text : trace::ThicknessTexts()) {
        ui->ThicknessBox->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    ui->ThicknessBox->setCurrentIndex(0);

    ThicknessMm = trace::kStartThicknessMm;
    WidthMil = trace::kStartWidthMil;
    LengthMm = trace::kStartLengthMm;

    ThicknessBoxChange();
    WidthTrackChange();
    lengthtrackChange();
}

void TForm1::ThicknessBoxChange() {
    if (const auto thickness =
            trace::ThicknessForIndex(ComboAutoComplete::SelectedIndex(*ui->ThicknessBox))) {
        ThicknessMm = *thickness;
    }
    UpdateResistance();
    AnnounceIfHeard(*this, [this] {
        const int index = ComboAutoComplete::SelectedIndex(*ui->ThicknessBox);
        return trace::SpokenChange(trace::SpokenThickness(index), ThicknessMm, WidthMil, LengthMm);
    });
}

// sliderPosition, not value: during actionTriggered the value has not caught up yet.
void TForm1::WidthTrackChange() {
    WidthMil = static_cast<float>(ui->WidthTrack->sliderPosition());
    ShowSliderText(*ui->widthlabel, trace::WidthText(WidthMil));
    UpdateResistance();
    AnnounceIfHeard(*this, [this] {
        return trace::SpokenChange(trace::SpokenWidth(WidthMil), ThicknessMm, WidthMil, LengthMm);
    });
}

void TForm1::lengthtrackChange() {
    LengthMm = static_cast<float>(ui->lengthtrack->sliderPosition());
    ShowSliderText(*ui->lengthlabel, trace::LengthText(LengthMm));
    UpdateResistance();
    AnnounceIfHeard(*this, [this] {
        return trace::SpokenChange(trace::SpokenLength(LengthMm), ThicknessMm, WidthMil, LengthMm);
    });
}

void TForm1::UpdateResistance() {
    const float resistance = trace::Resistance(ThicknessMm, WidthMil, LengthMm);
    ui->Edit1->setText(QString::fromStdString(trace::ResistanceLine(resistance)));
}
