#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace hb {

/// Where the loader reads scene and prefab files, by their path relative to the assets folder ("prefabs/door.json").
class AssetSource {
public:
    virtual ~AssetSource() = default;
    /// The file's text, or nothing when it is missing or cannot be read, with `problem` saying why ("cannot be read",
    /// "is a pipe, not a file", "is bigger than ...").
    virtual std::optional<std::string> read(const std::string& relative, std::string& problem) const = 0;
    /// How error texts name the file ("assets/prefabs/door.json").
    virtual std::string displayName(const std::string& relative) const = 0;
};

/// The files of an assets folder on disk.
class FolderSource : public AssetSource {
public:
    explicit FolderSource(std::filesystem::path folder) : folder_(std::move(folder)) {}
    /// Scenes and prefabs are tens of kilobytes; a file past this is refused unread.
    static constexpr std::size_t kMaxFileBytes = std::size_t(4) << 20;
    std::optional<std::string> read(const std::string& relative, std::string& problem) const override;
    /// Relative to the working folder when the file lies under it, else absolute.
    std::string displayName(const std::string& relative) const override;

private:
    std::filesystem::path folder_;
};

}  // namespace hb
