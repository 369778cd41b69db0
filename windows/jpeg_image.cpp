// SPDX-License-Identifier: MIT
#include "windows/jpeg_image.h"

#include <jpeglib.h>

#include <QtGlobal>
#include <csetjmp>
#include <cstdio>

namespace {

// QImage::Format_RGB32 stores 0xffRRGGBB words, so the bytes in memory are B G R X on
// a little-endian machine and X R G B on a big-endian one.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE Rgb32Layout = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE Rgb32Layout = JCS_EXT_XRGB;
#endif

struct TDecoder {
  jpeg_decompress_struct Info{};
  jpeg_error_mgr Errors{};
  std::jmp_buf Jump{};
};

// libjpeg's default error_exit calls exit(); ours returns to Decompress's setjmp.
[[noreturn]] void JumpBack(j_common_ptr info) {
  TDecoder* decoder = static_cast<TDecoder*>(info->client_data);
  std::longjmp(decoder->Jump, 1);
}

// Level -1 is a warning: corrupt or truncated data that libjpeg would patch over.
void TreatWarningsAsErrors(j_common_ptr info, int level) {
  if (level < 0) JumpBack(info);
}

void PrintNothing(j_common_ptr) {}

// Every object this function changes after setjmp lives in the caller's TDecoder or
// in `image`, so nothing here is left indeterminate by a longjmp back.
bool Decompress(TDecoder& decoder, const QByteArray& data, QImage& image) {
  if (setjmp(decoder.Jump)) return false;
  jpeg_decompress_struct& info = decoder.Info;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = Rgb32Layout;
  jpeg_start_decompress(&info);
  if (info.output_components != 4) return false;
  image =
      QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
  if (image.isNull()) return false;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data) {
  TDecoder decoder;
  decoder.Info.err = jpeg_std_error(&decoder.Errors);
  decoder.Errors.error_exit = JumpBack;
  decoder.Errors.emit_message = TreatWarningsAsErrors;
  decoder.Errors.output_message = PrintNothing;
  decoder.Info.client_data = &decoder;
  QImage image;
  const bool ok = Decompress(decoder, data, image);
  // Safe on a half-built decoder too: it frees only what jpeg_create_decompress made.
  jpeg_destroy_decompress(&decoder.Info);
  return ok ? image : QImage();
}
