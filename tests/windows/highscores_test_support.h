// SPDX-License-Identifier: MIT
#pragma once

// Shared by the highscores window tests: a temporary current directory holding
// "hs.dat", the modal window driven from inside its loop, keys, and pixel checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "common/keys.h"
#include "common/score_saving.h"
#include "scores/score_printers.h"
#include "scores/score_store.h"
#include "ui/canvas.h"
#include "ui/fonts.h"
#include "windows/highscores_window.h"

// Readable failure messages for tables: the filled entries only.
inline void PrintTo(const TScoreTable& table, std::ostream* out) {
  *out << "{";
  for (int dims = TScoreTable::MinDims; dims <= TScoreTable::MaxDims; ++dims) {
    for (int size = TScoreTable::MinSize; size <= TScoreTable::MaxSize; ++size) {
      if (table.At(dims, size).Time >= 0) {
        *out << " (" << dims << ", " << size << ") ";
        PrintTo(table.At(dims, size), out);
      }
    }
  }
  *out << " }";
}

namespace hstest {

namespace fs = std::filesystem;

// Every test runs in a fresh current directory, where the window finds "hs.dat" as the
// game does.
class THighscoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Previous = fs::current_path();
    fs::current_path(Dir.path().toStdString());
  }
  void TearDown() override { fs::current_path(Previous); }

  // Writes a signed "hs.dat" holding table.
  static void StoreTable(const TScoreTable& table) { SaveScores(table, "hs.dat"); }

  // The table as the file holds it now.
  static TScoreTable StoredTable() {
    TScoreTable table;
    LoadScores(table, "hs.dat");
    return table;
  }

  static std::string FileBytes(const fs::path& file = "hs.dat") {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  QTemporaryDir Dir;
  fs::path Previous;
};

// Calls ShowScores and runs act inside its modal loop once the window is up; returns
// whether the window opened. act is expected to close the window; one left open is
// closed after five seconds and the test fails.
inline bool ShowScoresRunning(TFHighscores& window, uint8_t dims, uint8_t size, int32_t seconds,
                              const std::function<void()>& act) {
  bool opened = false;
  QTimer start;
  start.setSingleShot(true);
  QObject::connect(&start, &QTimer::timeout, &window, [&] {
    opened = window.isVisible();
    act();
  });
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, &window, [&] {
    ADD_FAILURE() << "the highscores window was left open";
    window.close();
  });
  start.start(0);
  safety.start(5000);
  window.ShowScores(dims, size, seconds);
  EXPECT_FALSE(window.isVisible()) << "ShowScores returned with the window still shown";
  return opened;
}

// Width of text in the window's font as its canvas measures it.
inline int NameWidth(const std::string& text) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  TCanvas canvas(scratch);
  canvas.SetFont(GameFont());
  return canvas.TextWidth(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

// The button-face colour the window's background takes.
inline QColor ButtonFace() { return QPalette().color(QPalette::Button); }

// Whether every pixel of the rectangle L <= x < R, T <= y < B is colour.
inline ::testing::AssertionResult AllPixels(const QImage& image, QRect rect, const QColor& colour) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (image.pixelColor(x, y).rgb() != colour.rgb()) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << image.pixelColor(x, y).name().toStdString()
               << ", expected " << colour.name().toStdString();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

struct TTextStyle {
  bool Bold = false;
  bool Underline = false;
};

// Whether image shows text with its top-left corner at (x, y), in colour on white, in
// the window's font: compared pixel by pixel over the text's box with the same text
// drawn alone on a white image.
inline ::testing::AssertionResult ShowsText(const QImage& image, int x, int y, const QString& text,
                                            const QColor& colour, TTextStyle style = {}) {
  QImage expected(image.size(), QImage::Format_RGB32);
  expected.fill(StandardColor::White);
  TCanvas canvas(expected);
  canvas.SetFont(GameFont());
  canvas.SetFontStyle(style.Bold, style.Underline);
  canvas.SetFontColor(colour);
  canvas.SetBrushColor(StandardColor::White);
  canvas.TextOut(x, y, text);
  const QRect box(QPoint(x, y), canvas.TextExtent(text));
  if (box.isEmpty()) return ::testing::AssertionFailure() << "no box for \"" << text.toStdString() << "\"";
  bool inked = false;
  for (int py = box.top(); py <= box.bottom(); ++py) {
    for (int px = box.left(); px <= box.right(); ++px) {
      const QRgb want = expected.pixel(px, py);
      inked = inked || want == colour.rgb();
      if (image.pixel(px, py) != want) {
        return ::testing::AssertionFailure()
               << "\"" << text.toStdString() << "\" at (" << x << ", " << y << "): pixel (" << px << ", "
               << py << ") is " << QColor(image.pixel(px, py)).name().toStdString() << ", expected "
               << QColor(want).name().toStdString();
      }
    }
  }
  if (!inked) return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" draws no ink";
  return ::testing::AssertionSuccess();
}

// The pending entry's name cell: 100 x 20 pixels at x0 + 90 of its table, on its row.
inline QRect NameCellOf(int dims, int size) { return {200 * dims - 310, 20 * size - 10, 100, 20}; }

}  // namespace hstest
