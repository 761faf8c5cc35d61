#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/MipChain.h"

namespace hb {

/// Every material's painted pictures, mip chains and all, in texture-layer order.
struct PaintedMaterials {
    std::vector<MipChain> albedo, normalGloss;
};

/// The painted materials kept in a file between runs, so a launch reads them instead of painting them again. The file
/// names the program that painted them (`key`); a file of another program, a damaged or a short one is not used.
namespace materialCache {
/// The materials in `file` if it holds `count` materials of `size` painted under `key`; nothing otherwise.
std::optional<PaintedMaterials> read(const std::filesystem::path& file, const std::string& key, int size, int count);
/// Writes `file` whole (a new file renamed over the old), creating its folder; false if it could not.
bool write(const std::filesystem::path& file, const std::string& key, const PaintedMaterials& materials);
/// Names the running program: its path, size and time of building, so a new build paints afresh.
std::string programKey();
}  // namespace materialCache

}  // namespace hb
