#pragma once

class QWidget;

// Where start-up time goes, in a measurement build only (cmake --preset marks, or
// -DHALVRIN_STARTUP_MARKS=ON): each mark prints one line to stderr with the milliseconds since the program
// was spawned (since its libraries were loaded when the spawner does not say) and since the previous mark. In
// every other build the calls are empty inline functions and cost nothing.
#ifdef HALVRIN_STARTUP_MARKS
void StartupMark(const char* phase);
// Marks the first paint of the window and the first turn of the event loop after it, when the frame has been
// handed to the display; with HALVRIN_MARKS_QUIT set the program then quits, so profilers see a finite run.
void MarkFirstFrame(QWidget& window);
#else
inline void StartupMark(const char* /*phase*/) {}
inline void MarkFirstFrame(QWidget& /*window*/) {}
#endif
