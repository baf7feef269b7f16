#pragma once

#include <functional>

class QWidget;

// Runs `painting` when `window` starts its first paint and `shown` on the next turn of the event loop,
// once that frame has been handed to the display. Work the first frame does not need (the window icon,
// the start-up marks) waits for it here; either function may be empty.
void OnFirstFrame(QWidget& window, std::function<void()> shown, std::function<void()> painting = {});
