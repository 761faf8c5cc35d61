#include "platform/lightbake/BakeCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/RegularFile.h"

namespace hb::bakeCache {

namespace {

constexpr char kMagic[8] = {'H', 'B', 'L', 'I', 'G', 'H', 'T', '1'};
// Bumped whenever the baker's sums change, so an old bake is not shown as a new one.
constexpr std::uint32_t kBakerVersion = 1;
constexpr std::size_t kKeptFiles = 24;
constexpr int kMaxSide = 8192;
constexpr int kMaxProbesPerAxis = 1024;
constexpr std::uint64_t kMaxProbes = 1u << 22;

struct Header {
    std::uint64_t key = 0;
    std::int32_t width = 0, height = 0;
    std::uint64_t charts = 0;
    std::int32_t probeCount[3] = {0, 0, 0};
    float probeOrigin[3] = {0, 0, 0};
    float probeSpacing[3] = {0, 0, 0};
    std::uint64_t checksum = 0;
};

/// FNV-1a, 64 bits.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
};

template <class T>
void addAll(Hash& h, const std::vector<T>& v) {
    h.add(v.size());
    h.add(v.data(), v.size() * sizeof(T));
}

std::uint64_t checksumOf(const BakedLight& b) {
    Hash h;
    addAll(h, b.texels);
    addAll(h, b.charts);
    addAll(h, b.probeUp);
    addAll(h, b.probeDown);
    return h.value;
}

template <class T>
bool readAll(RegularFile& in, std::vector<T>& v, std::size_t count) {
    v.resize(count);
    return in.read(v.data(), count * sizeof(T));
}

template <class T>
void writeAll(FileReplacement& out, const std::vector<T>& v) {
    out.write(v.data(), v.size() * sizeof(T));
}


}  // namespace

std::filesystem::path fileOf(const std::filesystem::path& folder, std::uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "light-%016llx.bin", static_cast<unsigned long long>(key));
    return folder / name;
}

std::uint64_t keyOf(const BakeScene& s, const BakeSettings& settings) {
    Hash h;
    h.add(kMagic, sizeof kMagic);
    h.add(kBakerVersion);
    // Not the thread count: the same bake comes out on any.
    for (const float f : {settings.texelSize, settings.probeSpacing, settings.probeHeightSpacing}) h.add(f);
    for (const int n : {settings.maxFaceTexels, settings.atlasWidth, settings.sunRays, settings.lampRays, settings.gatherRays, settings.probeRays}) h.add(n);
    h.add(s.meshes.size());
    for (const BakeMesh& m : s.meshes) {
        addAll(h, m.positions);
        addAll(h, m.indices);
    }
    h.add(s.instances.size());
    for (const BakeInstance& b : s.instances) {
        h.add(b.mesh);
        h.add(b.model);
        h.add(b.albedo);
        h.add(b.glow);
        h.add(b.charted);
        h.add(b.occludes);
    }
    addAll(h, s.lamps);
    h.add(s.sun);
    h.add(s.toSun);
    h.add(s.sunColor);
    h.add(s.skyLight);
    h.add(s.groundLight);
    return h.value;
}

std::optional<BakedLight> read(const std::filesystem::path& folder, std::uint64_t key, std::size_t charts) {
    // Through the one regular-file check: a pipe in the cache folder is never waited on.
    FileText::Status status;
    std::string reason;
    RegularFile in = RegularFile::openToRead(fileOf(folder, key), status, reason);
    if (!in) return std::nullopt;
    char magic[sizeof kMagic];
    Header h;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (!in.read(&h, sizeof h) || h.key != key || h.charts != charts) return std::nullopt;
    if (h.width < 1 || h.height < 1 || h.width > kMaxSide || h.height > kMaxSide) return std::nullopt;
    std::uint64_t probes = 1;
    for (const int c : h.probeCount) {
        if (c < 0 || c > kMaxProbesPerAxis) return std::nullopt;
        probes *= static_cast<std::uint64_t>(c);
    }
    if (probes > kMaxProbes) return std::nullopt;
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(h.probeOrigin[k]) || !(h.probeSpacing[k] > 0.0f) || !std::isfinite(h.probeSpacing[k])) return std::nullopt;
    BakedLight b;
    b.width = h.width;
    b.height = h.height;
    b.probeCount = {h.probeCount[0], h.probeCount[1], h.probeCount[2]};
    b.probeOrigin = {h.probeOrigin[0], h.probeOrigin[1], h.probeOrigin[2]};
    b.probeSpacing = {h.probeSpacing[0], h.probeSpacing[1], h.probeSpacing[2]};
    const std::size_t texels = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height) * 4;
    if (!readAll(in, b.texels, texels) || !readAll(in, b.charts, charts) || !readAll(in, b.probeUp, probes) ||
        !readAll(in, b.probeDown, probes))
        return std::nullopt;
    if (!in.atEnd() || checksumOf(b) != h.checksum) return std::nullopt;
    // Charts inside the atlas and light that is a number: anything else would draw garbage.
    for (const glm::vec4& c : b.charts)
        if (!(c.x >= 0.0f && c.y >= 0.0f && c.z >= 0.0f && c.w >= 0.0f && c.x + c.z <= 1.0f && c.y + c.w <= 1.0f)) return std::nullopt;
    for (const auto* probesOf : {&b.probeUp, &b.probeDown})
        for (const glm::vec3& p : *probesOf)
            if (!(p.x >= 0.0f && p.y >= 0.0f && p.z >= 0.0f && p.x < 1e4f && p.y < 1e4f && p.z < 1e4f)) return std::nullopt;
    return b;
}

bool write(const std::filesystem::path& folder, std::uint64_t key, const BakedLight& b) {
    Header h;
    h.key = key;
    h.width = b.width;
    h.height = b.height;
    h.charts = b.charts.size();
    for (int k = 0; k < 3; ++k) {
        h.probeCount[k] = b.probeCount[k];
        h.probeOrigin[k] = b.probeOrigin[k];
        h.probeSpacing[k] = b.probeSpacing[k];
    }
    h.checksum = checksumOf(b);
    // Written whole under a name of this process's own, then renamed: two games never write into one another's file.
    FileReplacement out(fileOf(folder, key));
    out.write(kMagic, sizeof kMagic);
    out.write(&h, sizeof h);
    writeAll(out, b.texels);
    writeAll(out, b.charts);
    writeAll(out, b.probeUp);
    writeAll(out, b.probeDown);
    std::string error;
    if (!out.commit(error)) return false;
    keepNewest(folder, "light-", kKeptFiles);
    return true;
}

}  // namespace hb::bakeCache
