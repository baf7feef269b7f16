#pragma once

// Installs, once per process, how assistive technology sees the calculator's window: the window as a
// frame, the sliders and line edits through AccessibleSlider and AccessibleLineEdit, names and the result
// in words, and the announcement as a notification. Installing builds nothing; each interface is made
// when a client first asks for it.
void InstallWindowAccessibility();
