#include "QtLogDefaults.h"

#include <QLoggingCategory>
#include <QString>

void SetQtLogDefaults() {
    // Qt 6.8's AT-SPI bridge warns whenever a screen reader subscribes to a kind of event it does not
    // handle, and whenever its value interface is asked for text: dozens of lines under Orca on the
    // terminal the program was started from, none of them something the user can act on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.warning=false"));
}
