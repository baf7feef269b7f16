#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}

// The calculator's only window: a copper weight, two sliders and the resistance they give.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

private:
    void FormCreate();
    void ThicknessBoxChange();
    void WidthTrackChange();
    void lengthtrackChange();
    void UpdateResistance();

    // ThicknessBox, Label1, WidthTrack, lengthtrack, widthlabel, lengthlabel, Edit1
    std::unique_ptr<Ui::TForm1> ui;

    float ThicknessMm = 0;
    float WidthMil = 0;
    float LengthMm = 0;
};
