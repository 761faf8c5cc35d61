#pragma once
#include <optional>
#include <string>

#include "platform/render/Bitmap.h"

namespace hb {

/// Writes an RGBA picture as PNG, whole or not at all: false, with `error` saying why and no file left behind, when
/// any write fails (a full disk, a folder that is not there).
bool writePng(const std::string& path, const Bitmap& image, std::string& error);
/// Reads a PNG as RGBA; nullopt when the file is missing or not a picture.
std::optional<Bitmap> readPng(const std::string& path);

}  // namespace hb
