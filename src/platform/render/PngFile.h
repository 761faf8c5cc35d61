#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/render/Bitmap.h"

namespace hb {

/// Puts `rows` rows of RGBA pixels, from row `top` down (row 0 at the top), into `into`.
using PngRows = std::function<void(int top, int rows, std::uint8_t* into)>;
/// Writes a `width` x `height` RGBA picture as PNG, whole or not at all: false, with `error` saying why and no file
/// left behind, when any write fails (a full disk, a folder that is not there). The picture is asked for a band of
/// rows at a time, so no copy of it all is needed.
bool writePng(const std::string& path, int width, int height, const PngRows& rows, std::string& error);
/// The same, from a picture in memory.
bool writePng(const std::string& path, const Bitmap& image, std::string& error);
/// Reads a PNG as RGBA; nullopt when the file is missing or not a picture.
std::optional<Bitmap> readPng(const std::string& path);

}  // namespace hb
