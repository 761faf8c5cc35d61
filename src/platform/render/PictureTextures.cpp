/*
 * Turns a folder of PNG files into GL textures and finds them again by name. load() decodes each
 * file, flips its rows, uploads it and files the texture under kPrefix plus the file name without
 * its extension. texture() expects that full name, prefix included, and the destructor deletes
 * what load() made.
 */
#include "platform/render/PictureTextures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <system_error>

#include "platform/render/PngFile.h"

namespace hb {

PictureTextures::~PictureTextures() {
    for (const auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
}

void PictureTextures::load(const std::filesystem::path& folder) {
    // With an error code, a missing folder gives an end iterator instead of an exception, so the
    // loop does not run.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // The comparison is case-sensitive: a name ending in ".PNG" is passed over.
        if (entry.path().extension() != ".png") continue;
        const auto picture = readPng(entry.path().string());
        if (!picture || picture->width <= 0 || picture->height <= 0) continue;
        // The UI draws camera textures bottom row first; the file is top row first.
        const std::size_t row = static_cast<std::size_t>(picture->width) * 4;
        std::vector<std::uint8_t> flipped(picture->pixels.size());
        // In a picture 3 rows high, file row 0 lands in row 2 and row 1 stays.
        for (int y = 0; y < picture->height; ++y)
            std::copy_n(&picture->pixels[static_cast<std::size_t>(y) * row], row,
                        &flipped[static_cast<std::size_t>(picture->height - 1 - y) * row]);
        unsigned int texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
        // GL's default minifying filter wants mip levels; only level 0 is uploaded, so the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textures_[kPrefix + entry.path().stem().string()] = texture;
    }
}

unsigned int PictureTextures::texture(const std::string& name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? 0u : it->second;
}

}  // namespace hb
