// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "scores/file_lock.h"
#include "scores/name_entry.h"
#include "scores/save_error.h"
#include "scores/score_store.h"
#include "scores/score_table.h"
#include "ui/retained_surface.h"
#include "windows/failed_save_box.h"
#include "windows/window_env.h"

class QCloseEvent;
class QKeyEvent;
class QPaintEvent;
class QShowEvent;
class QTimer;
class TAnnouncer;

// A new record holder's entry on its way to the score file.
struct TPendingScore {
  std::filesystem::path File;
  int Dims = 0;
  int Size = 0;
  TScoreEntry Entry;
  // What the window saves through, for a save made on its behalf.
  TSaveEnv* Save = &TSaveEnv::Default();
};

// The highscores window: the best times of every dimension count side by side, and the
// name entry of a new record holder. Shown modally by ShowScores; closes only through
// its close box (or the window system's close command): neither Escape nor Enter
// closes it.
//
// States while shown: viewing (no entry pending: keys do nothing), or the name entry's
// (TNameEntry: typing, ending, entered), whose ticks Timer gives while it takes keys.
// Closing after an entry stores the typed name and saves it into the file as the file
// is then.
class TFHighscores : public QDialog {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 602;
  static constexpr int ClientHeight = 215;
  static constexpr int TimerIntervalMs = 100;
  // A typed name stays narrower than this many pixels in the window's font.
  static constexpr int NameWidthLimit = 96;

  // The table lives in env's score file; a failed save waits for another game's lock
  // as long as env says, and is then reported to env.
  explicit TFHighscores(const THighscoresEnv& env = {}, QWidget* parent = nullptr);

  // The entry this window is open for and has not saved yet, as the store takes it; for
  // a program ended without the window's close (the display gone), also while the close's
  // save waits for another game's lock. Reads plain members only, so it may be called
  // while the window system is going away.
  std::optional<TPendingScore> UnsavedEntry() const;

  // Reloads the table, then shows the window modally and returns when it has closed,
  // either to take a new record holder's name (0 <= seconds, below the stored time of
  // (dims, size) or that entry empty) or only to view (seconds negative; the main window
  // passes 0, 0, -1). Returns at once, showing nothing and changing nothing, when seconds
  // is not a new best (an equal time is not), exceeds TScoreEntry::MaxTime, or (dims,
  // size) has no entry in the table. Whether the window was shown.
  bool ShowScores(uint8_t dims, uint8_t size, int32_t seconds);

  // Whether a name is being taken for a new time (NewTime >= 0).
  bool EntryPending() const { return NewTime >= 0; }
  // Whether the window is inside its close's save (and maybe in its error box).
  bool SavingOnClose() const { return Closing; }

  // Handlers, named by event.
  void FormShow();
  // Draws the table and, while an entry is pending, the name cell with the typed name in
  // red (and the caret when the last tick drew it): paint events follow every change of
  // the retained picture, so drawing the table alone would cover the typed name with the
  // previous holder's.
  void FormPaint(TCanvas& canvas);
  void TimerTimer();
  void FormKeyPress(QKeyEvent* event);
  // Stores the typed name with the new time into the file as it is now: other entries,
  // saved meanwhile by another game in the same folder, stay; so does a better time of
  // the same entry saved meanwhile. While another game holds the file's lock, it waits
  // from the event loop (the window keeps painting) for up to LockWaitLimit, then reports.
  void FormClose();

  // The whole table in black on its white box; leaves the canvas's font regular.
  void DrawTable(TCanvas& canvas);

  // The window's retained picture: everything drawn so far, paints included.
  const QImage& Picture() const { return Surface.Image(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class THighscoresProbe;  // the tests' seam into the entry and the table

  QTimer* Timer;         // "Timer": the caret's blink, every 100 ms while a name is typed
  uint8_t NewDims = 0;   // the pending entry's dimension count; 0 when viewing
  uint8_t NewSize = 0;   // the pending entry's size; 0 when viewing
  int32_t NewTime = -1;  // the pending entry's seconds; negative when viewing
  TScoreTable Scores;    // reloaded from ScoreFile at every ShowScores
  TNameEntry Entry;      // the pending entry's name and caret; its 8-bit characters shown as Latin-1

  // The name cell of the pending entry: its top-left corner.
  QPoint NameCell() const;
  // Clears the name cell (100 x 20) and draws the typed name in red, with the caret after it
  // if asked. The cell of a 10x10 entry reaches the box's bottom border row and clears it.
  void DrawNameCell(TCanvas& canvas, bool withCaret);
  void SaveUntilDoneOrCancelled();
  // Clears the whole client area, then draws the table: a name wider than its table
  // reaches past the box, and nothing else would paint over it at the next showing.
  void DrawOnClearedSurface(TCanvas& canvas);
  // The caption, also as the accessible name.
  void SetCaption(const QString& caption);
  // The accessible description: the table as drawn, the pending entry with the name
  // typed so far, after the entry's keys while one is pending. The table is drawn on a
  // canvas, so this is all a screen reader gets. It is read when asked and told as
  // changed when the window opens, not after every typed key: a screen reader would
  // read it all again after each letter.
  QString TableDescription() const;
  // What a screen reader says when Enter ends the name: "Name entered: Kay. Closing the
  // window saves it."
  QString EnteredAnnouncement() const;

  TRetainedSurface Surface;
  TAnnouncer* Announcer;  // tells a screen reader what Enter did; shows nothing
  // The env's: where the table lives, how long the close's save waits for another
  // game's lock before it reports, who is asked after a failed save, and what the save
  // writes through.
  std::filesystem::path ScoreFile;
  std::chrono::milliseconds LockWaitLimit;
  TSaveFailureReport ReportSaveFailure;
  TSaveEnv& SaveEnv;
  bool EntryOpen = false;  // shown for an entry not saved yet (the close's save may be waiting)
  bool Closing = false;    // inside the close's save, which may ask in a box
};
