#include "QtLogDefaults.h"

#include <QLoggingCategory>
#include <QString>

void SetQtLogDefaults() {
    // Qt 6.8's AT-SPI bridge warns once for every kind of event a screen reader subscribes to that it does
    // not handle, and for every question its value interface cannot answer: dozens of lines under Orca on
    // the terminal the program was started from, none of them something the user can act on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.warning=false"));
}
