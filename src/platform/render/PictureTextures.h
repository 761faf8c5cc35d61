#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace hb {

/// Pictures shipped as PNG files (the house ads' views of the levels), each a GL texture named after its file
/// ("level3.png" is "picture:level3"), for UI images that name them as their camera texture. Needs a current GL
/// context.
class PictureTextures {
public:
    PictureTextures() = default;
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    ~PictureTextures();

    /// Uploads every PNG in `folder`; a missing folder or a file that is no picture is skipped.
    void load(const std::filesystem::path& folder);
    /// The texture of a picture by name, 0 when there is none.
    unsigned int texture(const std::string& name) const;

    static constexpr const char* kPrefix = "picture:";

private:
    std::map<std::string, unsigned int> textures_;
};

}  // namespace hb
