/*
 * Stores painted materials in one binary file and reads them back only if everything about the
 * file matches what the caller expects. The layout is magic, header, key, then for each material
 * its albedo chain followed by its normalGloss chain, as raw pixels without per-level sizes.
 * read() works those sizes out from the header, so read() and write() must change together.
 */
#include "platform/render/MaterialCache.h"

#include <cstdint>
#include <cstring>
#include <system_error>

#include "platform/core/RegularFile.h"

namespace hb::materialCache {
namespace {

constexpr char kMagic[8] = {'H', 'B', 'M', 'A', 'T', 'S', '1', '\n'};

// Written and read as raw memory, so field order and width are part of the file format.
struct Header {
    std::uint32_t size = 0, count = 0, levels = 0, keyLength = 0;
};

/// Bytes of one chain of `levels` levels from `size` x `size` down, each half the one before.
std::size_t chainBytes(std::uint32_t size, std::uint32_t levels) {
    // For size 4 and 3 levels this is 64 + 16 + 4 = 84 bytes, at 4 bytes a pixel. The side stays
    // at 1 once it gets there.
    std::size_t bytes = 0;
    for (std::uint32_t l = 0, s = size; l < levels; ++l, s = s > 1 ? s / 2 : 1) bytes += static_cast<std::size_t>(s) * s * 4;
    return bytes;
}

// Appends levels as it goes, so a failed read leaves the chain part filled; read() then drops the
// whole result.
bool readChain(RegularFile& in, std::uint32_t size, std::uint32_t levels, MipChain& chain) {
    for (std::uint32_t l = 0, s = size; l < levels; ++l, s = s > 1 ? s / 2 : 1) {
        Bitmap level(static_cast<int>(s), static_cast<int>(s));
        if (!in.read(level.pixels.data(), level.pixels.size())) return false;
        chain.levels.push_back(std::move(level));
    }
    return true;
}

}  // namespace

std::optional<PaintedMaterials> read(const std::filesystem::path& file, const std::string& key, int size, int count) {
    FileText::Status status;
    std::string reason;
    RegularFile in = RegularFile::openToRead(file, status, reason);
    if (!in) return std::nullopt;
    char magic[sizeof kMagic];
    Header h;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return std::nullopt;
    if (!in.read(&h, sizeof h)) return std::nullopt;
    // Checked before anything is sized from the header: the key length must equal the caller's,
    // and the cap of 16 levels bounds the loops in chainBytes() and readChain().
    if (h.size != static_cast<std::uint32_t>(size) || h.count != static_cast<std::uint32_t>(count) || h.keyLength != key.size() ||
        h.levels == 0 || h.levels > 16)
        return std::nullopt;
    std::string stored(h.keyLength, '\0');
    if (!in.read(stored.data(), stored.size()) || stored != key) return std::nullopt;
    // A file cut short or grown past its contents was not written whole by this program.
    const std::size_t expected = sizeof kMagic + sizeof h + key.size() + 2 * static_cast<std::size_t>(count) * chainBytes(h.size, h.levels);
    // The factor 2 above counts both chains of a material. Testing the total here turns a file of
    // the wrong length away before any picture is allocated.
    if (in.size() != expected) return std::nullopt;
    PaintedMaterials m;
    m.albedo.resize(static_cast<std::size_t>(count));
    m.normalGloss.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (!readChain(in, h.size, h.levels, m.albedo[static_cast<std::size_t>(i)]) ||
            !readChain(in, h.size, h.levels, m.normalGloss[static_cast<std::size_t>(i)]))
            return std::nullopt;
    return m;
}

bool write(const std::filesystem::path& file, const std::string& key, const PaintedMaterials& materials) {
    // front() below needs a non-empty vector, and the loop indexes both vectors with one counter.
    if (materials.albedo.empty() || materials.albedo.size() != materials.normalGloss.size()) return false;
    const MipChain& first = materials.albedo.front();
    Header h;
    // Size and level count come from the first albedo chain alone, so all the chains must share
    // its shape, and it must have at least one level.
    h.size = static_cast<std::uint32_t>(first.levels.front().width);
    h.count = static_cast<std::uint32_t>(materials.albedo.size());
    h.levels = static_cast<std::uint32_t>(first.levels.size());
    h.keyLength = static_cast<std::uint32_t>(key.size());
    FileReplacement out(file);
    out.write(kMagic, sizeof kMagic);
    out.write(&h, sizeof h);
    out.write(key);
    for (std::size_t i = 0; i < materials.albedo.size(); ++i)
        for (const MipChain* chain : {&materials.albedo[i], &materials.normalGloss[i]})
            for (const Bitmap& level : chain->levels) out.write(level.pixels.data(), level.pixels.size());
    std::string error;
    // The single writes are not checked one by one; the result reported is that of commit().
    return out.commit(error);
}

// Reads the executable's path through Linux's /proc and joins it with the file's size and last
// write time. If one of the three look-ups fails, the key is empty.
std::string programKey() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto size = std::filesystem::file_size(exe, ec);
    if (ec) return {};
    const auto built = std::filesystem::last_write_time(exe, ec);
    if (ec) return {};
    return exe.string() + ":" + std::to_string(size) + ":" + std::to_string(built.time_since_epoch().count());
}

}  // namespace hb::materialCache
