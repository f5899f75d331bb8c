// PNG reading and writing through libpng's simplified interface.
#include "platform/sdl/Png.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <filesystem>

namespace eng::sdl {
namespace {
// Our pixels are 0xAARRGGBB words; in memory that is B, G, R, A on little-endian machines.
constexpr png_uint_32 kFormat =
    std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
}  // namespace

// Saves and loads images as PNG files, with libpng converting to and from the in-memory pixel
// layout. Failure is reported by the return value alone: false from writing, an empty optional
// from reading.
bool WritePng(const std::string& path, const Image& img) {
    if (img.empty()) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(img.width);
    png.height = static_cast<png_uint_32>(img.height);
    png.format = kFormat;
    const std::string temp = path + ".tmp";
    const bool ok =
        png_image_write_to_file(&png, temp.c_str(), 0, img.px.data(), img.width * 4, nullptr) != 0;
    png_image_free(&png);
    std::error_code ec;
    if (!ok) {
        // Uses the error code form, so a failed removal does not throw.
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    // The old target is left as it was when the rename fails; only the temporary file is cleared
    // away.
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

std::optional<Image> ReadPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    png.format = kFormat;
    // Checked from the header before any pixels are allocated: the largest size accepted already
    // takes 16384 x 16384 x 4 bytes, 1 GiB.
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        png_image_free(&png);
        return std::nullopt;
    }
    Image img(static_cast<int>(png.width), static_cast<int>(png.height));
    const bool ok =
        png_image_finish_read(&png, nullptr, img.px.data(), img.width * 4, nullptr) != 0;
    png_image_free(&png);
    if (!ok) return std::nullopt;
    return img;
}

}  // namespace eng::sdl
