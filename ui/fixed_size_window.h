// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Keeps a fixed-size window fixed when a title bar drawn by Qt itself asks to maximise
// it, as on Wayland. Qt's own title bar there offers maximise on every window, whatever
// its flags and size limits, and sends the request to the compositor before the program
// hears of it; a compositor drops a client whose window does not take the maximised size
// it was given. So the window lifts its size limits as the request goes out, takes the
// maximised size the compositor gives, and once that frame is drawn and committed asks to
// be restored; only when the compositor has restored it does it become fixed again. (A
// restore asked for before the enlarged frame was committed is answered by weston 10 at
// once, by weston 14 only when another window takes the focus.) Does nothing on other
// platforms, whose window managers offer no maximise on a fixed-size window. Call it
// once, before the window is first shown; a window that is not fixed-size when maximise
// is asked for is left to maximise as it likes.
void KeepFixedSizeWhenMaximised(QWidget& window);

// The same on any platform: for a test on a platform whose window states a program
// may set and that answers them as a compositor would (Qt's offscreen one).
void KeepFixedSizeWhenMaximisedOnAnyPlatform(QWidget& window);
