// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The question before a running game is given up: "Give up this game?" with Yes and
// No, No the default, so that an Enter pressed out of habit keeps the game. Modal;
// true only for Yes. Escape and the close box answer No.
bool AskGiveUp(QWidget* parent);
