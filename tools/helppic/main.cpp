// SPDX-License-Identifier: MIT
// helppic: writes the help dialog's illustration as a JPEG file.
//   helppic OUTPUT.jpg
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "tools/helppic/help_picture.h"
#include "tools/helppic/jpeg_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: helppic OUTPUT.jpg\n");
    return 2;
  }
  // Drawing text needs a GUI application, but never a display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  const QByteArray jpeg = EncodeJpeg(DrawHelpPicture(), 92);
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (jpeg.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
    std::fprintf(stderr, "helppic: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
