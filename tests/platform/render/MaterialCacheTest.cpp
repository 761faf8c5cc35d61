/*
 * Round-trips painted material images through a cache file on disk and checks when that file must
 * be refused. The fixture paints a small known set and picks a path whose parent folders do not
 * exist yet, so a successful write also proves that they get made. A read gives back images if the
 * key, size and count match those of the write, and an empty optional otherwise. The key test
 * stands apart and touches no files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/MaterialCache.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

class MaterialCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name go into the folder name, so tests running at the same
        // time in separate processes do not share files.
        dir = fs::temp_directory_path() / ("hb-matcache-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run with the same process id could have left.
        fs::remove_all(dir);
        file = dir / "housebreak" / "materials.bin";
        for (int m = 0; m < kCount; ++m) {
            Bitmap a(kSize, kSize), n(kSize, kSize);
            for (std::size_t i = 0; i < a.pixels.size(); ++i) {
                // The cast wraps at 256 and m shifts the pattern, so materials and the two images
                // differ: for i = 40, m = 1 albedo gets 281 - 256 = 25 and normalGloss 523 - 512 =
                // 11.
                a.pixels[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(m));
                n.pixels[i] = static_cast<std::uint8_t>(i * 13 + 3 * static_cast<std::size_t>(m));
            }
            painted.albedo.push_back(MipChain::of(std::move(a)));
            painted.normalGloss.push_back(MipChain::of(std::move(n)));
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    static constexpr int kSize = 16, kCount = 3;
    fs::path dir, file;
    PaintedMaterials painted;
};

TEST_F(MaterialCacheTest, what_is_written_reads_back_pixel_for_pixel_and_the_folder_is_made) {
    ASSERT_TRUE(materialCache::write(file, "game:1", painted));
    const auto read = materialCache::read(file, "game:1", kSize, kCount);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->albedo.size(), static_cast<std::size_t>(kCount));
    for (int m = 0; m < kCount; ++m) {
        const auto i = static_cast<std::size_t>(m);
        ASSERT_EQ(read->albedo[i].levels.size(), painted.albedo[i].levels.size());
        for (std::size_t l = 0; l < painted.albedo[i].levels.size(); ++l) {
            EXPECT_EQ(read->albedo[i].levels[l].width, painted.albedo[i].levels[l].width);
            EXPECT_EQ(read->albedo[i].levels[l].pixels, painted.albedo[i].levels[l].pixels) << m << " level " << l;
            EXPECT_EQ(read->normalGloss[i].levels[l].pixels, painted.normalGloss[i].levels[l].pixels) << m << " level " << l;
        }
    }
    for (const auto& e : fs::directory_iterator(file.parent_path())) EXPECT_EQ(e.path(), file) << "no temporary file is left";
}

TEST_F(MaterialCacheTest, a_file_of_another_program_size_or_count_or_a_damaged_one_is_not_used) {
    ASSERT_TRUE(materialCache::write(file, "game:1", painted));
    EXPECT_FALSE(materialCache::read(file, "game:2", kSize, kCount)) << "another build";
    EXPECT_FALSE(materialCache::read(file, "game:1", kSize * 2, kCount)) << "another size";
    EXPECT_FALSE(materialCache::read(file, "game:1", kSize, kCount + 1)) << "more materials";
    EXPECT_FALSE(materialCache::read(dir / "missing.bin", "game:1", kSize, kCount));

    const auto full = fs::file_size(file);
    fs::resize_file(file, full - 1);
    EXPECT_FALSE(materialCache::read(file, "game:1", kSize, kCount)) << "cut short";
    // Writing again replaces the shortened file, so the appended byte below is the one thing wrong
    // with it.
    ASSERT_TRUE(materialCache::write(file, "game:1", painted));
    std::ofstream(file, std::ios::binary | std::ios::app) << "x";
    EXPECT_FALSE(materialCache::read(file, "game:1", kSize, kCount)) << "grown";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a cache at all";
    EXPECT_FALSE(materialCache::read(file, "game:1", kSize, kCount)) << "garbage";
}

TEST_F(MaterialCacheTest, a_write_that_cannot_be_made_says_so) {
    fs::create_directories(dir);
    // A plain file now holds the name that the cache path needs for its parent folder.
    std::ofstream(dir / "housebreak") << "a file where the folder should be";
    EXPECT_FALSE(materialCache::write(file, "game:1", painted));
    // The folder exists here, so the refusal comes from the empty set and not from the path.
    EXPECT_FALSE(materialCache::write(dir / "other.bin", "game:1", PaintedMaterials{})) << "nothing to keep";
}

TEST(MaterialCacheKey, names_this_program_and_stays_the_same_within_a_run) {
    const std::string key = materialCache::programKey();
    EXPECT_NE(key.find("housebreak"), std::string::npos) << key;
    EXPECT_EQ(key, materialCache::programKey());
}

}  // namespace
}  // namespace hb
