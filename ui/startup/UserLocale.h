#pragma once

// Makes the C runtime's numeric locale the one the user's environment names (LC_ALL, LC_NUMERIC, LANG), so
// every number shown uses the user's decimal separator. An unknown or missing locale leaves "C" in force,
// whose separator is ".".
void UseUsersNumericLocale();
