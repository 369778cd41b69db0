// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>
#include <optional>

class QPainter;

// The application's widget style, drawing every part at the pixel ratio of the image it
// really paints into.
//
// A window composed at logical resolution on a scaled screen (logical_painting.h) renders
// its widgets into an image of ratio 1, while each widget and the application keep the
// screen's ratio. Fusion draws its push-button panels and spin boxes through pixmaps it
// makes at a ratio of its own choosing: Qt 6.4 at the application's, later releases at
// that of the painter's device, which for a widget being rendered is the widget. Either
// way the 1x image would get pieces drawn at the screen's ratio, sampled down.
//
// So those two parts, wherever a painter paints pixels of another ratio than the widget's
// or the application's, are drawn by the base style on an image of their own at the
// target's ratio and put on the target as Fusion puts its pixmaps: exactly Fusion's parts
// at that ratio. Whether the base style follows the painter's device at all is seen at run
// time, once for each ratio of the application, from a panel drawn at two ratios. Where it
// does not (Qt 6.4), button panels come from FusionButtonPanel (fusion_button_panel.h)
// when that has been seen to draw this Qt's panels pixel for pixel at the application's
// ratio, and spin boxes keep the base style's drawing: their frame and arrows are then the
// screen's ratio sampled down. Other parts, other styles, and painters whose target has
// the widget's ratio draw exactly as the base style does.
class TTargetRatioStyle : public QProxyStyle {
 public:
  explicit TTargetRatioStyle(QStyle* base);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;

  // Whether the base style draws its panels at the ratio of the painter's device, seen at
  // the application's present ratio. For tests and docs/scaled-screens.md's claims.
  bool BaseDrawsAtPaintersRatio() const;

 private:
  enum class TWay { AsBase, OnOwnImage, ByFusionCopy };
  TWay WayFor(QPainter& painter, bool isButtonPanel) const;
  bool FusionCopyMatchesBase() const;

  struct TSeen {
    qreal ApplicationRatio = 0;
    std::optional<bool> DrawsAtPaintersRatio;
    std::optional<bool> CopyMatches;
  };
  TSeen& SeenNow() const;

  const bool BaseIsFusion;
  mutable TSeen Seen;
};

// Installs TTargetRatioStyle over the application's style (QApplication::setStyle);
// later calls do nothing.
void DrawStyleAtTargetRatio();
