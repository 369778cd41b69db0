// SPDX-License-Identifier: MIT
#include "windows/highscores_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QShowEvent>
#include <QTimer>
#include <thread>

#include "scores/score_table_text.h"
#include "ui/accessible_frame.h"
#include "ui/announcer.h"
#include "ui/center_on_screen.h"
#include "ui/fixed_size_window.h"
#include "windows/slice_description.h"

namespace {

const QString ViewCaption = QStringLiteral("Highscores");
const QString EntryCaption = QStringLiteral("Congratulations! Enter your name");
// The keys of a name entry, which a screen reader reads first when the window opens:
// nothing on screen tells how the window closes.
const QString EntryHelp =
    QStringLiteral("Type your name and press Enter. Closing the window saves it: Alt+F4 on most desktops. ");

// Left edge of the table of a dimension count.
int TableLeft(int dims) { return 200 * (dims - TScoreTable::MinDims); }

// Top of the row of a size.
int RowTop(int size) { return 20 * size - 10; }

// A name or table text of 8-bit characters, as drawn.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

QColor ButtonFace() { return QPalette().color(QPalette::Button); }

// Waits out one pause of a save that waits for another game's lock inside the event
// loop, so that the window goes on painting and answering screen readers. An event loop
// started after the application was told to quit (a logout meanwhile) returns at once:
// the rest of the pause is then slept.
void PauseInEventLoop(std::chrono::milliseconds pause) {
  const auto until = std::chrono::steady_clock::now() + pause;
  QEventLoop loop;
  QTimer::singleShot(pause, &loop, &QEventLoop::quit);
  loop.exec();
  std::this_thread::sleep_until(until);
}

}  // namespace

TFHighscores::TFHighscores(const THighscoresEnv& env, QWidget* parent)
    : QDialog(parent),
      Surface(*this, ButtonFace()),
      ScoreFile(env.ScoreFile),
      LockWaitLimit(env.LockWaitLimit),
      ReportSaveFailure(env.ReportSaveFailure),
      SaveEnv(*env.Save) {
  setObjectName("FHighscores");
  SetCaption(ViewCaption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, ClientHeight);
  KeepFixedSizeWhenMaximised(*this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ButtonFace());
  setPalette(palette);
  setFocusPolicy(Qt::StrongFocus);

  Timer = new QTimer(this);
  Timer->setObjectName("Timer");
  Timer->setInterval(TimerIntervalMs);
  connect(Timer, &QTimer::timeout, this, &TFHighscores::TimerTimer);

  Announcer = new TAnnouncer(this);
  DescribeOnDemand(this, [this] { return TableDescription(); });
}

bool TFHighscores::ShowScores(uint8_t dims, uint8_t size, int32_t seconds) {
  LoadScores(Scores, ScoreFile);
  if (seconds >= 0 && !IsNewBest(Scores, dims, size, seconds)) return false;
  NewDims = dims;
  NewSize = size;
  NewTime = seconds;
  exec();
  return true;
}

void TFHighscores::FormShow() {
  DrawOnClearedSurface(Surface.Canvas());
  if (!EntryPending()) {
    SetCaption(ViewCaption);
    TellDescription(this);
    return;
  }
  // The new time counts from now on; the previous holder's name stays until closing.
  Scores.At(NewDims, NewSize).Time = NewTime;
  SetCaption(EntryCaption);
  Entry.Start();
  EntryOpen = true;
  Timer->start();
  TellDescription(this);
}

std::optional<TPendingScore> TFHighscores::UnsavedEntry() const {
  if (!EntryOpen) return std::nullopt;
  return TPendingScore{ScoreFile, NewDims, NewSize, TScoreEntry{NewTime, Entry.Name()}, &SaveEnv};
}

void TFHighscores::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  setAccessibleName(caption);
}

QString TFHighscores::TableDescription() const {
  TScoreTable shown = Scores;
  if (EntryPending() && TScoreTable::InRange(NewDims, NewSize)) {
    shown.At(NewDims, NewSize).Name = Entry.Name();
  }
  const QString table = Latin1(ScoreTableText(shown));
  // The entry opens as the game ends: the finish is told first.
  return EntryPending() ? FinishAnnouncement(NewTime) + ' ' + EntryHelp + table : table;
}

void TFHighscores::FormPaint(TCanvas& canvas) {
  DrawOnClearedSurface(canvas);
  if (EntryPending()) DrawNameCell(canvas, Entry.CaretShown());
}

void TFHighscores::DrawOnClearedSurface(TCanvas& canvas) {
  canvas.SetBrushColor(ButtonFace());
  canvas.FillRect(0, 0, ClientWidth, ClientHeight);
  DrawTable(canvas);
}

