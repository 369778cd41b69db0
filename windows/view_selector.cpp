// SPDX-License-Identifier: MIT
// The view selector of the main window: the six view buttons, which views a maze
// offers, and SelectView, the one place the current view changes.

#include <QButtonGroup>
#include <QString>
#include <QToolButton>
#include <QVariant>

#include "ui/announcer.h"
#include "ui/widget_helpers.h"
#include "windows/main_window.h"
#include "windows/slice_description.h"
#include "windows/slice_renderer.h"

namespace {

constexpr int ViewCount = static_cast<int>(ViewAxes.size());

QString ViewButtonName(int view) { return QStringLiteral("BDim%1").arg(view); }

// "X - Y   [F1]": the view's two axis letters and its function key.
QString ViewCaption(int view) {
  return QStringLiteral("%1   [F%2]").arg(ViewAxesText(static_cast<uint8_t>(view))).arg(view + 1);
}

// "View X - Y (F1)": what a screen reader says of the button, brackets and spaces aside.
QString ViewAccessibleName(int view) {
  return QStringLiteral("View %1 (F%2)").arg(ViewAxesText(static_cast<uint8_t>(view))).arg(view + 1);
}

}  // namespace

// Created once, at the first showing, hidden until a game start decides. The
// buttons never take the focus, so F1..F6 and the arrows keep reaching FormKeyDown.
void TFMain::CreateViewButtons() {
  ViewButtons = new QButtonGroup(this);
  ViewButtons->setExclusive(true);
  for (int view = 0; view < ViewCount; ++view) {
    auto* button = new QToolButton(this);
    button->setText(ViewCaption(view));
    button->setAccessibleName(ViewAccessibleName(view));
    button->setToolTip(KeyTip(ViewAxesText(static_cast<uint8_t>(view)), QStringLiteral("F%1").arg(view + 1)));
    connect(button, &QToolButton::clicked, this, &TFMain::BDimClick);
    button->setGeometry(8, 28 + 24 * view, 80, 22);
    button->setProperty("Tag", view);
    button->setObjectName(ViewButtonName(view));
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    ViewButtons->addButton(button);
    button->setVisible(false);
  }
}

void TFMain::BDimClick() {
  const QObject* button = sender();
  if (button == nullptr) return;
  SelectView(static_cast<uint8_t>(button->property("Tag").toInt() & 0xFF));
}

void TFMain::SelectView(uint8_t view) {
  if (ShowView(view)) Announcer->Announce(ViewAnnouncement(Game));
}

// The game decides which views its maze offers; their buttons are the ones shown.
bool TFMain::ShowView(uint8_t view) {
  auto* button = findChild<QToolButton*>(ViewButtonName(view), Qt::FindDirectChildrenOnly);
  if (button == nullptr || !Game.SelectView(view)) return false;
  button->setChecked(true);  // the exclusive group releases the others
  DrawViews();
  return true;
}

void TFMain::ApplyViewAvailability(uint8_t mazeDims) {
  for (int view = 0; view < ViewCount; ++view) {
    auto* button = findChild<QToolButton*>(ViewButtonName(view), Qt::FindDirectChildrenOnly);
    if (button != nullptr) button->setVisible(TGame::ViewOffered(static_cast<uint8_t>(view), mazeDims));
  }
}
