// PNG files for screenshots and golden images.
#pragma once
#include <optional>
#include <string>

#include "platform/sdl/Image.h"

namespace eng::sdl {

// Written beside the target and renamed into place, so a reader never sees half a file.
bool WritePng(const std::string& path, const Image& image);
std::optional<Image> ReadPng(const std::string& path);

}  // namespace eng::sdl
