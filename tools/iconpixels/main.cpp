// SPDX-License-Identifier: MIT
// iconpixels: the window icon's pictures as the game hands them to the window system,
// made at build time so that start-up decodes no PNG. Writes for each PNG its pixels as
// raw premultiplied ARGB32 in this machine's byte order, row after row: the very pixels a
// QPixmap of the decoded PNG holds.
// Usage: iconpixels OUT_DIR PNG...   (writes OUT_DIR/NAME.argb for each NAME.png)

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  // No window system is needed to decode and convert: the minimal platform will do.
  qputenv("QT_QPA_PLATFORM", "minimal");
  QGuiApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: iconpixels OUT_DIR PNG...\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    const QString png = QString::fromLocal8Bit(argv[i]);
    const QImage picture = QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
      std::fprintf(stderr, "iconpixels: cannot read %s\n", argv[i]);
      return 1;
    }
    QFile file(out.filePath(QFileInfo(png).completeBaseName() + ".argb"));
    const qsizetype rowBytes = qsizetype(picture.width()) * 4;
    bool written = file.open(QIODevice::WriteOnly);
    for (int y = 0; written && y < picture.height(); ++y) {
      written = file.write(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes) == rowBytes;
    }
    if (!written) {
      std::fprintf(stderr, "iconpixels: cannot write %s\n", qPrintable(file.fileName()));
      return 1;
    }
  }
  return 0;
}
