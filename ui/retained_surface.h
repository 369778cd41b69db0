// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <functional>
#include <memory>

#include "ui/canvas.h"

class QObject;
class QPaintEvent;
class QWidget;

// An image of size, filled with background, holding old's picture at the same positions
// where the two overlap.
QImage ResizedSurfaceImage(const QImage& old, QSize size, const QColor& background);

// The retained picture of a window's client area. Qt lets a widget paint only inside its
// paint event, while the game's windows draw whenever something changes (a move, a caret
// tick); so they draw on this image through its canvas at any time, each change asks the
// owner for a repaint of just that area, and the owner's paintEvent copies the image out.
//
// The image follows the owner's client size (content kept, new area in the background
// colour). It holds logical pixels at every device pixel ratio, and its text is in the
// game font, so what is drawn and measured on it is the same on every screen; the paint
// puts it on the screen by DrawLogicalPicture (picture_painting.h). The owner is expected
// to hold the surface as a member; the surface marks it opaque, since it paints every pixel.
class TRetainedSurface {
 public:
  TRetainedSurface(QWidget& owner, const QColor& background);
  ~TRetainedSurface();
  TRetainedSurface(const TRetainedSurface&) = delete;
  TRetainedSurface& operator=(const TRetainedSurface&) = delete;

  // The canvas over the image, brought to the owner's current size first. Take it anew in
  // each handler rather than keeping it across events. Its font starts as GameFont().
  TCanvas& Canvas();

  // For the owner's paintEvent: brings the image up to date, lets draw repaint all of it
  // on the first paint after each showing of the owner and after a resize (what draw
  // changes is shown by this very paint, so it asks for no further repaint), then copies
  // the event's region to the screen. Any other paint (an uncovered window, or the repaint
  // that drawing outside paint asked for) shows the retained pixels as they are, so a move
  // that draws two discs costs two discs, not the whole picture.
  void Paint(QPaintEvent& event, const std::function<void(TCanvas&)>& draw = nullptr);

  // The picture, brought to the owner's current size first.
  const QImage& Image() const;

 private:
  // The picture as Paint shows it: brought up to date, and filled in by draw when it is
  // new, as on the first paint after a showing (what draw changes asks for no repaint).
  const QImage& UpToDate(const std::function<void(TCanvas&)>& draw);
  // Made when first needed, not with the surface: the owner's size is settled only after
  // its members are made.
  void FollowOwner() const;

  QWidget& Owner;
  QColor Background;
  mutable QImage Picture;
  mutable QSize LogicalSize;  // the owner's size the picture was made for
  TCanvas SurfaceCanvas;
  bool InPaint = false;
  // The next paint lets draw fill in the picture: it was just made, or the owner was
  // shown again, and what its handlers drew while showing may rest on its paint.
  mutable bool Fresh = true;
  std::unique_ptr<QObject> ShowWatcher;
};
