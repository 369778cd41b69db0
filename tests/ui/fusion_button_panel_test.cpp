// SPDX-License-Identifier: MIT
// The copy of Fusion's button panel: at ratio 1, on every palette and in every state a
// button passes through, the very pixels Fusion draws.
#include "ui/fusion_button_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>
#include <string>

namespace {

QImage Panel(QStyle& style, const QStyleOptionButton& option) {
  QImage image(120, 60, QImage::Format_RGB32);
  image.fill(option.palette.window().color());
  QPainter painter(&image);
  style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, nullptr);
  return image;
}

// The copy on the same background, where Fusion would draw its panel.
QImage CopiedPanel(QStyle& fusion, const QStyleOptionButton& option) {
  if (!ShowsAButtonPanel(option)) {
    return Panel(fusion, option);
  }
  QImage image(120, 60, QImage::Format_RGB32);
  image.fill(option.palette.window().color());
  QPainter painter(&image);
  painter.drawImage(option.rect.topLeft(), FusionButtonPanel(option, 1));
  return image;
}

int DifferingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      differing += a.pixel(x, y) != b.pixel(x, y);
    }
  }
  return differing;
}

TEST(FusionButtonPanel, IsFusionsPanelPixelForPixelAtRatioOne) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
  ASSERT_NE(fusion, nullptr);

  // The main window's: white on black; the dialogs': the application's; and Fusion's own.
  QPalette blackWindow = QApplication::palette();
  blackWindow.setColor(QPalette::Window, Qt::black);
  blackWindow.setColor(QPalette::WindowText, Qt::white);
  const std::pair<const char*, QPalette> palettes[] = {{"application", QApplication::palette()},
                                                       {"black window", blackWindow},
                                                       {"fusion", fusion->standardPalette()}};
  using S = QStyle::StateFlag;
  const std::pair<const char*, QStyle::State> states[] = {
      {"raised", S::State_Enabled | S::State_Raised},
      {"hovered", S::State_Enabled | S::State_MouseOver},
      {"pressed", S::State_Enabled | S::State_Sunken},
      {"checked", S::State_Enabled | S::State_On},
      {"disabled", S::State_None},
      {"keyboard focus", S::State_Enabled | S::State_HasFocus | S::State_KeyboardFocusChange},
      {"mouse focus", S::State_Enabled | S::State_HasFocus},
  };
  // The speed buttons, the view buttons, the dialogs' buttons, and some odd shapes.
  const QSize sizes[] = {{100, 22}, {65, 22}, {80, 22}, {75, 25}, {81, 23}, {3, 3}, {1, 9}, {12, 40}};
  const std::pair<const char*, QStyleOptionButton::ButtonFeatures> kinds[] = {
      {"plain", QStyleOptionButton::None},
      {"default", QStyleOptionButton::DefaultButton},
      {"flat", QStyleOptionButton::Flat},
      {"flat default", QStyleOptionButton::Flat | QStyleOptionButton::DefaultButton},
  };
  for (const auto& [paletteName, palette] : palettes) {
    for (const auto& [stateName, state] : states) {
      for (const QSize size : sizes) {
        for (const auto& [kindName, features] : kinds) {
          SCOPED_TRACE(std::string(paletteName) + ", " + stateName + ", " + kindName + ", " +
                       std::to_string(size.width()) + " x " + std::to_string(size.height()));
          QStyleOptionButton option;
          option.palette = palette;
          option.state = state;
          option.features = features;
          option.rect = QRect(QPoint(7, 5), size);
          EXPECT_EQ(DifferingPixels(CopiedPanel(*fusion, option), Panel(*fusion, option)), 0);
        }
      }
    }
  }
}

}  // namespace
