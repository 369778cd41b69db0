// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Keeps a fixed-size window fixed when a title bar drawn by Qt itself asks to maximise
// it, as on Wayland. Qt's own title bar there offers maximise on every window, and a
// compositor drops a client whose window does not take the maximised size it was
// given: so the window lifts its size limits as the request goes out, takes the
// maximised size the compositor gives, asks at once to be restored, and only when the
// compositor has restored it becomes fixed again. Does nothing on other platforms,
// whose window managers offer no maximise on a fixed-size window. Call it once, before
// the window is first shown; a window that is not fixed-size when maximise is asked
// for is left to maximise as it likes.
void KeepFixedSizeWhenMaximised(QWidget& window);
