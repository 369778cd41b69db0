// SPDX-License-Identifier: MIT
// Measures what a scaled screen shows against the same window at 1x, from the window
// pictures that window_shots writes. Regions are given in the window's logical pixels,
// "X,Y,W,H"; at ratio R each is the device rectangle it covers.
//
//   shot_measure lines REF SCALED R TOLERANCE DETAIL REGION...
//     The text lines of each region (rows of ink, ink being what differs from the
//     colour of the region's edge, split where blank rows part them): as many at R as at
//     1x, each as wide and as tall as at 1x times R within TOLERANCE (0.15 for 15 %).
//     At an integer R also the share of R x R blocks of ink that hold detail of their
//     own (not one colour), which is 0 for a 1x picture scaled up: at least DETAIL.
//   shot_measure blocks REF SCALED R REGION...
//     Each logical pixel of the regions is, at the integer ratio R, an R x R block of
//     its 1x colour.
//   shot_measure weight REF SCALED R REGION...
//     Each region holds one straight line one logical pixel wide at 1x: at R, across
//     every device row (or column) along it, the line's colour adds up to R pixels
//     within 10 %, wherever the line lies against the device pixels.
// Prints what it measured and judged; exits 1 when a judgement fails, 2 on bad input.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

struct TLine {
  int Top = 0, Height = 0, Left = 0, Width = 0;
};

std::optional<QRect> ParseRegion(const char* text) {
  const QStringList parts = QString::fromLatin1(text).split(',');
  if (parts.size() != 4) return std::nullopt;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = parts[i].toInt(&ok);
    if (!ok) return std::nullopt;
  }
  return QRect(v[0], v[1], v[2], v[3]);
}

// The device pixels that the logical rectangle covers at ratio r, within the picture.
QRect DeviceRect(const QRect& logical, double r, const QImage& picture) {
  const int left = int(std::floor(logical.x() * r)), top = int(std::floor(logical.y() * r));
  const int right = int(std::ceil((logical.x() + logical.width()) * r));
  const int bottom = int(std::ceil((logical.y() + logical.height()) * r));
  return QRect(left, top, right - left, bottom - top).intersected(picture.rect());
}

// The background: the commonest colour on the region's edge, which text stays clear of
// (a button's face is a gradient, so inside it the text's colour may be commoner).
QRgb Background(const QImage& picture, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (y == area.top() || y == area.bottom() || x == area.left() || x == area.right()) {
        ++counts[picture.pixel(x, y) | 0xFF000000u];
      }
    }
  }
  QRgb best = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) most = it.value(), best = it.key();
  }
  return best;
}

// Ink: a colour clearly apart from the background, so that the faint edge of a smoothed
// glyph does not widen a line by a pixel here and there.
bool IsInk(QRgb pixel, QRgb background) {
  const int d =
      std::max({std::abs(qRed(pixel) - qRed(background)), std::abs(qGreen(pixel) - qGreen(background)),
                std::abs(qBlue(pixel) - qBlue(background))});
  return d > 64;
}

// Rows of ink parted by blank rows, at ratio r: lines of text are parted by two logical
// rows or more, the dot of an i from its stem by one. A thin band (an underline, which
// the smoothing of a fractional ratio may part from its text) joins the line above.
std::vector<TLine> Lines(const QImage& picture, const QRect& area, double r) {
  const int maxGap = int(std::ceil(1.25 * r)) - 1;
  const QRgb background = Background(picture, area);
  std::vector<TLine> lines;
  int gap = 0;
  bool open = false;
  TLine line;
  int lineLeft = 0, lineRight = -1, lastInkRow = 0;
  const auto close = [&] {
    line.Height = lastInkRow - line.Top + 1;
    line.Left = lineLeft - area.left();
    line.Width = lineRight - lineLeft + 1;
    line.Top -= area.top();
    lines.push_back(line);
    open = false;
  };
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int left = area.right() + 1, right = area.left() - 1;
    for (int x = area.left(); x <= area.right(); ++x) {
      if (IsInk(picture.pixel(x, y), background)) left = std::min(left, x), right = std::max(right, x);
    }
    if (right < left) {
      if (open && ++gap > maxGap) close();
      continue;
    }
    if (!open) {
      open = true;
      line = TLine{y, 0, 0, 0};
      lineLeft = left, lineRight = right;
    }
    lineLeft = std::min(lineLeft, left), lineRight = std::max(lineRight, right);
    lastInkRow = y, gap = 0;
  }
  if (open) close();
  std::vector<TLine> joined;
  for (const TLine& band : lines) {
    if (!joined.empty() && band.Height < 2 * r &&
        band.Top - (joined.back().Top + joined.back().Height) <= 2 * r) {
      TLine& above = joined.back();
      const int left = std::min(above.Left, band.Left);
      above.Width = std::max(above.Left + above.Width, band.Left + band.Width) - left;
      above.Left = left;
      above.Height = band.Top + band.Height - above.Top;
    } else {
      joined.push_back(band);
    }
  }
  return joined;
}

