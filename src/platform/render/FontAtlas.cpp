/*
 * Bakes a font file into one texture of distance fields and places text with it. load reads the
 * bytes, has FontTables check them and only then hands them to stb_truetype; it computes the
 * fields on several threads, packs them and records each glyph's region and metrics. layout
 * decodes text, breaks it through wrap and turns the lines into quads; all measuring goes through
 * advanceOf, so measured and drawn widths agree. Metrics are kept at basePx_ and scaled by px /
 * basePx_ on use. The font's bytes stay with the atlas after baking, because kerning is read from
 * them.
 */
#include "platform/render/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <future>

#include "platform/core/RegularFile.h"
#include "platform/render/FontTables.h"

namespace hb {
namespace {

constexpr int kPadding = 6;
// DejaVu Sans is under 1 MB; the biggest fonts of whole scripts are a few dozen.
constexpr std::size_t kMaxFontBytes = std::size_t(32) << 20;
// The edge is stored as 128, so the field reaches 0 at 6 pixels outside it (6 * 21.33 = 128), just
// where the padding ends.
constexpr float kDistScale = 128.0f / kPadding;  // field units per pixel of distance

// A bad lead byte, or a sequence cut off by the end of the text, becomes one '?' and decoding
// resumes at the next byte, so the loop advances on any input.
std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for E2 82 AC, extra is 2, 0xE2 & 0x0F gives
        // 2, and two shifts by 6 build 0x20AC, the euro sign.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The set must keep '?' (63, in the first range): glyph() falls back on it for every character not
// listed here.
std::vector<char32_t> bakedCodepoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (char32_t c : {U'€', U'₹', U'…', U'‘', U'’', U'“', U'”', U'•', U'–', U'—', U'×'}) cps.push_back(c);
    return cps;
}

struct Bitmap {
    char32_t codepoint;
    int index = 0;  // the font's glyph
    int w = 0, h = 0, xoff = 0, yoff = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace

// stbtt_fontinfo keeps a pointer into `data`, so the bytes must neither move nor change while
// `info` is in use. The atlas holds this struct through a unique_ptr, which leaves it in place
// when the atlas is moved.
struct FontAtlas::Font {
    std::vector<unsigned char> data;
    std::optional<FontTables> tables;
    stbtt_fontinfo info{};
};

// Defaulted here rather than in the header, where Font is incomplete and the unique_ptr could not
// destroy it.
FontAtlas::FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;
FontAtlas::~FontAtlas() = default;

std::vector<std::filesystem::path> FontAtlas::candidates(const std::filesystem::path& gameFonts) {
    return {gameFonts / "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

std::optional<FontAtlas> FontAtlas::load(const std::filesystem::path& path, std::string& problem) {
    const FileText read = readRegularFile(path, kMaxFontBytes);
    if (read.status != FileText::Status::Read) {
        problem = read.status == FileText::Status::Missing ? "it is missing" : read.reason;
        return std::nullopt;
    }
    auto font = std::make_unique<Font>();
    font->data.assign(read.text.begin(), read.text.end());
    const std::vector<char32_t> cps = bakedCodepoints();
    // The rasteriser trusts every offset in the file; only a font whose tables hold together reaches it.
    font->tables = FontTables::check(font->data, cps, problem);
    if (!font->tables) return std::nullopt;
    if (!stbtt_InitFont(&font->info, font->data.data(), 0)) {
        problem = "the rasteriser does not take it";
        return std::nullopt;
    }

    FontAtlas atlas;
    const float scale = stbtt_ScaleForPixelHeight(&font->info, atlas.basePx_);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    // Descent is negative below the baseline, so ascent - descent is the height that the scale
    // maps to basePx_. With ascent 1900, descent -500 and no gap, the scale is 48 / 2400 = 0.02,
    // ascent_ is 38 and lineHeight_ is 48.
    atlas.ascent_ = static_cast<float>(ascent) * scale;
    atlas.lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    // Distance fields are slow to compute; the glyphs split over a few threads.
    constexpr std::size_t kJobs = 8;
    // Job j takes code points j, j + 8, j + 16 and so on. The jobs only read the shared font and
    // list, and `j` is captured by value because the loop goes on changing it.
    std::vector<std::future<std::vector<Bitmap>>> jobs;
    for (std::size_t j = 0; j < kJobs; ++j)
        jobs.push_back(std::async(std::launch::async, [&, j] {
            std::vector<Bitmap> out;
            for (std::size_t i = j; i < cps.size(); i += kJobs) {
                Bitmap b;
                b.codepoint = cps[i];
                b.index = font->tables->glyphIndex(cps[i]);
                unsigned char* sdf = stbtt_GetGlyphSDF(&font->info, scale, b.index, kPadding, 128, kDistScale, &b.w, &b.h, &b.xoff, &b.yoff);
                // A glyph without an outline, such as the space, has no field: its size stays 0 by
                // 0, but it is still kept for its advance.
                if (sdf) {
                    b.pixels.assign(sdf, sdf + b.w * b.h);
                    stbtt_FreeSDF(sdf, nullptr);
                }
                out.push_back(std::move(b));
            }
            return out;
        }));
    std::vector<Bitmap> bitmaps;
    for (auto& j : jobs)
        for (auto& b : j.get()) bitmaps.push_back(std::move(b));
    // Tallest first, so the first glyph on a shelf sets its height and little space is lost above
    // the others.
    std::sort(bitmaps.begin(), bitmaps.end(), [](const Bitmap& a, const Bitmap& b) { return a.h > b.h; });

    // Shelf packing into a 1024-wide atlas.
    atlas.width_ = 1024;
    int x = 1, y = 1, shelf = 0;
    struct Placed {
        int x, y;
    };
    std::vector<Placed> places;
    for (const auto& b : bitmaps) {
        // One pixel stays free round each glyph, so filtering does not pick up a neighbour. At x =
        // 1000 a glyph 30 wide would need 1031 columns and opens a new shelf.
        if (x + b.w + 1 > atlas.width_) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places.push_back({x, y});
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    atlas.height_ = 64;
    while (atlas.height_ < y + shelf + 1) atlas.height_ *= 2;
    atlas.pixels_.assign(static_cast<std::size_t>(atlas.width_ * atlas.height_), 0);
    const float aw = static_cast<float>(atlas.width_), ah = static_cast<float>(atlas.height_);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        const Placed p = places[i];
        for (int r = 0; r < b.h; ++r)
            std::copy_n(b.pixels.data() + r * b.w, b.w, atlas.pixels_.data() + (p.y + r) * atlas.width_ + p.x);
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&font->info, b.index, &advance, &lsb);
        Glyph g;
        g.uv = {static_cast<float>(p.x) / aw, static_cast<float>(p.y) / ah, static_cast<float>(p.x + b.w) / aw,
                static_cast<float>(p.y + b.h) / ah};
        // The offset already includes the padding, and its y is negative for a bitmap that starts
        // above the baseline.
        g.offset = {static_cast<float>(b.xoff), static_cast<float>(b.yoff)};
        g.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
        g.advance = static_cast<float>(advance) * scale;
        g.index = b.index;
        // A code point baked twice keeps the region placed last.
        atlas.glyphs_[b.codepoint] = g;
    }
    // Moved only now, as the loop above still reads advances through `font`.
    atlas.font_ = std::move(font);
    return atlas;
}

// Refusals are reported even when a later candidate loads; an empty result means that none did.
std::optional<FontAtlas> FontAtlas::loadFirst(const std::vector<std::filesystem::path>& candidates, std::vector<std::string>& refused) {
    for (const auto& path : candidates) {
        std::string problem;
        if (auto atlas = load(path, problem)) return atlas;
        refused.push_back("the font " + path.string() + " is not used: " + problem);
    }
    return std::nullopt;
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.at(U'?');
}

// Kerning comes in font units and needs the font's scale before the text's: an advance of 28 with
// kerning -100 at 0.02 gives 26, or 13 at half size. The last character of a line has no kerning.
float FontAtlas::advanceOf(const std::vector<char32_t>& line, std::size_t i, float scale) const {
    const Glyph& g = glyph(line[i]);
    float a = g.advance;
    if (i + 1 < line.size()) {
        const float fontScale = stbtt_ScaleForPixelHeight(&font_->info, basePx_);
        a += static_cast<float>(font_->tables->kerning(g.index, glyph(line[i + 1]).index)) * fontScale;
    }
    return a * scale;
}

float FontAtlas::lineWidth(std::string_view text, float px) const {
    const auto line = decodeUtf8(text);
    float w = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) w += advanceOf(line, i, px / basePx_);
    return w;
}

std::vector<std::vector<char32_t>> FontAtlas::wrap(std::string_view text, float px, float width) const {
    const float scale = px / basePx_;
    // Starting with one line means that empty text still yields one empty line.
    std::vector<std::vector<char32_t>> lines(1);
    const auto all = decodeUtf8(text);
    std::size_t i = 0;
    while (i < all.size()) {
        if (all[i] == U'\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        // The next word with the spaces before it.
        std::size_t j = i;
        while (j < all.size() && all[j] == U' ') ++j;
        while (j < all.size() && all[j] != U' ' && all[j] != U'\n') ++j;
        // The whole line is measured again with the word added, since kerning also acts across the
        // join. The half pixel of slack below absorbs rounding when the width was itself measured
        // from this text.
        std::vector<char32_t> candidate = lines.back();
        candidate.insert(candidate.end(), all.begin() + static_cast<std::ptrdiff_t>(i), all.begin() + static_cast<std::ptrdiff_t>(j));
        float w = 0.0f;
        for (std::size_t k = 0; k < candidate.size(); ++k) w += advanceOf(candidate, k, scale);
        // A word too wide for an empty line is kept whole and sticks out. Otherwise it opens a new
        // line without its leading spaces: at width 100, "AB" of 60 and " CD" of 50 become "AB"
        // and "CD".
        if (w > width + 0.5f && !lines.back().empty()) {
            std::size_t start = i;
            while (start < j && all[start] == U' ') ++start;
            lines.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(start), all.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            lines.back() = std::move(candidate);
        }
        i = j;
    }
    return lines;
}

std::vector<FontAtlas::Quad> FontAtlas::layout(std::string_view text, glm::vec4 rect, float px, int align) const {
    std::vector<Quad> quads;
    if (px <= 0.0f) return quads;
    const float scale = px / basePx_;
    const auto lines = wrap(text, px, rect.z);
    const float lineH = lineHeight_ * scale;
    // Text taller than the rect sticks out equally above and below. For y 100, height 80 and two
    // lines of 24, the first line starts at 100 + (80 - 48) / 2 = 116.
    float top = rect.y + (rect.w - lineH * static_cast<float>(lines.size())) * 0.5f;
    for (const auto& line : lines) {
        float w = 0.0f;
        for (std::size_t i = 0; i < line.size(); ++i) w += advanceOf(line, i, scale);
        float pen = align == 0 ? rect.x : align == 2 ? rect.x + rect.z - w : rect.x + (rect.z - w) * 0.5f;
        const float baseline = top + ascent_ * scale;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = glyph(line[i]);
            if (g.size.x > 0.0f && line[i] != U' ')
                quads.push_back({{pen + g.offset.x * scale, baseline + g.offset.y * scale, g.size.x * scale, g.size.y * scale}, g.uv});
            pen += advanceOf(line, i, scale);
        }
        top += lineH;
    }
    return quads;
}

}  // namespace hb
