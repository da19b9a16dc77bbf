/*
 * Reads and writes game images through stb_image, whose implementation is compiled into this file
 * with its warnings silenced. loadImage accepts only an image of exactly the size asked for. It
 * reads the header first, so a wrong size is rejected before decoding, then converts the decoded
 * bytes into a Surface. savePng does the reverse and writes the PNG atomically.
 */
#include "gfx/image.h"

#include <string>
#include <vector>

#include "sys/path.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace gfx {

ImageLoad loadImage(std::string_view gamePath, int width, int height, Surface& out) {
  std::string bytes;
  // A missing, empty or over-large file is Unreadable, so stb is never given an empty buffer.
  if (!sys::readFile(gamePath, bytes, kImageFileMax) || bytes.empty()) return ImageLoad::Unreadable;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(data, size, &w, &h, &n)) return ImageLoad::Unreadable;
  if (w != width || h != height) return ImageLoad::OtherSize;
  // Asking for 3 channels makes stb convert grey and alpha images to RGB, dropping alpha.
  unsigned char* px = stbi_load_from_memory(data, size, &w, &h, &n, 3);
  if (!px) return ImageLoad::Unreadable;
  // Read from the same bytes, the size cannot change; should it, the surface would be wrong.
  if (w != width || h != height) {
    stbi_image_free(px);
    return ImageLoad::OtherSize;
  }
  Surface s(w, h);
  auto& d = s.mutablePixels();
  // Pixels are packed three bytes each in row order; for example, pixel 2 reads px[6], px[7] and
  // px[8].
  for (size_t i = 0; i < d.size(); ++i) d[i] = rgb(px[3 * i], px[3 * i + 1], px[3 * i + 2]);
  stbi_image_free(px);
  // out is replaced only on success.
  out = std::move(s);
  return ImageLoad::Loaded;
}

bool savePng(std::string_view gamePath, const Surface& s) {
  // An empty surface writes nothing and fails.
  if (s.empty()) return false;
  std::vector<unsigned char> rgbBytes(static_cast<size_t>(s.width()) * s.height() * 3);
  const auto& p = s.pixels();
  for (size_t i = 0; i < p.size(); ++i) {
    rgbBytes[3 * i] = static_cast<unsigned char>(red(p[i]));
    rgbBytes[3 * i + 1] = static_cast<unsigned char>(green(p[i]));
    rgbBytes[3 * i + 2] = static_cast<unsigned char>(blue(p[i]));
  }
  int len = 0;
  // The stride is width * 3 because the rows are packed.
  unsigned char* png = stbi_write_png_to_mem(rgbBytes.data(), s.width() * 3, s.width(), s.height(), 3, &len);
  if (!png) return false;
  bool ok =
      sys::writeFileAtomic(gamePath, std::string_view(reinterpret_cast<const char*>(png), static_cast<size_t>(len)));
  // Freed with stb's own macro whether or not the write worked.
  STBIW_FREE(png);
  return ok;
}

}  // namespace gfx