// The share of r x r blocks holding ink that are not of one colour.
double DetailShare(const QImage& picture, const QRect& area, int r) {
  const QRgb background = Background(picture, area);
  int inked = 0, detailed = 0;
  for (int y = area.top() - area.top() % r; y + r <= area.bottom() + 1; y += r) {
    for (int x = area.left() - area.left() % r; x + r <= area.right() + 1; x += r) {
      bool ink = false, mixed = false;
      const QRgb first = picture.pixel(x, y);
      for (int dy = 0; dy < r; ++dy) {
        for (int dx = 0; dx < r; ++dx) {
          const QRgb p = picture.pixel(x + dx, y + dy);
          ink = ink || IsInk(p, background);
          mixed = mixed || p != first;
        }
      }
      inked += ink;
      detailed += ink && mixed;
    }
  }
  return inked ? double(detailed) / inked : 0;
}

bool Within(double scaled, double reference, double r, double tolerance) {
  return std::abs(scaled - reference * r) <= tolerance * reference * r;
}

int JudgeLines(const QImage& ref, const QImage& scaled, double r, double tolerance, double detail,
               const QRect& region) {
  const QRect at1 = DeviceRect(region, 1, ref), atR = DeviceRect(region, r, scaled);
  const std::vector<TLine> before = Lines(ref, at1, 1), after = Lines(scaled, atR, r);
  int failed = 0;
  std::printf("region %d,%d,%d,%d: %zu lines at 1x, %zu at %g\n", region.x(), region.y(), region.width(),
              region.height(), before.size(), after.size(), r);
  if (before.size() != after.size()) {
    std::printf("  FAIL: the line count differs\n");
    failed = 1;
  }
  for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
    const bool both = i < before.size() && i < after.size();
    const TLine b = i < before.size() ? before[i] : TLine{}, a = i < after.size() ? after[i] : TLine{};
    const bool wide = both && Within(a.Width, b.Width, r, tolerance);
    const bool tall = both && Within(a.Height, b.Height, r, tolerance);
    std::printf("  line %zu: 1x %dx%d at %d,%d; %g: %dx%d at %d,%d (%.2f x %.2f of 1x times R)%s%s\n", i + 1,
                b.Width, b.Height, b.Left, b.Top, r, a.Width, a.Height, a.Left, a.Top,
                b.Width ? a.Width / (b.Width * r) : 0.0, b.Height ? a.Height / (b.Height * r) : 0.0,
                wide ? "" : "  FAIL: width", tall ? "" : "  FAIL: height");
    failed |= !(wide && tall);
  }
  if (std::abs(r - std::round(r)) < 1e-9 && r >= 2) {
    const double share = DetailShare(scaled, atR, int(r));
    const bool sharp = share >= detail;
    std::printf("  blocks of ink with detail of their own: %.1f %%%s\n", 100 * share,
                sharp ? "" : "  FAIL: below the least asked for");
    failed |= !sharp;
  }
  return failed;
}

int JudgeBlocks(const QImage& ref, const QImage& scaled, int r, const QRect& region) {
  int wrong = 0;
  const QRect area = region.intersected(ref.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb want = ref.pixel(x, y) | 0xFF000000u;
      bool exact = x * r + r <= scaled.width() && y * r + r <= scaled.height();
      for (int dy = 0; exact && dy < r; ++dy) {
        for (int dx = 0; exact && dx < r; ++dx) {
          exact = (scaled.pixel(x * r + dx, y * r + dy) | 0xFF000000u) == want;
        }
      }
      if (!exact && ++wrong <= 5) {
        std::printf("  FAIL: logical pixel %d,%d (%s at 1x) is not a %d x %d block of that colour\n", x, y,
                    qPrintable(QColor(want).name()), r, r);
      }
    }
  }
  std::printf("region %d,%d,%d,%d: %d of %d logical pixels not exact %d x %d blocks\n", region.x(),
              region.y(), region.width(), region.height(), wrong, area.width() * area.height(), r, r);
  return wrong ? 1 : 0;
}

