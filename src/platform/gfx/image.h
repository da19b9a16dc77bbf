// Picture files: PNG (and anything else the image loader reads) into surfaces and back.
#pragma once

#include <string_view>

#include "gfx/surface.h"

namespace gfx {

// The largest picture file read, in bytes: the game's pictures are below 200 KB, and even the
// largest stored unpacked at 16 bits a channel stays below.
inline constexpr size_t kImageFileMax = 16 * 1024 * 1024;

enum class ImageLoad { Loaded, Unreadable, OtherSize };
// Loads a picture file of `width` x `height` pixels; alpha is dropped. Anything but Loaded
// leaves `out` untouched: Unreadable for a file missing, larger than kImageFileMax or no
// picture, OtherSize for one whose header gives another size. The size is read before
// anything is decoded, so a picture that claims to be huge costs nothing.
ImageLoad loadImage(std::string_view gamePath, int width, int height, Surface& out);
// Writes a 24-bit PNG. False on failure.
bool savePng(std::string_view gamePath, const Surface& s);

}  // namespace gfx
