// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>

class QAbstractButton;

// Makes assistive tools offer `key` as the key binding of the button's press action, as
// the key a screen reader names with the button ("Help, button, Ctrl+H"). The key itself
// stays wherever the window handles it: this only tells. Call it before the window is
// shown. Meant for plain, non-checkable buttons.
void SetAccessibleKey(QAbstractButton& button, const QKeySequence& key);

// The key in the form AT-SPI hands to screen readers, GTK's accelerator names:
// "<Control>h", "Return", "F1".
QString AcceleratorName(const QKeySequence& key);
