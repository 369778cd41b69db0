// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <functional>
#include <vector>

class QPaintEvent;
class QWidget;

// Painting at logical resolution on scaled screens.
//
// The game's windows are drawn to exact pixel rules, in a font that exists only as bitmap
// strikes, which Qt does not scale; and the widget style rasterises its frames and
// gradients anew at each ratio. So on a screen of device pixel ratio r != 1, a window that
// paints at logical resolution composes what its widgets paint as it would at ratio 1, in
// logical pixels, and puts that picture on the screen scaled by r (device_scaling.h): at an
// integer r the window is its 1x picture in r x r blocks, text included; at a fractional r
// each device pixel is the mean of the logical pixels it covers, so text keeps its scaled
// size in the 1x layout and nothing that fits at 1x is clipped. (Qt's rounding policies
// would show 1x or 2x instead of the size asked for, and cannot round QT_SCALE_FACTOR; a
// scalable face would change the text's widths, which the fixed-size windows are laid out
// for.) At ratio 1 nothing changes: widgets paint as they always do.
//
// Who composes, when, and what:
// - One TLogicalPainting per top-level window, made by PaintAtLogicalResolution and owned
//   by the window. It watches the window and every widget inside it, now or later, except
//   widgets that are windows of their own (they have their own).
// - Whenever Qt brings the window's changes to the screen (the update request that
//   update() posts, or that repaint() sends at once), Qt first finds out what changed: the
//   paints it asks for are not carried out on the screen but noted, and no widget's
//   background is filled meanwhile, so the screen keeps its pixels. Then just the noted
//   area is composed at logical resolution, scaled, written to the window's backing store
//   and flushed. A move that changes two discs and a label composes and scales those.
//   A window whose own paint is a retained picture says so (SetOwnPicture): what Qt
//   repaints of its area is then composed during the repaint itself, not after it.
// - When the window is exposed (first shown, or uncovered), the whole window is composed
//   first, and the paints that follow copy their parts of it, scaled.
// - A paint asked for from elsewhere (QWidget::grab, render) gets the device pixels the
//   window shows on its screen, read from the backing store where that is an image; where
//   it is not (and before the window is shown), the widgets paint as usual.
// So widgets are updated and repainted as anywhere else; nothing else needs to know.
class TLogicalPainting : public QObject {
 public:
  // The window's, or null when it paints as usual.
  static TLogicalPainting* Of(const QWidget& window);

  // The window's pixels area (window coordinates) as composed at logical resolution now,
  // on an image of area's size. Outside the window's own rectangle nothing is composed.
  QImage Composition(const QRect& area);

  // What the last update request composed and showed (window coordinates); empty before
  // the first. For tests and measurements: a move should compose little.
  const QRegion& LastComposed() const { return Shown; }

  // For a window whose own paint is a retained picture of logical pixels (its pixel (0, 0)
  // at the window's) and nothing else: picture() brings it up to date and gives it. Then
  // what Qt repaints in the window's own area is composed right in that repaint, from the
  // picture and the children above it, and reaches the screen in Qt's own flush: one
  // flush for a move, where noting and composing afterwards make two. A child that hides
  // the window's area (it fills its background) is composed afterwards, as usual.
  void SetOwnPicture(std::function<const QImage&()> picture);

  // Whether a paint from elsewhere reads the shown pixels from the backing store, where
  // that holds an image (Qt's raster stores do); otherwise, and with false, the widgets
  // paint it as usual, at the screen's ratio. For tests of that on stores that are images.
  void SetReadsStore(bool reads) { ReadsStore = reads; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend TLogicalPainting& PaintAtLogicalResolution(QWidget& window);
  explicit TLogicalPainting(QWidget& window);

  enum class TPhase {
    Idle,       // a paint comes from elsewhere: the shown pixels
    Noting,     // Qt's repaint: note what changed
    Exposing,   // Qt's paint of an exposed window: copy from Exposed
    Composing,  // our render: widgets paint as usual, at logical resolution
  };

  void Watch(QWidget& widget);
  bool Watches(const QWidget& widget) const;
  bool BringChangesToScreen(QEvent* updateRequest);
  bool PaintExposed(QObject* windowHandle, QEvent* expose);
  void ShowComposed(const QRegion& changed);
  QRegion DeviceRegion(QWidget& widget, const QPaintEvent& event) const;
  bool PaintFromExposed(QWidget& widget, const QPaintEvent& event);
  bool ComposeInRepaint(const QPaintEvent& event);
  QImage CompositionFromParts(const QRect& area);
  bool PaintShownPixels(QWidget& widget, const QPaintEvent& event);

  QWidget& Window;
  TPhase Phase = TPhase::Idle;
  QRegion Noted;   // while Noting: what Qt repaints, in window coordinates
  QImage Exposed;  // while Exposing: the whole window at logical resolution
  QRegion Shown;   // the area the last update request composed
  std::function<const QImage&()> OwnPicture;
  QRegion Covered;  // while Noting: what the window's own repaint composed already
  std::vector<QPointer<QWidget>>* HeldFills = nullptr;  // while Noting
  bool ReadsStore = true;
};

// Makes window and every widget inside it, now or later, paint at logical resolution
// on scaled screens. Call it once per top-level window, after the window's flags are set;
// later calls give the same TLogicalPainting.
TLogicalPainting& PaintAtLogicalResolution(QWidget& window);

// Whether widget's paints are composed at logical resolution and then scaled: its window
// asked for it and the ratio is not 1. Its own pictures then need no pixels finer than logical.
bool PaintsAtLogicalResolution(const QWidget& widget);
