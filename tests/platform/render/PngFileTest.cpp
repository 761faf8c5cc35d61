/*
 * Writes generated pictures to PNG files in a temporary directory and reads them back, expecting
 * the same size and the same bytes. Each file is also walked chunk by chunk with zlib's CRC,
 * independently of the reader, so an error that writer and reader share can still show. An empty
 * picture must be refused with a message and leave no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <random>
#include <string>

#include <stdlib.h>
#include <zlib.h>

#include "platform/render/PngFile.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, and the directory's
        // real name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "hb-png-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code doesn't throw, so a failed clean-up can't fail a test.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

struct Picture {
    const char* name;
    int width, height;
    // Gives one byte per pixel and channel; the casts in the table wrap at 256, so a ramp starts
    // again from 0.
    std::function<std::uint8_t(int x, int y, int channel)> value;
};

// Each of the row filters wins somewhere: flat runs, ramps across and down, noise that only the pixel up and to
// the left predicts, noise that none predicts.
const Picture kPictures[] = {
    {"one pixel", 1, 1, [](int, int, int c) { return static_cast<std::uint8_t>(40 * c + 7); }},
    {"flat", 64, 48, [](int, int, int c) { return static_cast<std::uint8_t>(c == 3 ? 255 : 90); }},
    {"ramp across", 300, 20, [](int x, int, int c) { return static_cast<std::uint8_t>(x * (c + 1)); }},
    {"ramp down", 17, 260, [](int, int y, int c) { return static_cast<std::uint8_t>(y + 60 * c); }},
    {"diagonal", 129, 131, [](int x, int y, int c) { return static_cast<std::uint8_t>((x + 2 * y) * (c + 1) / 3); }},
    {"noise sliding a pixel a row", 90, 40, [](int x, int y, int c) {
         // The seed depends on x - y, so each pixel repeats the one up and to the left. The 100
         // keeps the seed positive: at x 0, y 39, channel 0 it is 61 * 4 + 1 = 245.
         std::minstd_rand r(static_cast<unsigned>((x - y + 100) * 4 + c + 1));
         return static_cast<std::uint8_t>(r() >> 7);
     }},
    {"noise", 257, 255, [](int x, int y, int c) {
         // Every pixel and channel has a seed of its own. The last 1 keeps it off 0, which this
         // generator treats like 1.
         std::minstd_rand r(static_cast<unsigned>(((y * 257 + x) * 4 + c) + 1));
         return static_cast<std::uint8_t>(r() >> 7);
     }},
};

/// True when every chunk's CRC is right and the last chunk is IEND: readers stricter than ours refuse a file that
/// is not.
bool chunksHoldTogether(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // PNG numbers are stored high byte first. The cast to unsigned char stops bytes above 127 from
    // being sign-extended into the higher bits.
    const auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    // Starts after the 8-byte PNG signature, which is not checked here.
    std::size_t at = 8;
    std::string type;
    // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each. A header chunk with
    // 13 bytes of data moves at from 8 to 33.
    while (at + 12 <= bytes.size()) {
        const std::size_t size = word(at);
        if (at + 12 + size > bytes.size()) return false;
        type = bytes.substr(at + 4, 4);
        const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        // The CRC covers the type and the data but not the length, hence size + 4 bytes starting
        // at the type.
        if (crc32(0L, typeAndData, static_cast<uInt>(size + 4)) != word(at + 8 + size)) return false;
        at += 12 + size;
    }
    // Bytes left over after the last whole chunk fail here, and so does a file too short to hold
    // any chunk, since type is then still empty.
    return at == bytes.size() && type == "IEND";
}

TEST_F(PngFile, every_picture_reads_back_as_written) {
    for (const Picture& p : kPictures) {
        Bitmap image(p.width, p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                for (int c = 0; c < 4; ++c) image.pixels[static_cast<std::size_t>((y * p.width + x) * 4 + c)] = p.value(x, y, c);
        const std::string file = (dir / "picture.png").string();
        std::string error;
        ASSERT_TRUE(writePng(file, image, error)) << p.name << ": " << error;
        EXPECT_TRUE(chunksHoldTogether(file)) << p.name;
        const auto back = readPng(file);
        ASSERT_TRUE(back.has_value()) << p.name;
        EXPECT_EQ(back->width, p.width) << p.name;
        EXPECT_EQ(back->height, p.height) << p.name;
        EXPECT_EQ(back->pixels, image.pixels) << p.name;
    }
}

TEST_F(PngFile, an_empty_picture_is_refused_and_leaves_no_file) {
    const fs::path file = dir / "empty.png";
    std::string error;
    EXPECT_FALSE(writePng(file.string(), Bitmap(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace hb
