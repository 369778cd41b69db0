// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <deque>

// Says a short text to a screen reader without a request and without anything on
// screen: the way a program tells a blind player what a key did.
//
// Where Qt offers an announcement event (Qt 6.8 and later), that is what is sent: the
// screen reader speaks its text alone (Orca 48 does; it says "notification" before the
// text of every notification that appears, whatever its parent).
//
// Elsewhere a notification appears for each text. Orca 43 cannot take the text
// from Qt 6.4's name or description change events, and it remembers an object's name
// once it has read it, so every text appears as a new notification object. Its parent
// is a status bar, so the screen reader speaks the text alone, without the word
// "notification" first; the status bar's parent is this widget, which assistive tools
// see as a window of its own, so the text is not preceded by the name and description
// of the dialog it is in either. None of these objects is ever shown: they draw
// nothing and never take the focus.
class TAnnouncer : public QWidget {
  Q_OBJECT

 public:
  explicit TAnnouncer(QWidget* window);

  // Tells assistive tools `text` now. An empty text says nothing.
  void Announce(const QString& text);
  // The text of the newest announcement; empty before the first.
  QString LastAnnouncement() const;

 signals:
  // Emitted by every Announce that said something, after assistive tools were told.
  void Announced(const QString& text);

 private:
  QString Last;
  QWidget* Bar = nullptr;  // the status bar the notifications appear in, when they do
  // The newest notifications, oldest first. A screen reader reads an announcement's text
  // a little after it appeared, so a few stay alive for it; older ones go.
  std::deque<QWidget*> Notifications;
};
