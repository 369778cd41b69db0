// SPDX-License-Identifier: MIT
#include "ui/fusion_button_panel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

namespace {

// Fusion's colours for a panel, from the palette.
QColor Mixed(const QColor& a, const QColor& b, int percentOfA) {
  QColor mixed = a;
  // Each product is truncated on its own, so mixing 5 with 5 at 90 percent gives 4 + 0 = 4. Alpha
  // stays that of a.
  mixed.setRed(a.red() * percentOfA / 100 + b.red() * (100 - percentOfA) / 100);
  mixed.setGreen(a.green() * percentOfA / 100 + b.green() * (100 - percentOfA) / 100);
  mixed.setBlue(a.blue() * percentOfA / 100 + b.blue() * (100 - percentOfA) / 100);
  return mixed;
}

QColor ButtonColour(const QPalette& palette) {
  QColor colour = palette.button().color();
  const int grey = qGray(colour.rgb());
  // Dark buttons are lifted more: grey 120 gives 110 percent, while anything above 174 gets the
  // minimum, 101.
  colour = colour.lighter(100 + qMax(1, (180 - grey) / 6));
  colour.setHsv(colour.hue(), int(colour.saturation() * 0.75), colour.value());
  return colour;
}

QColor Outline(const QPalette& palette) {
  // A textured brush has no single colour to darken, so translucent black is used.
  if (palette.window().style() == Qt::TexturePattern) {
    return QColor(0, 0, 0, 160);
  }
  return palette.window().color().darker(140);
}

QColor HighlightedOutline(const QPalette& palette) {
  QColor outline = palette.color(QPalette::Highlight).darker(125);
  // The test reads the HSV value, but the replacement sets HSL lightness, keeping hue and
  // saturation.
  if (outline.value() > 160) {
    outline.setHsl(outline.hue(), outline.saturation(), 160);
  }
  return outline;
}

// A panel of option's size with its top-left at (0, 0). Flat buttons have none unless
// pressed, and the base style draws their default frame.
void DrawPanel(QPainter& painter, const QStyleOption& option) {
  bool isDefault = false;
  // A checked button is drawn like a pressed one.
  const bool isDown = option.state & (QStyle::State_Sunken | QStyle::State_On);
  if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option)) {
    isDefault =
        (button->features & QStyleOptionButton::DefaultButton) && (button->state & QStyle::State_Enabled);
  }
  const bool isEnabled = option.state & QStyle::State_Enabled;
  // Focus alone does not highlight the outline; the keyboard focus state must be set as well.
  const bool hasFocus =
      (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
  const QRect rect(0, 0, option.rect.width(), option.rect.height());
  // One pixel is taken off each dimension to leave room for the pen. With the half-pixel shift
  // below, an 80 x 24 panel is stroked from 0.5 to 79.5 across and 0.5 to 23.5 down, so the
  // outline fills its outermost pixels at ratio 1.
  const QRect body = rect.adjusted(0, 1, -1, 0);
  QColor colour = ButtonColour(option.palette);
  const QColor outline = hasFocus || isDefault ? HighlightedOutline(option.palette) : Outline(option.palette);
  if (isDefault) {
    colour = Mixed(colour, HighlightedOutline(option.palette).lighter(130), 90);
  }
  // Hovering skips the slight darkening, so only an enabled button brightens under the mouse.
  const QColor top = (isEnabled && (option.state & QStyle::State_MouseOver)) ? colour : colour.darker(104);
  QLinearGradient gradient(rect.center().x(), rect.top(), rect.center().x(), rect.bottom());
  gradient.setColorAt(0, top.lighter(124));
  gradient.setColorAt(1, top.lighter(102));

  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(0.5, -0.5);
  // The fill goes first without a visible edge, so that the outline and then the inner line are
  // blended over it.
  painter.setPen(Qt::transparent);
  painter.setBrush(isDown ? QBrush(colour.darker(110)) : QBrush(gradient));
  painter.drawRoundedRect(body, 2.0, 2.0);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(isEnabled ? QPen(outline) : QPen(outline.lighter(115)));
  painter.drawRoundedRect(body, 2.0, 2.0);
  painter.setPen(QColor(255, 255, 255, 30));
  painter.drawRoundedRect(body.adjusted(1, 1, -1, -1), 2.0, 2.0);
}

}  // namespace

bool ShowsAButtonPanel(const QStyleOption& option) {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
  // An option that is not a button leaves this false and therefore counts as showing a panel.
  const bool flat = button && (button->features & QStyleOptionButton::Flat);
  return !flat || (option.state & (QStyle::State_Sunken | QStyle::State_On));
}

QImage FusionButtonPanel(const QStyleOption& option, qreal ratio) {
  // The size is rounded to whole device pixels: 75 x 23 at 1.5 becomes 113 x 35.
  QImage panel(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  // Set before the painter is opened, so that DrawPanel can work in logical coordinates at every
  // ratio.
  panel.setDevicePixelRatio(ratio);
  // A new QImage holds uninitialised pixels, and the rounded corners must stay transparent.
  panel.fill(0);
  QPainter painter(&panel);
  DrawPanel(painter, option);
  return panel;
}
