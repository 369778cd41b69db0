// SPDX-License-Identifier: MIT
#include "tools/helppic/jpeg_writer.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace {

struct TEncoder {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  std::jmp_buf Jump{};
};

// libjpeg's default error_exit calls exit(); ours returns to Compress's setjmp.
[[noreturn]] void JumpBack(j_common_ptr info) {
  std::longjmp(static_cast<TEncoder*>(info->client_data)->Jump, 1);
}

// Every object this function changes after setjmp lives in the caller, so nothing
// here is left indeterminate by a longjmp back. rgb: Format_RGB888.
bool Compress(TEncoder& encoder, const QImage& rgb, int quality, unsigned char** buffer,
              unsigned long* size) {
  if (setjmp(encoder.Jump)) return false;
  jpeg_compress_struct& info = encoder.Info;
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

QByteArray EncodeJpeg(const QImage& image, int quality) {
  if (image.isNull()) return {};
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  TEncoder encoder;
  encoder.Info.err = jpeg_std_error(&encoder.Errors);
  encoder.Errors.error_exit = JumpBack;
  encoder.Info.client_data = &encoder;
  const bool ok = Compress(encoder, rgb, quality, &buffer, &size);
  jpeg_destroy_compress(&encoder.Info);
  QByteArray result;
  if (ok) result = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  std::free(buffer);
  return result;
}
