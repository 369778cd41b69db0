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
#include "ui/fonts.h"
#include "ui/logical_painting.h"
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

// The characters a name may hold: plain ASCII, so the file stays readable in any code page.
bool IsNameCharacter(char16_t c) {
  return c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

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

TFHighscores::TFHighscores(QWidget* parent) : QDialog(parent), Surface(*this, ButtonFace()) {
  setObjectName("FHighscores");
  SetCaption(ViewCaption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, ClientHeight);
  KeepFixedSizeWhenMaximised(*this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ButtonFace());
  setPalette(palette);
  setFont(GameFont());
  setFocusPolicy(Qt::StrongFocus);
  // Before the surface's first use, which makes its picture: on a scaled screen it is
  // then made at logical resolution, not at the screen's ratio and then again.
  PaintAtLogicalResolution(*this);
  Surface.Canvas().SetFont(font());

  Timer = new QTimer(this);
  Timer->setObjectName("Timer");
  Timer->setInterval(TimerIntervalMs);
  connect(Timer, &QTimer::timeout, this, &TFHighscores::TimerTimer);

  Announcer = new TAnnouncer(this);
  ReportSaveFailure = [this](const TScoreSaveError& error) { return AskAfterFailedSave(this, error); };
  DescribeOnDemand(this, [this] { return TableDescription(); });
}

bool TFHighscores::ShowScores(uint8_t dims, uint8_t size, int32_t seconds) {
  LoadScores(Scores, ScoreFile);
  if (seconds >= 0) {
    // The game's clock never passes MaxTime and its mazes are all in the table;
    // anything else cannot be stored, so it is no record.
    if (seconds > TScoreEntry::MaxTime || !TScoreTable::InRange(dims, size)) return false;
    const int32_t best = Scores.At(dims, size).Time;
    if (best >= 0 && seconds >= best) return false;
  }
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
  EntryName.clear();
  CaretPhase = 0;
  EntryOpen = true;
  Timer->start();
  TellDescription(this);
}

std::optional<TPendingScore> TFHighscores::UnsavedEntry() const {
  if (!EntryOpen) return std::nullopt;
  return TPendingScore{ScoreFile, NewDims, NewSize, TScoreEntry{NewTime, EntryName}};
}

void TFHighscores::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  setAccessibleName(caption);
}

QString TFHighscores::TableDescription() const {
  TScoreTable shown = Scores;
  if (EntryPending() && TScoreTable::InRange(NewDims, NewSize)) shown.At(NewDims, NewSize).Name = EntryName;
  const std::string text = ScoreTableText(shown);
  const QString table = QString::fromLatin1(text.data(), qsizetype(text.size()));
  // The entry opens as the game ends: the finish is told first.
  return EntryPending() ? FinishAnnouncement(NewTime) + ' ' + EntryHelp + table : table;
}

void TFHighscores::FormPaint(TCanvas& canvas) {
  DrawOnClearedSurface(canvas);
  // CaretPhase 1 means the last tick drew the caret.
  if (EntryPending()) DrawNameCell(canvas, CaretPhase == 1);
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
      canvas.TextOut(x0 + 90, y, QString::fromLatin1(entry.Name.data(), qsizetype(entry.Name.size())));
    }
  }
}

QPoint TFHighscores::NameCell() const { return {TableLeft(NewDims) + 90, RowTop(NewSize)}; }

void TFHighscores::DrawNameCell(TCanvas& canvas, bool withCaret) {
  const QPoint cell = NameCell();
  const QString name = QString::fromLatin1(EntryName.data(), qsizetype(EntryName.size()));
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
  const bool withCaret = CaretPhase == 0;
  if (CaretPhase < 0) {
    Timer->stop();
  } else {
    CaretPhase = 1 - CaretPhase;
  }
  DrawNameCell(Surface.Canvas(), withCaret);
}

void TFHighscores::FormKeyPress(QKeyEvent* event) {
  if (!Timer->isActive()) return;
  switch (event->key()) {
    case Qt::Key_Backspace:
      if (!EntryName.empty()) EntryName.pop_back();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      CaretPhase = -1;
      Announcer->Announce(EnteredAnnouncement());
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (text.size() != 1 || !IsNameCharacter(text[0].unicode())) return;
  const std::string longer = EntryName + static_cast<char>(text[0].unicode());
  const QString shown = QString::fromLatin1(longer.data(), qsizetype(longer.size()));
  if (Surface.Canvas().TextWidth(shown) < NameWidthLimit) EntryName = longer;
}

QString TFHighscores::EnteredAnnouncement() const {
  const QString name = QString::fromLatin1(EntryName.data(), qsizetype(EntryName.size()));
  return QStringLiteral("Name entered: %1. Closing the window saves it.").arg(name.isEmpty() ? "none" : name);
}

void TFHighscores::FormClose() {
  if (!EntryPending()) return;
  Scores.At(NewDims, NewSize).Name = EntryName;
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
      SaveNewBest(NewDims, NewSize, TScoreEntry{NewTime, EntryName}, ScoreFile, wait);
      EntryOpen = false;
      return;
    } catch (const TScoreSaveError& error) {
      EntryOpen = false;
      if (!ReportSaveFailure || ReportSaveFailure(error) != TSaveFailureChoice::Retry) return;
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
    Closing = true;
    FormClose();
    Closing = false;
  }
  QDialog::closeEvent(event);
}
