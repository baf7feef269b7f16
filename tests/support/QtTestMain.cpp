// Window tests need a QApplication; without a display they run on Qt's offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // QApplication takes the whole C locale from the environment; the tests expect "." unless they switch
    // locale themselves, whatever the developer's own session uses.
    static_cast<void>(std::setlocale(LC_NUMERIC, "C"));
    return RUN_ALL_TESTS();
}
