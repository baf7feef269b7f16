#pragma once

// Qt's messages the program keeps quiet unless the user asks for them. Qt reads its logging rules in this
// order, a later one winning: its own qtlogging.ini, the user's QtProject/qtlogging.ini, the program's rules
// (set here), QT_LOGGING_CONF, QT_LOGGING_RULES. So a user's QT_LOGGING_RULES or QT_LOGGING_CONF still turns
// them on. Call before the application object is made, so no message comes before the rules.
void SetQtLogDefaults();
