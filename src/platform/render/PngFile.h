#pragma once
#include <optional>
#include <string>

#include "platform/render/Bitmap.h"

namespace hb {

/// Writes an RGBA picture as PNG. Returns false (and writes nothing useful) when the file cannot be written.
bool writePng(const std::string& path, const Bitmap& image);
/// Reads a PNG as RGBA; nullopt when the file is missing or not a picture.
std::optional<Bitmap> readPng(const std::string& path);

}  // namespace hb
