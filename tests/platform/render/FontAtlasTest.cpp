/*
 * Checks that fonts load, that text is laid out where it should be and that damaged files are
 * refused with a reason instead of crashing. The layout tests share one atlas baked from the
 * game's font, while the damage tests read that font's bytes, alter them and write the result to a
 * temporary folder. Layout returns one quad per drawn glyph, with its rect as x, y, width and
 * height and y growing downwards, so the tests judge text by the edges of those rects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/render/FontAtlas.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// HB_SOURCE_ASSETS has to be defined by the build as a path string.
const fs::path kGameFont = fs::path(HB_SOURCE_ASSETS) / "fonts" / "DejaVuSans.ttf";

// Loaded on first use and then kept, so the font is baked once for all tests that call this. It is
// handed out as const; a test that changes an atlas must load its own.
const FontAtlas& font() {
    static const std::optional<FontAtlas> f = [] {
        std::string problem;
        return FontAtlas::load(kGameFont, problem);
    }();
    return *f;
}

// The empty braces are a default stream iterator, which marks the end of the stream. A file that
// cannot be opened gives an empty string.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DamagedFont : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("hb-font-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        good = bytesOf(kGameFont);
        // Shows that the font was really read and is long enough for a cut at 200,000 bytes to
        // remove something.
        ASSERT_GT(good.size(), 300000u);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of its statement, so the bytes are on file before the
    // path is returned. Using a name again replaces the earlier file.
    fs::path put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    std::string flipped(unsigned seed, int flips) const {
        std::string bytes = good;
        std::mt19937 random(seed);
        // The XOR value lies between 1 and 255, never 0, so each flip changes its byte. A byte may
        // be drawn more than once, so `flips` is the most that can differ. The seed fixes the
        // sequence, which makes a failure repeatable.
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
        return bytes;
    }
    fs::path dir;
    std::string good;
};

// Returns the edges left, top, right and bottom, not a width and height: a single rect of (10, 20,
// 5, 8) gives (10, 20, 15, 28). An empty list leaves the inverted starting values.
glm::vec4 bounds(const std::vector<FontAtlas::Quad>& quads) {
    glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (const auto& q : quads) b = {std::min(b.x, q.rect.x), std::min(b.y, q.rect.y), std::max(b.z, q.rect.x + q.rect.z), std::max(b.w, q.rect.y + q.rect.w)};
    return b;
}

TEST(FontAtlas, loads_the_games_own_and_the_system_font_and_rejects_a_missing_file) {
    for (const fs::path& path : FontAtlas::candidates(kGameFont.parent_path())) {
        std::string problem;
        // Other fonts may be absent on a given machine and are skipped, but the game's own is
        // never skipped, so its absence fails the test.
        if (path != kGameFont && !fs::exists(path)) continue;
        EXPECT_TRUE(FontAtlas::load(path, problem).has_value()) << path << ": " << problem;
    }
    std::string problem;
    EXPECT_FALSE(FontAtlas::load("/nonexistent/font.ttf", problem).has_value());
    EXPECT_EQ(problem, "it is missing");
    EXPECT_GT(font().width(), 0);
}

TEST(FontAtlas, kerning_pulls_a_pair_that_kerns_together) {
    // A and V are drawn closer together than their separate widths, by more than 1 pixel here. H
    // next to H has no kerning, so its pair is exactly twice as wide.
    EXPECT_LT(font().lineWidth("AV", 48), font().lineWidth("A", 48) + font().lineWidth("V", 48) - 1.0f);
    EXPECT_NEAR(font().lineWidth("HH", 48), 2.0f * font().lineWidth("H", 48), 0.01f);
}

// Each of these crashed the game within a frame before the tables were checked.
TEST_F(DamagedFont, a_cut_random_or_odd_file_is_refused_with_a_reason) {
    std::string random(good.size(), '\0');
    std::mt19937 bytes(7);
    for (char& c : random) c = static_cast<char>(bytes());
    // Keeps the 12-byte header that opens a TrueType file and fills the table directory after it
    // with 0xff, so the offsets and lengths there point far outside the file.
    std::string header = good.substr(0, 12) + std::string(100, '\xff');
    // Each file is made only when the loop reaches its case. The pipe has no writer, so a plain
    // blocking open for reading would hang the test; the loader has to turn it away without
    // waiting.
    const struct {
        const char* name;
        std::function<fs::path()> make;
    } cases[] = {
        {"cut to 1000 bytes", [&] { return put("cut1000.ttf", good.substr(0, 1000)); }},
        {"cut to 200 KB", [&] { return put("cut200k.ttf", good.substr(0, 200000)); }},
        {"cut inside its outlines", [&] { return put("cut600k.ttf", good.substr(0, 600000)); }},
        {"random bytes", [&] { return put("random.ttf", random); }},
        {"a directory of nonsense", [&] { return put("header.ttf", header); }},
        {"empty", [&] { return put("empty.ttf", ""); }},
        {"a folder", [&] { fs::create_directory(dir / "folder.ttf"); return dir / "folder.ttf"; }},
        {"a pipe", [&] { mkfifo((dir / "pipe.ttf").c_str(), 0600); return dir / "pipe.ttf"; }},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(FontAtlas::load(c.make(), problem).has_value()) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;
    }
}

TEST_F(DamagedFont, flipped_bytes_never_crash_the_baking) {
    for (unsigned seed = 1; seed <= 6; ++seed)
        for (const int flips : {1, 20, 2000}) {
            std::string problem;
            // Either outcome is allowed, as a flip may land where it does no harm. What counts is
            // that a refusal gives a reason and an accepted font can be used.
            const auto atlas = FontAtlas::load(put("flipped.ttf", flipped(seed, flips)), problem);
            // A flip the checks let through bakes a font that still lays out text.
            if (atlas) EXPECT_FALSE(atlas->layout("Level 1", {0, 0, 200, 40}, 24, 0).empty()) << seed << "/" << flips;
            else EXPECT_FALSE(problem.empty());
        }
}

TEST_F(DamagedFont, a_refused_font_gives_way_to_the_next_and_is_named) {
    // Has the same file name as the good font but lies in another folder, so only the full path in
    // the message tells which one was refused.
    const fs::path broken = put("DejaVuSans.ttf", good.substr(0, 200000));
    std::vector<std::string> refused;
    const auto atlas = FontAtlas::loadFirst({broken, kGameFont}, refused);
    ASSERT_TRUE(atlas.has_value());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find(broken.string()), std::string::npos) << refused[0];
    refused.clear();
    // With no usable font in the list there is no atlas, and both the cut file and the missing one
    // are reported.
    EXPECT_FALSE(FontAtlas::loadFirst({broken, dir / "none.ttf"}, refused).has_value());
    EXPECT_EQ(refused.size(), 2u);
}

TEST(FontAtlas, aligns_left_centre_and_right_inside_the_rect) {
    // The rect spans x from 100 to 500 and y from 50 to 110, which gives the expected middle of
    // 300 across and 80 down. The tolerances leave room for the blank margin around a glyph's ink.
    const glm::vec4 rect(100, 50, 400, 60);
    const glm::vec4 left = bounds(font().layout("Score 1200", rect, 32, 0));
    const glm::vec4 centre = bounds(font().layout("Score 1200", rect, 32, 1));
    const glm::vec4 right = bounds(font().layout("Score 1200", rect, 32, 2));
    EXPECT_NEAR(left.x, 100.0f, 4.0f);
    EXPECT_NEAR(right.z, 500.0f, 4.0f);
    EXPECT_NEAR((centre.x + centre.z) * 0.5f, 300.0f, 3.0f);
    // Vertically centred: the ink sits round the rect's middle.
    EXPECT_NEAR((left.y + left.w) * 0.5f, 80.0f, 8.0f);
}

TEST(FontAtlas, size_scales_and_long_text_wraps_at_spaces) {
    const float small = font().lineWidth("Level complete", 24), big = font().lineWidth("Level complete", 48);
    EXPECT_NEAR(big, small * 2.0f, 1.0f);
    const auto one = font().layout("the police man is coming for you", {0, 0, 2000, 40}, 24, 0);
    const auto wrapped = font().layout("the police man is coming for you", {0, 0, 150, 200}, 24, 0);
    EXPECT_EQ(one.size(), wrapped.size()) << "same glyphs, spaces draw nothing";
    std::vector<float> rows;
    for (const auto& q : wrapped) rows.push_back(q.rect.y + q.rect.w);
    // Bottom edges within one row differ only by descenders, so a spread of over 40 pixels at size
    // 24 means the text really went onto further rows.
    EXPECT_GT(*std::max_element(rows.begin(), rows.end()) - *std::min_element(rows.begin(), rows.end()), 40.0f);
    for (const auto& q : wrapped) EXPECT_LE(q.rect.x + q.rect.z, 150.0f + 4.0f);
    // A newline starts a new row even though both letters would fit side by side.
    EXPECT_GT(bounds(font().layout("a\nb", {0, 0, 100, 100}, 24, 0)).w - bounds(font().layout("a", {0, 0, 100, 100}, 24, 0)).w, 10.0f);
}

TEST(FontAtlas, pixels_let_go_after_upload_free_their_memory_and_layout_stays_the_same) {
    std::string problem;
    auto atlas = FontAtlas::load(kGameFont, problem);
    ASSERT_TRUE(atlas.has_value()) << problem;
    const auto before = atlas->layout("Level complete", {0, 0, 300, 40}, 24, 1);
    atlas->dropPixels();
    // Capacity is checked rather than size, because clearing a vector empties it but keeps its
    // memory.
    EXPECT_EQ(atlas->pixels().capacity(), 0u) << "emptied but still held";
    const auto after = atlas->layout("Level complete", {0, 0, 300, 40}, 24, 1);
    ASSERT_EQ(after.size(), before.size());
    // Compared exactly: positions must come from the glyph measurements that remain, not from the
    // pixels.
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].rect, before[i].rect) << i;
}

TEST(FontAtlas, odd_text_never_breaks_layout) {
    EXPECT_TRUE(font().layout("", {0, 0, 100, 30}, 24, 1).empty());
    EXPECT_TRUE(font().layout("abc", {0, 0, 100, 30}, 0, 1).empty());
    // Neither byte can occur in valid UTF-8, and each one yields its own replacement glyph.
    EXPECT_EQ(font().layout("\xff\xfe", {0, 0, 100, 30}, 24, 1).size(), 2u) << "bad bytes show as '?'";
    // The two currency signs take three bytes each but give one quad apiece; with the three digits
    // that makes five, as the spaces draw nothing.
    EXPECT_EQ(font().layout("₹ 500 €", {0, 0, 300, 30}, 24, 1).size(), 5u);
}

}  // namespace
}  // namespace hb
