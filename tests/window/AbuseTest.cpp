// Whatever lands in the thickness box, the program keeps answering quickly and keeps the last thickness.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>

#include <time.h>

#include <functional>

#include "WindowFixture.h"

namespace {

// What one keystroke may cost in work (this thread's CPU time), and in time on the clock, where a loaded
// machine shows too: the first budget catches costly handling, the second a hang at any load.
constexpr double kKeystrokeWorkMs = 50;
constexpr qint64 kKeystrokeHangMs = 2000;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class BoxAbuse : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        if (HasFailure()) return;
        PickFromList(3);  // 6 ounce, so "unchanged" is not the start-up value
        before_ = Result();
    }

    // Runs one keystroke and checks it neither hangs nor changes the thickness.
    void Keystroke(const char* what, const std::function<void()>& key) {
        QElapsedTimer timer;
        timer.start();
        const double workStart = ThreadCpuMs();
        key();
        EXPECT_LT(ThreadCpuMs() - workStart, kKeystrokeWorkMs) << what;
        EXPECT_LT(timer.elapsed(), kKeystrokeHangMs) << what;
        EXPECT_EQ(Result(), before_) << what;
    }

    void PasteWithKeys(const char* what) {
        Keystroke(what, [this] { QTest::keyClick(ThicknessBox, Qt::Key_V, Qt::ControlModifier); });
    }

    std::string before_;
};

TEST_F(BoxAbuse, AMegabytePaste) {
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    ClearBox();
    PasteWithKeys("paste of 1 MiB");
    // Laid out as one line, a megabyte of text stalls every later keystroke on a real display (offscreen the
    // stall does not show), and no entry is longer than a few dozen characters.
    EXPECT_LE(ThicknessBox->lineEdit()->text().size(), 64) << "the box keeps a short text";
    Keystroke("typing after it", [this] { QTest::keyClick(ThicknessBox, Qt::Key_X); });
    Keystroke("backspace", [this] { QTest::keyClick(ThicknessBox, Qt::Key_Backspace); });
    Keystroke("home", [this] { QTest::keyClick(ThicknessBox, Qt::Key_Home); });
    Keystroke("typing at the front", [this] { QTest::keyClick(ThicknessBox, Qt::Key_9); });
    Keystroke("select all", [this] { QTest::keyClick(ThicknessBox, Qt::Key_A, Qt::ControlModifier); });
    Keystroke("delete it all", [this] { QTest::keyClick(ThicknessBox, Qt::Key_Delete); });
    EXPECT_EQ(ThicknessBox->count(), 5);
    EXPECT_EQ(BoxText(), "");
}

TEST_F(BoxAbuse, ControlCharacters) {
    ClearBox();
    QApplication::clipboard()->setText(QStringLiteral("\x01\x02\t\x1b[2J\r\n\x7f\u200b\u202e"));
    PasteWithKeys("pasted control characters");
    for (const char16_t c : {u'\x01', u'\x08', u'\x1b', u'\x7f', u'\u202e', u'\0'}) {
        Keystroke("typed control character", [this, c] {
            QTest::sendKeyEvent(QTest::Click, ThicknessBox, Qt::Key_unknown, QString(QChar(c)),
                                Qt::NoModifier);
        });
    }
    EXPECT_EQ(ThicknessBox->count(), 5);
}

TEST_F(BoxAbuse, InvalidUtf8AndLoneSurrogates) {
    ClearBox();
    auto* mime = new QMimeData;  // the clipboard takes ownership
    mime->setData(QStringLiteral("text/plain"),
                  QByteArray("\xff\xfe\xc3\x28 ounce \xed\xa0\x80\xf8\x88\x80\x80\x80", 20));
    QApplication::clipboard()->setMimeData(mime);
    PasteWithKeys("pasted invalid UTF-8");
    Keystroke("typed lone surrogate", [this] {
        QTest::sendKeyEvent(QTest::Click, ThicknessBox, Qt::Key_unknown, QString(QChar(0xD800)),
                            Qt::NoModifier);
    });
    Keystroke("Enter", [this] { QTest::keyClick(ThicknessBox, Qt::Key_Return); });
    EXPECT_EQ(ThicknessBox->count(), 5);
}

}  // namespace
