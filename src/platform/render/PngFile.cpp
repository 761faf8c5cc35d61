/*
 * Encodes pictures as RGBA PNG files with zlib and decodes them with stb_image. The main
 * writePng() asks its callback for 32 rows at a time, runs each through RowFilter, deflates the
 * result into IDAT chunks and puts the file in place with commit() at the end. The Bitmap overload
 * only supplies such a callback. STB_IMAGE_IMPLEMENTATION places stb_image's function bodies here,
 * so no other source linked into the program may define it too.
 */
#include "platform/render/PngFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/RegularFile.h"

namespace hb {
namespace {

// Most significant byte first, as PNG wants: 1280 (0x500) becomes 00 00 05 00.
void putBigEndian(std::uint32_t value, unsigned char* at) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

/// One chunk: its length, type, data and the CRC of type and data.
void writeChunk(FileReplacement& out, const char (&type)[5], const unsigned char* data, std::size_t size) {
    unsigned char head[8];
    putBigEndian(static_cast<std::uint32_t>(size), head);
    // The fifth character is the literal's closing zero, which does not belong in the file.
    std::copy_n(type, 4, head + 4);
    uLong crc = crc32(0L, head + 4, 4);
    // Skipped for an empty chunk such as IEND: given a null pointer, crc32 returns its starting
    // value and the type's CRC would be lost.
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    unsigned char tail[4];
    putBigEndian(static_cast<std::uint32_t>(crc), tail);
    out.write(head, sizeof head);
    if (size > 0) out.write(data, size);
    out.write(tail, sizeof tail);
}

// Picks the neighbour nearest to left + up - upLeft. With 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and up (20) wins. Ties go to left, then up; decoders use the same
// order, so it must not change.
int paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
}

/// The row filtered each of PNG's five ways (type byte first); the one kept is the one whose bytes, read as
/// signed, add up smallest, the usual guess at what deflate packs best.
class RowFilter {
public:
    // One extra byte per row holds the filter type. The buffers are reused, so the reference
    // filter() returns holds good only until its next call.
    explicit RowFilter(std::size_t bytes) {
        for (auto& row : rows_) row.resize(bytes + 1);
    }
    const std::vector<unsigned char>& filter(const unsigned char* row, const unsigned char* above) {
        constexpr std::size_t kPixel = 4;
        const std::size_t bytes = rows_[0].size() - 1;
        for (std::size_t i = 0; i < bytes; ++i) {
            // Neighbours are unfiltered bytes of the same channel, 4 bytes back or one row up;
            // those outside the picture count as 0.
            const int x = row[i], a = i >= kPixel ? row[i - kPixel] : 0, b = above ? above[i] : 0,
                      c = above && i >= kPixel ? above[i - kPixel] : 0;
            // The position in this list is the filter number stored in the file: none, sub, up,
            // average, Paeth.
            const int predicted[5] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
            // The difference wraps modulo 256: 3 - 5 is stored as 254, which the cost below reads
            // as -2 and counts as 2.
            for (std::size_t f = 0; f < rows_.size(); ++f) rows_[f][i + 1] = static_cast<unsigned char>(x - predicted[f]);
        }
        std::size_t best = 0;
        long bestCost = -1;
        for (std::size_t f = 0; f < rows_.size(); ++f) {
            rows_[f][0] = static_cast<unsigned char>(f);
            long cost = 0;
            for (std::size_t i = 1; i <= bytes; ++i) cost += std::abs(static_cast<signed char>(rows_[f][i]));
            // The strict comparison keeps the lower filter number on a tie.
            if (bestCost < 0 || cost < bestCost) bestCost = cost, best = f;
        }
        return rows_[best];
    }

private:
    std::array<std::vector<unsigned char>, 5> rows_;
};

}  // namespace

