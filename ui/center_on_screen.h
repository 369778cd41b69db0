// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Moves a top-level window so that its frame is centred in the available area of the
// screen it is on (the primary screen before it is first shown).
void CenterOnScreen(QWidget* window);
