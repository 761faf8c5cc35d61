/*
 * Keeps painted mip chains in one flat binary file and hands them back only when the whole file
 * fits the request. The layout is magic, header, key bytes, then for each material its albedo
 * chain followed by its normalGloss chain, as raw pixels. Nothing marks where a chain begins, so
 * write and read must agree on that order and on the level sizes. Numbers are stored in the
 * machine's own byte order.
 */
#include "platform/render/MaterialCache.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace hb::materialCache {
namespace {

constexpr char kMagic[8] = {'H', 'B', 'M', 'A', 'T', 'S', '1', '\n'};

// Written and read as raw memory: four 32-bit values, 16 bytes without padding. A change here
// makes old files unreadable, so it needs a new magic too.
struct Header {
    std::uint32_t size = 0, count = 0, levels = 0, keyLength = 0;
};

/// Bytes of one chain of `levels` levels from `size` x `size` down, each half the one before.
std::size_t chainBytes(std::uint32_t size, std::uint32_t levels) {
    // Four bytes per pixel: size 4 with 3 levels gives 64 + 16 + 4 = 84. Past 1 x 1 the side stays
    // 1.
    std::size_t bytes = 0;
    for (std::uint32_t l = 0, s = size; l < levels; ++l, s = s > 1 ? s / 2 : 1) bytes += static_cast<std::size_t>(s) * s * 4;
    return bytes;
}

// The stream must already stand at the chain's first byte. A short read leaves the earlier levels
// in `chain`; read then drops the whole result.
bool readChain(std::istream& in, std::uint32_t size, std::uint32_t levels, MipChain& chain) {
    for (std::uint32_t l = 0, s = size; l < levels; ++l, s = s > 1 ? s / 2 : 1) {
        Bitmap level(static_cast<int>(s), static_cast<int>(s));
        if (!in.read(reinterpret_cast<char*>(level.pixels.data()), static_cast<std::streamsize>(level.pixels.size()))) return false;
        chain.levels.push_back(std::move(level));
    }
    return true;
}

}  // namespace

std::optional<PaintedMaterials> read(const std::filesystem::path& file, const std::string& key, int size, int count) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    char magic[sizeof kMagic];
    Header h;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return std::nullopt;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    // Checked before `stored` is allocated, so a damaged key length cannot ask for a huge string;
    // the level limit bounds chainBytes' loop.
    if (h.size != static_cast<std::uint32_t>(size) || h.count != static_cast<std::uint32_t>(count) || h.keyLength != key.size() ||
        h.levels == 0 || h.levels > 16)
        return std::nullopt;
    std::string stored(h.keyLength, '\0');
    if (!in.read(stored.data(), static_cast<std::streamsize>(stored.size())) || stored != key) return std::nullopt;
    // A file cut short or grown past its contents was not written whole by this program.
    std::error_code ec;
    // The 2 covers albedo and normalGloss. One material of size 4, 3 levels and a 10-byte key: 8 +
    // 16 + 10 + 2 * 84 = 202 bytes.
    const std::size_t expected = sizeof kMagic + sizeof h + key.size() + 2 * static_cast<std::size_t>(count) * chainBytes(h.size, h.levels);
    if (std::filesystem::file_size(file, ec) != expected || ec) return std::nullopt;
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
    if (materials.albedo.empty() || materials.albedo.size() != materials.normalGloss.size()) return false;
    // The header takes size and level count from this chain alone, so it needs at least one level
    // and the other chains must have the same shape.
    const MipChain& first = materials.albedo.front();
    Header h;
    h.size = static_cast<std::uint32_t>(first.levels.front().width);
    h.count = static_cast<std::uint32_t>(materials.albedo.size());
    h.levels = static_cast<std::uint32_t>(first.levels.size());
    h.keyLength = static_cast<std::uint32_t>(key.size());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A name of this process's own: two games starting at once never write into one another's file.
    auto temp = file;
    // The name is only extended, so the temporary file sits in the target's folder and the rename
    // stays within one file system.
    temp += ".new-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(key.data(), static_cast<std::streamsize>(key.size()));
        for (std::size_t i = 0; i < materials.albedo.size(); ++i)
            for (const MipChain* chain : {&materials.albedo[i], &materials.normalGloss[i]})
                for (const Bitmap& level : chain->levels)
                    out.write(reinterpret_cast<const char*>(level.pixels.data()), static_cast<std::streamsize>(level.pixels.size()));
        // Flushing first brings buffered write errors into the stream state. A failed open is
        // caught here too, and the closing brace closes the file before the rename.
        out.flush();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

// Gives an empty string if the link, the size or the time cannot be read.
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