// How much of the line's colour `pixel` holds, between the background (0) and the line (1).
double Coverage(QRgb pixel, QRgb background, QRgb line) {
  const double d[3] = {double(qRed(line) - qRed(background)), double(qGreen(line) - qGreen(background)),
                       double(qBlue(line) - qBlue(background))};
  const double p[3] = {double(qRed(pixel) - qRed(background)), double(qGreen(pixel) - qGreen(background)),
                       double(qBlue(pixel) - qBlue(background))};
  const double norm = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  return norm > 0 ? std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / norm, 0.0, 1.0) : 0;
}

int JudgeWeight(const QImage& ref, const QImage& scaled, double r, const QRect& region) {
  const QRect at1 = DeviceRect(region, 1, ref), atR = DeviceRect(region, r, scaled);
  const QRgb background = Background(ref, at1);
  QRect ink;
  for (int y = at1.top(); y <= at1.bottom(); ++y) {
    for (int x = at1.left(); x <= at1.right(); ++x) {
      if (IsInk(ref.pixel(x, y), background)) ink |= QRect(x, y, 1, 1);
    }
  }
  const bool vertical = ink.width() == 1, horizontal = ink.height() == 1;
  if (ink.isEmpty() || vertical == horizontal) {
    std::printf("region %d,%d,%d,%d: FAIL: no single line one pixel wide at 1x (ink %dx%d)\n", region.x(),
                region.y(), region.width(), region.height(), ink.width(), ink.height());
    return 1;
  }
  const QRgb line = ref.pixel(ink.topLeft()) | 0xFF000000u;
  // Along the line, leaving out its ends, which a smoothed picture blends with the background.
  const int from = vertical ? int(std::ceil((ink.top() + 1) * r)) : int(std::ceil((ink.left() + 1) * r));
  const int to = vertical ? int(std::floor(ink.bottom() * r)) - 1 : int(std::floor(ink.right() * r)) - 1;
  double lightest = 1e9, heaviest = 0;
  for (int along = from; along <= to; ++along) {
    double weight = 0;
    const int across0 = vertical ? atR.left() : atR.top(), across1 = vertical ? atR.right() : atR.bottom();
    for (int across = across0; across <= across1; ++across) {
      weight += Coverage(vertical ? scaled.pixel(across, along) : scaled.pixel(along, across),
                         Background(scaled, atR), line);
    }
    lightest = std::min(lightest, weight), heaviest = std::max(heaviest, weight);
  }
  const bool even = heaviest <= 1.1 * r && lightest >= 0.9 * r;
  std::printf("region %d,%d,%d,%d: a %s line at 1x %s %d; at %g its weight across is %.2f to %.2f pixels%s\n",
              region.x(), region.y(), region.width(), region.height(), vertical ? "vertical" : "horizontal",
              vertical ? "x" : "y", vertical ? ink.left() : ink.top(), r, lightest, heaviest,
              even ? "" : "  FAIL: not the ratio within 10 %");
  return even ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool lines = argc > 1 && std::strcmp(argv[1], "lines") == 0;
  const bool blocks = argc > 1 && std::strcmp(argv[1], "blocks") == 0;
  const bool weight = argc > 1 && std::strcmp(argv[1], "weight") == 0;
  const int first = lines ? 7 : 5;
  if ((!lines && !blocks && !weight) || argc <= first) {
    std::fprintf(stderr,
                 "usage: shot_measure lines REF SCALED R TOLERANCE DETAIL REGION...\n"
                 "       shot_measure blocks REF SCALED R REGION...\n");
    return 2;
  }
  const QImage ref(QString::fromLocal8Bit(argv[2])), scaled(QString::fromLocal8Bit(argv[3]));
  const double r = std::atof(argv[4]);
  if (ref.isNull() || scaled.isNull() || r <= 0 || (blocks && r != std::round(r))) {
    std::fprintf(stderr, "shot_measure: cannot read %s or %s, or bad ratio %s\n", argv[2], argv[3], argv[4]);
    return 2;
  }
  int failed = 0;
  for (int i = first; i < argc; ++i) {
    const std::optional<QRect> region = ParseRegion(argv[i]);
    if (!region) {
      std::fprintf(stderr, "shot_measure: bad region %s (X,Y,W,H)\n", argv[i]);
      return 2;
    }
    if (lines) failed |= JudgeLines(ref, scaled, r, std::atof(argv[5]), std::atof(argv[6]), *region);
    if (blocks) failed |= JudgeBlocks(ref, scaled, int(r), *region);
    if (weight) failed |= JudgeWeight(ref, scaled, r, *region);
  }
  return failed;
}
