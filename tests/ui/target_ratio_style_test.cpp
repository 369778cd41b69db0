// SPDX-License-Identifier: MIT
// The application's style at the ratio of its target: exactly Fusion where nothing needs
// doing, and a panel on an image of another ratio than the application's drawn at that
// ratio, not as its 1x pixels enlarged. (The windows composed on scaled screens, where the
// painter's widget and its target differ, are tested in tests/tools/scaled.)
#include "ui/target_ratio_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <functional>
#include <memory>
#include <string>

namespace {

QImage Drawn(qreal ratio, const std::function<void(QPainter&)>& draw) {
  QImage image(QSize(60, 30) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  draw(painter);
  return image;
}

QStyle& Ours() {
  DrawStyleAtTargetRatio();
  return *QApplication::style();
}

// On an image of the application's ratio every part is Fusion's own, pixel for pixel.
TEST(TargetRatioStyle, IsFusionWhereTheRatiosAgree) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
  ASSERT_NE(fusion, nullptr);
  ASSERT_EQ(qApp->devicePixelRatio(), 1.0);
  QStyle& ours = Ours();
  ASSERT_NE(dynamic_cast<TTargetRatioStyle*>(&ours), nullptr);
  using S = QStyle::StateFlag;
  const std::pair<const char*, QStyle::State> states[] = {
      {"raised", S::State_Enabled | S::State_Raised},
      {"pressed", S::State_Enabled | S::State_Sunken},
      {"focus", S::State_Enabled | S::State_HasFocus | S::State_KeyboardFocusChange},
      {"disabled", S::State_None},
  };
  for (const auto& [name, state] : states) {
    SCOPED_TRACE(name);
    QStyleOptionButton button;
    button.palette = QApplication::palette();
    button.state = state;
    button.rect = QRect(3, 4, 40, 22);
    const auto panel = [&](QStyle& style) {
      return Drawn(
          1, [&](QPainter& p) { style.drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &p, nullptr); });
    };
    EXPECT_TRUE(panel(ours) == panel(*fusion));
    QStyleOptionSpinBox spin;
    spin.palette = QApplication::palette();
    spin.state = state;
    spin.subControls = QStyle::SC_All;
    spin.stepEnabled = QAbstractSpinBox::StepUpEnabled;
    spin.rect = QRect(5, 2, 50, 22);
    const auto spinBox = [&](QStyle& style) {
      return Drawn(1, [&](QPainter& p) { style.drawComplexControl(QStyle::CC_SpinBox, &spin, &p, nullptr); });
    };
    EXPECT_TRUE(spinBox(ours) == spinBox(*fusion));
  }
}

// At ratio 2 the panel is drawn at that ratio, not as its 1x pixels enlarged: the
// antialiased corner of a 2x panel holds shades that no 2 x 2 block of a 1x one does.
TEST(TargetRatioStyle, PanelOnATwiceImageIsDrawnAtTwice) {
  QStyleOptionButton option;
  option.palette = QApplication::palette();
  option.state = QStyle::State_Enabled | QStyle::State_Raised;
  option.rect = QRect(0, 0, 40, 20);
  QStyle& ours = Ours();
  const QImage image =
      Drawn(2, [&](QPainter& p) { ours.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, nullptr); });
  bool blocks = true;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      blocks = blocks && image.pixel(x + 1, y) == p && image.pixel(x, y + 1) == p &&
               image.pixel(x + 1, y + 1) == p;
    }
  }
  EXPECT_FALSE(blocks) << "the 2x panel is the 1x panel in blocks";
}

}  // namespace