bool writePng(const std::string& path, int width, int height, const PngRows& rows, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "there is no picture";
        return false;
    }
    // A band of rows at a time through deflate into the file: a screenshot of 1280x720 costs some 500 KB, not
    // three copies of the picture. A failed write anywhere leaves no file (FileReplacement).
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) {
        error = "the picture could not be encoded";
        return false;
    }
    FileReplacement out(path);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.write(kSignature, sizeof kSignature);
    // The last three bytes stay 0: standard compression, standard filtering, no interlacing.
    unsigned char header[13] = {};
    putBigEndian(static_cast<std::uint32_t>(width), header);
    putBigEndian(static_cast<std::uint32_t>(height), header + 4);
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    writeChunk(out, "IHDR", header, sizeof header);

    // Deflate's output goes out in IDAT chunks of 64 KB, the last one shorter.
    std::vector<unsigned char> packed(64 * 1024);
    zs.next_out = packed.data();
    zs.avail_out = static_cast<uInt>(packed.size());
    // Feeds one piece of input to deflate and returns once it is taken in, or, with Z_FINISH, once
    // the stream has ended. Room left in the output means that no input is waiting. Z_BUF_ERROR is
    // no failure here: it comes up when the previous round exactly filled the buffer and nothing
    // remains to be done.
    const auto pack = [&](const unsigned char* data, std::size_t size, int flush) {
        zs.next_in = data;
        zs.avail_in = static_cast<uInt>(size);
        for (;;) {
            const int status = deflate(&zs, flush);
            if (status == Z_STREAM_ERROR) return false;
            const bool full = zs.avail_out == 0, done = flush == Z_FINISH ? status == Z_STREAM_END : !full;
            const std::size_t made = packed.size() - zs.avail_out;
            // A partly filled buffer is kept for the next call, so only the final flush writes a
            // short chunk.
            if (made > 0 && (full || flush == Z_FINISH)) {
                writeChunk(out, "IDAT", packed.data(), made);
                zs.next_out = packed.data();
                zs.avail_out = static_cast<uInt>(packed.size());
            }
            if (done) return true;
        }
    };
    constexpr int kBand = 32;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> band(stride * kBand), above(stride);
    RowFilter filter(stride);
    bool packedAll = true;
    for (int top = 0; top < height && packedAll; top += kBand) {
        const int count = std::min(kBand, height - top);
        rows(top, count, band.data());
        for (int r = 0; r < count && packedAll; ++r) {
            const unsigned char* row = band.data() + static_cast<std::size_t>(r) * stride;
            // A band's first row needs the last row of the band before, which rows() has already
            // overwritten, hence the copy in above. The picture's first row has none.
            const unsigned char* up = r > 0 ? row - stride : top > 0 ? above.data() : nullptr;
            const std::vector<unsigned char>& filtered = filter.filter(row, up);
            packedAll = pack(filtered.data(), filtered.size(), Z_NO_FLUSH);
        }
        std::copy_n(band.data() + static_cast<std::size_t>(count - 1) * stride, stride, above.begin());
    }
    packedAll = packedAll && pack(nullptr, 0, Z_FINISH);
    // Runs after success and failure alike, since zlib's state must be released before either
    // return.
    deflateEnd(&zs);
    if (!packedAll) {
        error = "the picture could not be encoded";
        return false;
    }
    writeChunk(out, "IEND", nullptr, 0);
    return out.commit(error);
}

bool writePng(const std::string& path, const Bitmap& image, std::string& error) {
    // A negative width is held at 0 so the cast cannot turn it into a huge stride; the call below
    // then refuses the picture.
    const std::size_t stride = static_cast<std::size_t>(std::max(image.width, 0)) * 4;
    return writePng(
        path, image.width, image.height,
        [&](int top, int rows, std::uint8_t* into) {
            std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top) * stride),
                        static_cast<std::size_t>(rows) * stride, into);
        },
        error);
}

std::optional<Bitmap> readPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever channels the file has, so the copy below relies on Bitmap
    // holding 4 bytes a pixel. The buffer belongs to stb_image and is freed after copying.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Bitmap image(w, h);
    std::copy_n(data, image.pixels.size(), image.pixels.begin());
    stbi_image_free(data);
    return image;
}

}  // namespace hb
