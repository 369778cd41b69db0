// SPDX-License-Identifier: MIT
#include "ui/target_ratio_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTransform>

#include "ui/fusion_button_panel.h"

namespace {

// The device pixel ratio of the pixels painter really paints: for a widget rendered into an
// image (QWidget::render) that is the image's, not the widget's.
qreal TargetRatio(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* target = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
  return target->devicePixelRatioF();
}

QImage TransparentImage(QSize size, qreal ratio) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(0);
  return image;
}

// What draw paints of rect, alone on a transparent image at ratio whose (0, 0) is rect's
// top-left: the pixmap Fusion makes of a part, at the ratio wanted.
template <typename TDraw>
QImage DrawnAlone(const QRect& rect, qreal ratio, TDraw draw) {
  QImage image = TransparentImage(rect.size(), ratio);
  QPainter painter(&image);
  painter.translate(-rect.topLeft());
  draw(painter);
  return image;
}

QStyleOptionButton ProbePanel(QStyle::State state, QStyleOptionButton::ButtonFeatures features) {
  QStyleOptionButton option;
  option.palette = QApplication::palette();
  option.state = state;
  option.features = features;
  option.rect = QRect(0, 0, 16, 12);
  return option;
}

QImage BasePanel(const QStyle& base, const QStyleOptionButton& option, qreal ratio) {
  return DrawnAlone(option.rect, ratio, [&](QPainter& painter) {
    base.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, nullptr);
  });
}

}  // namespace

TTargetRatioStyle::TTargetRatioStyle(QStyle* base)
    : QProxyStyle(base), BaseIsFusion(base->name().compare("fusion", Qt::CaseInsensitive) == 0) {}

TTargetRatioStyle::TSeen& TTargetRatioStyle::SeenNow() const {
  const qreal ratio = qApp->devicePixelRatio();
  if (Seen.ApplicationRatio != ratio) {
    Seen = TSeen{ratio, {}, {}};
  }
  return Seen;
}

// A style that draws at a ratio of its own, r, puts its panel on an image of any other
// ratio as its r panel redrawn; one that follows the painter's device draws it anew, and
// a gradient with rounded, antialiased corners never comes out as the redrawn one.
bool TTargetRatioStyle::BaseDrawsAtPaintersRatio() const {
  TSeen& seen = SeenNow();
  if (!seen.DrawsAtPaintersRatio) {
    const QStyleOptionButton option = ProbePanel(State_Enabled | State_Raised, QStyleOptionButton::None);
    const qreal own = seen.ApplicationRatio;
    const qreal other = own == 1 ? 2 : 1;
    QImage redrawn = TransparentImage(option.rect.size(), other);
    QPainter(&redrawn).drawImage(QPoint(0, 0), BasePanel(*baseStyle(), option, own));
    seen.DrawsAtPaintersRatio = BasePanel(*baseStyle(), option, other) != redrawn;
  }
  return *seen.DrawsAtPaintersRatio;
}

// At the application's ratio the base style's panels are right whatever it follows; the
// copy stands in only where it gives those pixels in the states a button passes through.
bool TTargetRatioStyle::FusionCopyMatchesBase() const {
  TSeen& seen = SeenNow();
  if (!seen.CopyMatches) {
    using F = QStyleOptionButton;
    const std::pair<State, F::ButtonFeatures> cases[] = {
        {State_Enabled | State_Raised, F::None},
        {State_Enabled | State_Raised, F::DefaultButton},
        {State_Enabled | State_Sunken, F::None},
        {State_Enabled | State_MouseOver, F::None},
        {State_Enabled | State_HasFocus | State_KeyboardFocusChange, F::None},
        {State_None, F::None}};
    seen.CopyMatches = true;
    for (const auto& [state, features] : cases) {
      const QStyleOptionButton option = ProbePanel(state, features);
      if (FusionButtonPanel(option, seen.ApplicationRatio) !=
          BasePanel(*baseStyle(), option, seen.ApplicationRatio)) {
        seen.CopyMatches = false;
      }
    }
  }
  return *seen.CopyMatches;
}

TTargetRatioStyle::TWay TTargetRatioStyle::WayFor(QPainter& painter, bool isButtonPanel) const {
  const qreal target = TargetRatio(painter);
  const bool ratiosAgree =
      painter.device()->devicePixelRatioF() == target && qApp->devicePixelRatio() == target;
  // Under a scaled or turned painter the base style decides for itself how to draw.
  if (ratiosAgree || !painter.worldTransform().isAffine() ||
      painter.worldTransform().type() > QTransform::TxTranslate) {
    return TWay::AsBase;
  }
  if (BaseDrawsAtPaintersRatio()) {
    return TWay::OnOwnImage;
  }
  return isButtonPanel && BaseIsFusion && FusionCopyMatchesBase() ? TWay::ByFusionCopy : TWay::AsBase;
}

void TTargetRatioStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const {
  const TWay way = element == PE_PanelButtonCommand && !option->rect.isEmpty() && ShowsAButtonPanel(*option)
                       ? WayFor(*painter, true)
                       : TWay::AsBase;
  const qreal ratio = TargetRatio(*painter);
  switch (way) {
    case TWay::AsBase:
      return QProxyStyle::drawPrimitive(element, option, painter, widget);
    case TWay::OnOwnImage:
      return painter->drawImage(option->rect.topLeft(), DrawnAlone(option->rect, ratio, [&](QPainter& own) {
                                  baseStyle()->drawPrimitive(element, option, &own, widget);
                                }));
    case TWay::ByFusionCopy:
      return painter->drawImage(option->rect.topLeft(), FusionButtonPanel(*option, ratio));
  }
}

void TTargetRatioStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                           QPainter* painter, const QWidget* widget) const {
  if (control != CC_SpinBox || option->rect.isEmpty() || WayFor(*painter, false) != TWay::OnOwnImage) {
    return QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
  painter->drawImage(option->rect.topLeft(),
                     DrawnAlone(option->rect, TargetRatio(*painter), [&](QPainter& own) {
                       baseStyle()->drawComplexControl(control, option, &own, widget);
                     }));
}

void DrawStyleAtTargetRatio() {
  if (dynamic_cast<TTargetRatioStyle*>(QApplication::style())) {
    return;
  }
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
    QApplication::setStyle(new TTargetRatioStyle(base));
  }
}
