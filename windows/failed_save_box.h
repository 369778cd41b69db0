// SPDX-License-Identifier: MIT
#pragma once

#include "scores/save_error.h"

class QWidget;

// What the player chose after a failed save of the score file.
enum class TSaveFailureChoice { Retry, Cancel };

// The error box for a failed save: names the file by its absolute path (error.what())
// and offers Retry and Cancel. Modal; returns Cancel when the box is closed without a choice.
TSaveFailureChoice AskAfterFailedSave(QWidget* parent, const TScoreSaveError& error);
