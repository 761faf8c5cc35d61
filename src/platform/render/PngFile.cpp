#include "platform/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <algorithm>
#include <vector>

#include "platform/core/RegularFile.h"

namespace hb {

bool writePng(const std::string& path, const Bitmap& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "there is no picture";
        return false;
    }
    // Encoded in memory first: the encoder's own file writes go unchecked, so a full disk would leave a cut file.
    std::vector<unsigned char> png;
    const auto append = [](void* into, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(into)->insert(static_cast<std::vector<unsigned char>*>(into)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = "the picture could not be encoded";
        return false;
    }
    FileReplacement out(path);
    out.write(png.data(), png.size());
    return out.commit(error);
}

std::optional<Bitmap> readPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Bitmap image(w, h);
    std::copy_n(data, image.pixels.size(), image.pixels.begin());
    stbi_image_free(data);
    return image;
}

}  // namespace hb
