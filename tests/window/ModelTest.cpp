// Thousands of random user actions on the real window, each followed by a comparison of everything it
// shows with what a model of the window says it must show. The model knows the controls' rules (steps,
// clamping, completion) but computes no text itself: the texts come from the core.
#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>

#include "TraceCalc.h"
#include "WindowFixture.h"

namespace {

constexpr int kActions = 3000;

struct SliderModel {
    int value;
    int minimum;
    int maximum;
    void Step(int delta) { value = std::clamp(value + delta, minimum, maximum); }
};

struct WindowModel {
    SliderModel width{20, 4, 200};
    SliderModel length{50, 5, 100};
    int thicknessRow = 0;  // the row whose thickness is in force
    int comboRow = 0;      // the box's own current row, where Up and Down start from
    QString boxText = QStringLiteral("1 ounce = 35um");
};

QString EntryText(int row) {
    const std::string_view text = trace::ThicknessTexts()[static_cast<std::size_t>(row)];
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int FirstEntryStartingWith(const QString& prefix) {
    for (int row = 0; row < static_cast<int>(trace::ThicknessTexts().size()); ++row) {
        if (EntryText(row).startsWith(prefix, Qt::CaseInsensitive)) return row;
    }
    return -1;
}

int EntryExactly(const QString& text) {
    for (int row = 0; row < static_cast<int>(trace::ThicknessTexts().size()); ++row) {
        if (EntryText(row) == text) return row;
    }
    return -1;
}

class RandomUser : public Window {
protected:
    std::mt19937 random{20261215};
    WindowModel model;
    std::ostringstream log;

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    QString RandomTypedText() {
        if (Uniform(0, 1) == 0) {  // a prefix of an entry, in a random case
            QString text = EntryText(Uniform(0, 4)).left(Uniform(1, 8));
            for (auto& c : text) {
                if (Uniform(0, 1) == 1) c = c.toUpper();
            }
            return text;
        }
        static const QString kAlphabet = QStringLiteral("0123456789 ounceOUNCEm=xz");
        QString text;
        for (int i = Uniform(1, 6); i > 0; --i) text += kAlphabet[Uniform(0, static_cast<int>(kAlphabet.size()) - 1)];
        return text;
    }

    void SliderKey(QSlider* slider, SliderModel& m) {
        static constexpr std::array<std::pair<Qt::Key, int>, 8> kKeys{{{Qt::Key_Left, -1},
                                                                       {Qt::Key_Down, -1},
                                                                       {Qt::Key_Right, 1},
                                                                       {Qt::Key_Up, 1},
                                                                       {Qt::Key_PageUp, 2},
                                                                       {Qt::Key_PageDown, -2},
                                                                       {Qt::Key_Home, -1000},
                                                                       {Qt::Key_End, 1000}}};
        const auto [key, delta] = kKeys[static_cast<std::size_t>(Uniform(0, 7))];
        log << slider->objectName().toStdString() << " key " << key << '\n';
        QTest::keyClick(slider, key);
        m.Step(delta);
    }

    void SliderClick(QSlider* slider, SliderModel& m) {
        const QRect handle = HandleRect(slider);
        const int leftRoom = handle.left() - 6;
        const int rightRoom = slider->width() - 6 - handle.right();
        const bool toLeft = rightRoom < 8 || (leftRoom >= 8 && Uniform(0, 1) == 0);
        const int x = toLeft ? Uniform(3, handle.left() - 5) : Uniform(handle.right() + 5, slider->width() - 4);
        log << slider->objectName().toStdString() << " click at " << x << '\n';
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, handle.center().y()));
        m.Step(toLeft ? -2 : 2);
    }

    void ComboArrow() {
        const bool down = Uniform(0, 1) == 1;
        log << "box " << (down ? "Down" : "Up") << '\n';
        QTest::keyClick(ThicknessBox, down ? Qt::Key_Down : Qt::Key_Up);
        const int next = std::clamp(model.comboRow + (down ? 1 : -1), 0, 4);
        if (next != model.comboRow) {
            model.comboRow = model.thicknessRow = next;
            model.boxText = EntryText(next);
        }
    }

    void PickWithMouse() {
        const int row = Uniform(0, 4);
        log << "pick " << row << '\n';
        PickFromList(row);
        model.comboRow = model.thicknessRow = row;
        model.boxText = EntryText(row);
    }

    void ClearAndType() {
        const QString text = RandomTypedText();
        log << "type '" << text.toStdString() << "'\n";
        ClearBox();
        TypeIntoBox(text);
        // Each character completes on its own: the entry it completes to is selected on the way.
        int lastMatch = -1;
        for (qsizetype n = 1; n <= text.size(); ++n) {
            lastMatch = FirstEntryStartingWith(text.left(n));
            if (lastMatch >= 0) model.comboRow = model.thicknessRow = lastMatch;
        }
        model.boxText = lastMatch >= 0 ? EntryText(lastMatch) : text;
    }

    void ClearAndPaste() {
        const QString text = Uniform(0, 1) == 0 ? EntryText(Uniform(0, 4)) : RandomTypedText();
        log << "paste '" << text.toStdString() << "'\n";
        ClearBox();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(ThicknessBox, Qt::Key_V, Qt::ControlModifier);
        model.boxText = text;
        if (const int exact = EntryExactly(text); exact >= 0) model.comboRow = model.thicknessRow = exact;
    }

    void ExpectWindowMatchesModel(int action) {
        const float thickness = *trace::ThicknessForIndex(model.thicknessRow);
        const auto width = static_cast<float>(model.width.value);
        const auto length = static_cast<float>(model.length.value);
        const std::string context = "after action " + std::to_string(action) + "; actions so far:\n" + log.str();
        ASSERT_EQ(WidthTrack->value(), model.width.value) << context;
        ASSERT_EQ(lengthtrack->value(), model.length.value) << context;
        ASSERT_EQ(ThicknessBox->currentText(), model.boxText) << context;
        ASSERT_EQ(WidthLabel(), trace::WidthText(width)) << context;
        ASSERT_EQ(LengthLabel(), trace::LengthText(length)) << context;
        ASSERT_EQ(Result(), trace::ResistanceLine(trace::Resistance(thickness, width, length))) << context;
    }
};

TEST_F(RandomUser, EveryActionLeavesTheWindowShowingWhatTheCoreSays) {
    for (int action = 0; action < kActions; ++action) {
        const int dice = Uniform(0, 99);
        if (dice < 25) {
            SliderKey(WidthTrack, model.width);
        } else if (dice < 50) {
            SliderKey(lengthtrack, model.length);
        } else if (dice < 60) {
            SliderClick(WidthTrack, model.width);
        } else if (dice < 70) {
            SliderClick(lengthtrack, model.length);
        } else if (dice < 80) {
            ComboArrow();
        } else if (dice < 82) {
            PickWithMouse();
        } else if (dice < 92) {
            ClearAndType();
        } else {
            ClearAndPaste();
        }
        ExpectWindowMatchesModel(action);
        if (HasFatalFailure()) return;
        if (log.tellp() > 4000) log.str({});  // keep the recent history only
    }
}

}  // namespace