void TFHighscores::DrawTable(TCanvas& canvas) {
  canvas.SetFontColor(StandardColor::Black);
  canvas.SetPenColor(StandardColor::Black);
  canvas.SetBrushColor(StandardColor::White);
  canvas.Rectangle(5, 5, 596, 210);
  for (int dims = TScoreTable::MinDims; dims <= TScoreTable::MaxDims; ++dims) {
    const int x0 = TableLeft(dims);
    canvas.SetFontStyle(true, false);
    canvas.TextOut(x0 + 10, 10, QString("%1D highscores").arg(dims));
    canvas.SetFontStyle(false, true);
    canvas.TextOut(x0 + 10, 30, "Size");
    canvas.TextOut(x0 + 50, 30, "Time");
    canvas.TextOut(x0 + 90, 30, "Name");
    canvas.SetFontStyle(false, false);
    for (int size = TScoreTable::MinSize; size <= TScoreTable::MaxSize; ++size) {
      const int y = RowTop(size);
      const TScoreEntry& entry = Scores.At(dims, size);
      canvas.TextOut(x0 + 10, y, QString("%1x%1").arg(size));
      if (entry.Time >= 0) canvas.TextOut(x0 + 50, y, QString("%1s").arg(entry.Time));
      canvas.TextOut(x0 + 90, y, Latin1(entry.Name));
    }
  }
}

QPoint TFHighscores::NameCell() const { return {TableLeft(NewDims) + 90, RowTop(NewSize)}; }

void TFHighscores::DrawNameCell(TCanvas& canvas, bool withCaret) {
  const QPoint cell = NameCell();
  const QString name = Latin1(Entry.Name());
  canvas.SetFontStyle(false, false);
  canvas.SetBrushColor(StandardColor::White);
  canvas.FillRect(cell.x(), cell.y(), cell.x() + 100, cell.y() + 20);
  canvas.SetPenColor(StandardColor::Red);
  canvas.SetFontColor(StandardColor::Red);
  canvas.TextOut(cell.x(), cell.y(), name);
  if (withCaret) {
    const int caretLeft = cell.x() + canvas.TextWidth(name) + 2;
    canvas.Rectangle(caretLeft, cell.y(), caretLeft + 1, cell.y() + 12);
  }
}

void TFHighscores::TimerTimer() {
  const TNameEntry::TTick tick = Entry.Tick();
  if (tick.Last) Timer->stop();
  DrawNameCell(Surface.Canvas(), tick.Caret);
}

void TFHighscores::FormKeyPress(QKeyEvent* event) {
  if (!Entry.TakesKeys()) return;
  switch (event->key()) {
    case Qt::Key_Backspace:
      Entry.Backspace();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Entry.Enter();
      Announcer->Announce(EnteredAnnouncement());
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (text.size() != 1 || !TNameEntry::IsNameCharacter(text[0].unicode())) return;
  Entry.Type(text[0].unicode(), [this](const std::string& longer) {
    return Surface.Canvas().TextWidth(Latin1(longer)) < NameWidthLimit;
  });
}

QString TFHighscores::EnteredAnnouncement() const {
  const QString name = Latin1(Entry.Name());
  return QStringLiteral("Name entered: %1. Closing the window saves it.").arg(name.isEmpty() ? "none" : name);
}

void TFHighscores::FormClose() {
  if (!EntryPending()) return;
  Scores.At(NewDims, NewSize).Name = Entry.Name();
  SaveUntilDoneOrCancelled();
}

// The store replaces the file atomically, so a failed attempt leaves the old file as
// it was and another attempt can follow. While an attempt waits for another game's lock
// the event loop runs, and the display may go meanwhile: the entry stays open (for the
// exit's save) until the attempt is over, so that a lost display loses no name. Once an
// attempt has failed, the entry is the error box's, as a logout answers that box.
void TFHighscores::SaveUntilDoneOrCancelled() {
  const TLockWait wait{LockWaitLimit, PauseInEventLoop};
  for (;;) {
    EntryOpen = true;
    try {
      SaveNewBest(NewDims, NewSize, TScoreEntry{NewTime, Entry.Name()}, ScoreFile, wait, SaveEnv);
      EntryOpen = false;
      return;
    } catch (const TScoreSaveError& error) {
      EntryOpen = false;
      if (!ReportSaveFailure || ReportSaveFailure(this, error) != TSaveFailureChoice::Retry) return;
    }
  }
}

void TFHighscores::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  CenterOnScreen(this);
  FormShow();
}

void TFHighscores::paintEvent(QPaintEvent* event) {
  Surface.Paint(*event, [this](TCanvas& canvas) { FormPaint(canvas); });
}

// Every key is the name entry's: QDialog's own handling would close on Escape.
void TFHighscores::keyPressEvent(QKeyEvent* event) {
  FormKeyPress(event);
  event->accept();
}

void TFHighscores::closeEvent(QCloseEvent* event) {
  // A second close while the first one's error box is up would save a second time.
  if (Closing) {
    event->ignore();
    return;
  }
  if (isVisible()) {
    // The entry ends with the window; a timer left running would take keys and draw
    // into the next, viewing, opening.
    Timer->stop();
    Entry.Close();
    Closing = true;
    FormClose();
    Closing = false;
  }
  QDialog::closeEvent(event);
}
