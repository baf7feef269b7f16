#pragma once

#include <QWidget>

#include "ui_Halvrin1.h"

// The calculator's only window: a copper weight, two sliders and the resistance they give.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

private:
    void FormCreate();
    void ThicknessBoxChange();
    void WidthTrackChange();
    void lengthtrackChange();
    void UpdateResistance();

    Ui::TForm1 ui{};  // ThicknessBox, Label1, WidthTrack, lengthtrack, widthlabel, lengthlabel, Edit1

    float ThicknessMm = 0;
    float WidthMil = 0;
    float LengthMm = 0;
};
