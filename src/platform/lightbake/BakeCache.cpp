#include "platform/lightbake/BakeCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/packing.hpp>
#include <zlib.h>

#include "platform/core/Fnv1a.h"
#include "platform/core/RegularFile.h"

namespace hb::bakeCache {

namespace {

// 2: the body deflated, the lightmap's rows as differences, the probes as half floats.
constexpr char kMagic[8] = {'H', 'B', 'L', 'I', 'G', 'H', 'T', '2'};
// Bumped whenever the baker's sums change, so an old bake is not shown as a new one.
constexpr std::uint32_t kBakerVersion = 2;
// The eight levels and the menu's house, with room for a few left over from edits.
constexpr std::size_t kKeptFiles = 12;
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
    // Where the compiler put padding: written as zeros, so a bake is kept as the same bytes every time (padding
    // holds whatever was on the stack), and read past without a look.
    std::int32_t unused = 0;
    std::uint64_t bodyBytes = 0;  // deflated; the body carries its own checksum
    std::uint64_t checksum = 0;   // of the fields above
};
static_assert(sizeof(Header) == 80, "the header has no padding: every byte written is a field's");

template <class T>
void addAll(Fnv1a& h, const std::vector<T>& v) {
    h.add(v.size());
    h.add(v.data(), v.size() * sizeof(T));
}

/// Field by field: the struct's padding is not part of it.
std::uint64_t checksumOf(const Header& h) {
    Fnv1a hash;
    hash.addEach(h.key, h.width, h.height, h.charts, h.probeCount, h.probeOrigin, h.probeSpacing, h.bodyBytes);
    return hash.value;
}

Header headerOf(const BakedLight& b, std::uint64_t key, std::uint64_t bodyBytes) {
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
    h.bodyBytes = bodyBytes;
    h.checksum = checksumOf(h);
    return h;
}

/// The probes in a header's grid; nothing when it is no grid a bake makes.
std::optional<std::uint64_t> probesOf(const Header& h) {
    std::uint64_t probes = 1;
    for (int k = 0; k < 3; ++k) {
        const int c = h.probeCount[k];
        if (c < 0 || c > kMaxProbesPerAxis || !std::isfinite(h.probeOrigin[k]) || !(h.probeSpacing[k] > 0.0f) || !std::isfinite(h.probeSpacing[k]))
            return std::nullopt;
        probes *= static_cast<std::uint64_t>(c);
    }
    if (probes > kMaxProbes) return std::nullopt;
    return probes;
}

/// True when a header is whole and names the bake asked for (its key and `charts`), with an atlas and a probe grid a
/// bake can have, and `bodyBytes` (what the file holds after it) as its body.
bool fits(const Header& h, std::uint64_t key, std::size_t charts, std::uint64_t bodyBytes) {
    return h.checksum == checksumOf(h) && h.key == key && h.charts == charts && h.width >= 1 && h.height >= 1 && h.width <= kMaxSide &&
           h.height <= kMaxSide && h.bodyBytes == bodyBytes && probesOf(h);
}

std::vector<std::uint16_t> halves(const std::vector<glm::vec3>& probes) {
    std::vector<std::uint16_t> out;
    out.reserve(probes.size() * 3);
    for (const glm::vec3& p : probes)
        for (int k = 0; k < 3; ++k) out.push_back(glm::packHalf1x16(p[k]));
    return out;
}

void fromHalves(const std::vector<std::uint16_t>& in, std::vector<glm::vec3>& probes) {
    probes.resize(in.size() / 3);
    for (std::size_t i = 0; i < probes.size(); ++i)
        for (int k = 0; k < 3; ++k) probes[i][k] = glm::unpackHalf1x16(in[3 * i + static_cast<std::size_t>(k)]);
}

/// The lightmap's light changes slowly along a row: each byte less the same channel's byte to its left deflates to
/// a fraction of the texels.
constexpr std::size_t kTexelBytes = 4;

void differences(std::vector<std::uint8_t>& row) {
    for (std::size_t i = row.size(); i-- > kTexelBytes;) row[i] = static_cast<std::uint8_t>(row[i] - row[i - kTexelBytes]);
}

/// Undoes differences() a texel at a time: the four bytes are added in one word without carries between them.
void sums(std::uint8_t* row, std::size_t bytes) {
    static_assert(kTexelBytes == sizeof(std::uint32_t));
    std::uint32_t left = 0;
    for (std::size_t i = 0; i + kTexelBytes <= bytes; i += kTexelBytes) {
        std::uint32_t d;
        std::memcpy(&d, row + i, sizeof d);
        left = ((left & 0x7f7f7f7fu) + (d & 0x7f7f7f7fu)) ^ ((left ^ d) & 0x80808080u);
        std::memcpy(row + i, &left, sizeof left);
    }
}

/// A deflate stream into memory, fed part by part.
class Deflater {
public:
    Deflater() { ok_ = deflateInit(&z_, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater() { deflateEnd(&z_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void add(const void* data, std::size_t bytes) { run(data, bytes, Z_NO_FLUSH); }
    /// The whole stream, or nothing when deflate failed.
    std::optional<std::vector<unsigned char>> finish() {
        run(nullptr, 0, Z_FINISH);
        if (!ok_) return std::nullopt;
        out_.resize(z_.total_out);
        return std::move(out_);
    }

private:
    void run(const void* data, std::size_t bytes, int flush) {
        z_.next_in = static_cast<Bytef*>(const_cast<void*>(data));
        z_.avail_in = static_cast<uInt>(bytes);
        while (ok_) {
            if (out_.size() - z_.total_out < (1u << 16)) out_.resize(out_.size() + (1u << 20));
            z_.next_out = out_.data() + z_.total_out;
            z_.avail_out = static_cast<uInt>(out_.size() - z_.total_out);
            const int result = deflate(&z_, flush);
            if (result == Z_STREAM_END) return;
            if (result != Z_OK && result != Z_BUF_ERROR) ok_ = false;
            if (z_.avail_in == 0 && flush == Z_NO_FLUSH && z_.avail_out > 0) return;
        }
    }

    z_stream z_{};
    std::vector<unsigned char> out_;
    bool ok_ = false;
};

/// A whole deflate stream read back part by part into its places; false at the first part it cannot fill.
class Inflater {
public:
    explicit Inflater(std::vector<unsigned char>& body) {
        z_.next_in = body.data();
        z_.avail_in = static_cast<uInt>(body.size());
        ok_ = inflateInit(&z_) == Z_OK;
    }
    ~Inflater() { inflateEnd(&z_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    template <class T>
    bool into(std::vector<T>& v, std::size_t count) {
        v.resize(count);
        z_.next_out = reinterpret_cast<Bytef*>(v.data());
        z_.avail_out = static_cast<uInt>(count * sizeof(T));
        while (ok_ && z_.avail_out > 0) {
            const int result = inflate(&z_, Z_NO_FLUSH);
            if (result == Z_STREAM_END) ended_ = true;
            if ((result != Z_OK && result != Z_STREAM_END) || (ended_ && z_.avail_out > 0)) ok_ = false;
        }
        return ok_;
    }
    /// The stream ended where the last part did, its checksum right, and nothing of the body left over.
    bool whole() {
        if (ok_ && !ended_) {
            unsigned char spare = 0;
            z_.next_out = &spare;
            z_.avail_out = 1;
            ended_ = inflate(&z_, Z_FINISH) == Z_STREAM_END && z_.avail_out == 1;
        }
        return ok_ && ended_ && z_.avail_in == 0;
    }

private:
    z_stream z_{};
    bool ok_ = false, ended_ = false;
};

}  // namespace

std::filesystem::path fileOf(const std::filesystem::path& folder, std::uint64_t key) { return keyedFile(folder, "light", key); }

std::uint64_t keyOf(const BakeScene& s, const BakeSettings& settings) {
    Fnv1a h;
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
    for (const BakeInstance& b : s.instances) h.addEach(b.mesh, b.model, b.albedo, b.glow, b.charted, b.occludes);
    addAll(h, s.lamps);
    h.addEach(s.sun, s.toSun, s.sunColor, s.skyLight, s.groundLight);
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
    if (!in.read(&h, sizeof h) || !fits(h, key, charts, in.size() - sizeof magic - sizeof h)) return std::nullopt;
    const std::uint64_t probes = *probesOf(h);
    std::vector<unsigned char> body(h.bodyBytes);
    if (!in.read(body.data(), body.size()) || !in.atEnd()) return std::nullopt;
    BakedLight b;
    b.width = h.width;
    b.height = h.height;
    b.probeCount = {h.probeCount[0], h.probeCount[1], h.probeCount[2]};
    b.probeOrigin = {h.probeOrigin[0], h.probeOrigin[1], h.probeOrigin[2]};
    b.probeSpacing = {h.probeSpacing[0], h.probeSpacing[1], h.probeSpacing[2]};
    const std::size_t rowBytes = static_cast<std::size_t>(h.width) * kTexelBytes;
    std::vector<std::uint16_t> up, down;
    Inflater inflater(body);
    if (!inflater.into(b.texels, rowBytes * static_cast<std::size_t>(h.height)) || !inflater.into(b.charts, charts) ||
        !inflater.into(up, probes * 3) || !inflater.into(down, probes * 3) || !inflater.whole())
        return std::nullopt;
    body = {};
    for (int y = 0; y < h.height; ++y) sums(b.texels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    fromHalves(up, b.probeUp);
    fromHalves(down, b.probeDown);
    // Charts inside the atlas and light that is a number: anything else would draw garbage.
    for (const glm::vec4& c : b.charts)
        if (!(c.x >= 0.0f && c.y >= 0.0f && c.z >= 0.0f && c.w >= 0.0f && c.x + c.z <= 1.0f && c.y + c.w <= 1.0f)) return std::nullopt;
    for (const auto* probesOf : {&b.probeUp, &b.probeDown})
        for (const glm::vec3& p : *probesOf)
            if (!(p.x >= 0.0f && p.y >= 0.0f && p.z >= 0.0f && p.x < 1e4f && p.y < 1e4f && p.z < 1e4f)) return std::nullopt;
    return b;
}

bool write(const std::filesystem::path& folder, std::uint64_t key, const BakedLight& b) {
    Deflater body;
    const std::size_t rowBytes = static_cast<std::size_t>(b.width) * kTexelBytes;
    std::vector<std::uint8_t> row;
    for (std::size_t at = 0; at + rowBytes <= b.texels.size() && rowBytes > 0; at += rowBytes) {
        row.assign(b.texels.begin() + static_cast<std::ptrdiff_t>(at), b.texels.begin() + static_cast<std::ptrdiff_t>(at + rowBytes));
        differences(row);
        body.add(row.data(), row.size());
    }
    body.add(b.charts.data(), b.charts.size() * sizeof(glm::vec4));
    const std::vector<std::uint16_t> up = halves(b.probeUp), down = halves(b.probeDown);
    body.add(up.data(), up.size() * sizeof(std::uint16_t));
    body.add(down.data(), down.size() * sizeof(std::uint16_t));
    const auto packed = body.finish();
    if (!packed) return false;
    const Header h = headerOf(b, key, packed->size());
    // Written whole under a name of this process's own, then renamed: two games never write into one another's file.
    FileReplacement out(fileOf(folder, key));
    out.write(kMagic, sizeof kMagic);
    out.write(&h, sizeof h);
    out.write(packed->data(), packed->size());
    std::string error;
    if (!out.commit(error)) return false;
    keepNewest(folder, "light-", kKeptFiles);
    return true;
}

}  // namespace hb::bakeCache
