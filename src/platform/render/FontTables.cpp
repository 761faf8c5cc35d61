/*
 * Checks a TrueType file before a rasteriser reads it, then answers glyph and kerning queries from
 * the same bytes. check locates the tables and validates them in order of dependence: the units
 * per em and glyph count come first, then the tables sized by them, then the character map, and
 * last the outlines of the requested characters. The ranges and formats it records are what
 * glyphIndex, glyphRange and the kerning readers work from. Reads go through Reader, which turns
 * an access outside its span into a zero and a flag. Outlines of characters not requested are not
 * examined.
 */
#include "platform/render/FontTables.h"

#include <cstring>

namespace hb {
namespace {

// Far beyond any real glyph: an outline of more points is a damaged table that would only stall the rasteriser.
constexpr std::size_t kMaxGlyphPoints = 8192;
// Composite glyphs nest a few levels at most; deeper is a loop of glyphs containing themselves.
constexpr int kMaxGlyphDepth = 8;

/// Big-endian reads from one span of the file; a read outside it gives 0 and marks the reader.
struct Reader {
    const unsigned char* base = nullptr;
    std::size_t size = 0;
    // Once set it stays set, so a run of reads can be checked once at its end. It is mutable
    // because reading is const; a reader made by sub() has a flag of its own and does not mark its
    // parent.
    mutable bool outside = false;

    // Compares by subtraction because at + bytes could wrap round. With size 10, four bytes at 8
    // fail, as only 2 remain.
    bool has(std::size_t at, std::size_t bytes) const { return at <= size && bytes <= size - at; }
    std::uint32_t u(std::size_t at, std::size_t bytes) const {
        if (!has(at, bytes)) {
            outside = true;
            return 0;
        }
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < bytes; ++i) v = (v << 8) | base[at + i];
        return v;
    }
    int u8(std::size_t at) const { return static_cast<int>(u(at, 1)); }
    int u16(std::size_t at) const { return static_cast<int>(u(at, 2)); }
    // The narrowing restores the sign: 0xFFFE reads as -2.
    int i16(std::size_t at) const { return static_cast<std::int16_t>(u(at, 2)); }
    std::uint32_t u32(std::size_t at) const { return u(at, 4); }
    // The new span runs to the end of this one, not to the end of a table, so a table's own length
    // has to be checked apart. An offset past the end gives an empty reader that is already
    // marked.
    Reader sub(std::size_t at) const { return has(at, 0) ? Reader{base + at, size - at} : Reader{base, 0, true}; }
};

std::string tagName(const char* tag) { return std::string("the '") + tag + "' table"; }

}  // namespace

// On failure the result is empty and `problem` holds the reason, worded to follow the font's name
// in a message.
std::optional<FontTables> FontTables::check(const std::vector<unsigned char>& data, const std::vector<char32_t>& codepoints,
                                            std::string& problem) {
    FontTables font(data);
    const Reader file{data.data(), data.size()};
    const std::uint32_t version = file.u32(0);
    // Plain TrueType outlines only: no collection, no CFF.
    if (file.outside || (version != 0x00010000u && version != 0x74727565u)) {
        problem = "not a TrueType font";
        return std::nullopt;
    }
    const int tables = file.u16(4);
    // The directory is a 12-byte header and 16 bytes per table, so 10 tables need 172 bytes. This
    // check must come before `find`, which compares tags in the raw data without a Reader.
    if (!file.has(12, static_cast<std::size_t>(tables) * 16)) {
        problem = "its table directory runs past the end of the file";
        return std::nullopt;
    }
    // Tells two failures apart: no value when the tag is absent, and an offset of size + 1 when
    // the entry points outside the file. Callers test for that offset.
    const auto find = [&](const char* tag) -> std::optional<Range> {
        for (int i = 0; i < tables; ++i) {
            const std::size_t entry = 12 + static_cast<std::size_t>(i) * 16;
            if (std::memcmp(data.data() + entry, tag, 4) != 0) continue;
            const Range r{file.u32(entry + 8), file.u32(entry + 12)};
            if (!file.has(r.offset, r.length)) return Range{data.size() + 1, 0};
            return r;
        }
        return std::nullopt;
    };
    Range head, hhea, hmtx, maxp;
    struct Required {
        const char* tag;
        Range* into;
        std::size_t minimum;
    };
    // The minimum lengths cover the fixed fields read below, such as the two bytes at 50 in 'head'
    // and at 34 in 'hhea'. 'glyf' may be empty, since a font can hold only blank glyphs.
    for (const Required& need : {Required{"head", &head, 54}, Required{"hhea", &hhea, 36}, Required{"hmtx", &hmtx, 4},
                                 Required{"maxp", &maxp, 6}, Required{"cmap", &font.cmap_, 4},
                                 Required{"loca", &font.loca_, 4}, Required{"glyf", &font.glyf_, 0}}) {
        const auto r = find(need.tag);
        if (!r) {
            problem = tagName(need.tag) + " is missing";
            return std::nullopt;
        }
        if (r->offset > data.size() || r->length < need.minimum) {
            problem = tagName(need.tag) + (r->offset > data.size() ? " lies past the end of the file" : " is too short");
            return std::nullopt;
        }
        *need.into = *r;
    }
    // Optional tables: one that lies outside the file is left unused.
    for (auto [tag, into] : {std::pair{"GPOS", &font.gpos_}, std::pair{"kern", &font.kern_}})
        if (const auto r = find(tag); r && r->offset <= data.size()) *into = *r;

    const Reader headTable = file.sub(head.offset);
    font.unitsPerEm_ = headTable.u16(18);
    const int locaFormat = headTable.i16(50);
    // The constant is the format's magic number. The units per em must be plausible here because
    // the line height and glyph box limits below are multiples of it.
    if (headTable.u32(12) != 0x5F0F3CF5u || font.unitsPerEm_ < 16 || font.unitsPerEm_ > 16384 || locaFormat < 0 || locaFormat > 1) {
        problem = "its 'head' table is damaged";
        return std::nullopt;
    }
    font.longOffsets_ = locaFormat == 1;
    font.numGlyphs_ = file.sub(maxp.offset).u16(4);
    if (font.numGlyphs_ < 1) {
        problem = "it has no glyphs";
        return std::nullopt;
    }
    const Reader hheaTable = file.sub(hhea.offset);
    const int ascent = hheaTable.i16(4), descent = hheaTable.i16(6), metrics = hheaTable.u16(34);
    // The line height sets the glyphs' scale: a damaged one would make every glyph thousands of pixels tall.
    if (ascent - descent < font.unitsPerEm_ / 2 || ascent - descent > 4 * font.unitsPerEm_) {
        problem = "its line height in 'hhea' is damaged";
        return std::nullopt;
    }
    // The first `metrics` glyphs have 4-byte records and the rest only a 2-byte bearing, sharing
    // the last advance. With 100 glyphs and 98 records the table needs 392 + 4 = 396 bytes.
    if (metrics < 1 || metrics > font.numGlyphs_ ||
        hmtx.length < 4 * static_cast<std::size_t>(metrics) + 2 * static_cast<std::size_t>(font.numGlyphs_ - metrics)) {
        problem = "its 'hmtx' table does not cover its glyphs";
        return std::nullopt;
    }
    const std::size_t entry = font.longOffsets_ ? 4 : 2;
    // One entry more than there are glyphs, because a glyph ends where the next one starts.
    if (font.loca_.length < entry * (static_cast<std::size_t>(font.numGlyphs_) + 1)) {
        problem = "its 'loca' table does not cover its glyphs";
        return std::nullopt;
    }
    for (int g = 0; g < font.numGlyphs_; ++g) {
        const Range r = font.glyphRange(g);
        const Range next = font.glyphRange(g + 1);
        // glyphRange turns a reversed pair into length 0, so falling offsets show only by
        // comparing starts. Only the start of `next` counts: for the last glyph its end would lie
        // beyond the table.
        if (next.offset < r.offset || r.offset + r.length > font.glyf_.length) {
            problem = "its 'loca' table points outside 'glyf'";
            return std::nullopt;
        }
    }

    // The character map the rasteriser is told to use: Unicode, full range before the basic plane.
    const Reader cmapTable = file.sub(font.cmap_.offset);
    const int maps = cmapTable.u16(2);
    // The second test is needed because this reader extends to the end of the file, past the
    // table's own length.
    if (!cmapTable.has(4, static_cast<std::size_t>(maps) * 8) || 4 + static_cast<std::size_t>(maps) * 8 > font.cmap_.length) {
        problem = "its 'cmap' table is damaged";
        return std::nullopt;
    }
    int best = 0;
    for (int i = 0; i < maps; ++i) {
        const std::size_t record = 4 + static_cast<std::size_t>(i) * 8;
        const int platform = cmapTable.u16(record), encoding = cmapTable.u16(record + 2);
        const std::uint32_t at = cmapTable.u32(record + 4);
        const int format = at + 2 <= font.cmap_.length ? cmapTable.u16(at) : -1;
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // Format 12 reaches beyond U+FFFF and so outranks format 4; other formats are passed over.
        // Among maps of equal rank the first one stays.
        const int rank = !unicode ? 0 : format == 12 ? 2 : format == 4 ? 1 : 0;
        if (rank > best) {
            best = rank;
            font.charMap_ = font.cmap_.offset + at;
            font.charMapFormat_ = format;
        }
    }
    if (best == 0) {
        problem = "it has no Unicode character map";
        return std::nullopt;
    }

    // A character the font lacks maps to glyph 0, which is then checked in its place. The point
    // count starts afresh for each character.
    for (const char32_t c : codepoints) {
        std::size_t points = 0;
        if (!font.checkGlyph(font.glyphIndex(c), 0, points, problem)) {
            problem = "the glyph of U+" + [c] {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
                return std::string(hex);
            }() + " is damaged (" + problem + ")";
            return std::nullopt;
        }
    }
    return font;
}

// The offsets are relative to 'glyf'. Short entries are stored halved: 50 and 80 mean bytes 100 to
// 160, a length of 60.
FontTables::Range FontTables::glyphRange(int glyph) const {
    const Reader loca = Reader{data_->data(), data_->size()}.sub(loca_.offset);
    const auto at = static_cast<std::size_t>(glyph);
    const std::size_t start = longOffsets_ ? loca.u32(at * 4) : static_cast<std::size_t>(loca.u16(at * 2)) * 2;
    const std::size_t end = longOffsets_ ? loca.u32(at * 4 + 4) : static_cast<std::size_t>(loca.u16(at * 2 + 2)) * 2;
    return {start, end > start ? end - start : 0};
}

// `points` adds up over all parts of a composite, so many small parts meet the same limit as one
// large outline. A glyph without data is valid and blank.
bool FontTables::checkGlyph(int glyph, int depth, std::size_t& points, std::string& problem) const {
    if (depth > kMaxGlyphDepth) {
        problem = "its parts nest too deep";
        return false;
    }
    if (glyph < 0 || glyph >= numGlyphs_) {
        problem = "a part names a glyph the font does not have";
        return false;
    }
    const Range range = glyphRange(glyph);
    if (range.length == 0) return true;
    // Limited to the glyph's own bytes, so an outline running into the next glyph counts as
    // outside.
    const Reader g{data_->data() + glyf_.offset + range.offset, range.length};
    const int contours = g.i16(0);
    const int xMin = g.i16(2), yMin = g.i16(4), xMax = g.i16(6), yMax = g.i16(8);
    // The box decides how large a bitmap becomes; at 2048 units per em no side may lie beyond 8192
    // units from the origin.
    const int reach = 4 * unitsPerEm_;
    if (g.outside || xMin > xMax || yMin > yMax || xMin < -reach || yMin < -reach || xMax > reach || yMax > reach) {
        problem = "its box is damaged";
        return false;
    }
    if (contours > 0) {
        // Walk what the rasteriser will read: the contour ends, the instructions, then flags and coordinates.
        std::size_t at = 10;
        // Each entry is the index of a contour's last point, so entries must rise: 3 and 7 mean
        // two contours and 8 points. Past the end the reads give 0, which also stops the loop as
        // out of order.
        int last = -1;
        for (int c = 0; c < contours; ++c, at += 2) {
            const int end = g.u16(at);
            if (end <= last) {
                problem = "its contours are out of order";
                return false;
            }
            last = end;
        }
        at += 2 + static_cast<std::size_t>(g.u16(at));
        const std::size_t count = static_cast<std::size_t>(last) + 1;
        points += count;
        // Tested before the flags are walked, so the limit bounds that loop too.
        if (points > kMaxGlyphPoints) {
            problem = "it has too many points";
            return false;
        }
        std::size_t xBytes = 0, yBytes = 0;
        int flags = 0, repeat = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (repeat == 0) {
                flags = g.u8(at++);
                // Bit 8 announces a repeat byte: a value of 3 makes this flag serve four points in
                // all.
                if (flags & 8) repeat = g.u8(at++);
            } else {
                --repeat;
            }
            // Coordinates take one byte when short (bit 2), none when unchanged (bit 16 without
            // bit 2) and two otherwise. Bits 4 and 32 do the same for y, so a flag of 18 adds one
            // byte for x and two for y.
            xBytes += (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
            yBytes += (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
        }
        if (g.outside || !g.has(at, xBytes + yBytes)) {
            problem = "its outline runs past its table";
            return false;
        }
        return true;
    }
    // A negative count marks a composite, a chain of references to other glyphs; a count of zero
    // has no outline and passes.
    if (contours < 0) {
        std::size_t at = 10;
        for (int more = 1; more;) {
            const int flags = g.u16(at);
            const int part = g.u16(at + 2);
            // Parts placed by matching points are not drawn by the rasteriser; a font that needs them is refused.
            if (g.outside || !(flags & 2)) {
                problem = "a part of it is damaged";
                return false;
            }
            // The placement takes 4 bytes with bit 1 and 2 without, then an optional scale of 2, 4
            // or 8 bytes. Flags of 35 (1 + 2 + 32) mean 8 bytes for this part and another part
            // after it.
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (!g.has(at, 0) || !checkGlyph(part, depth + 1, points, problem)) {
                // A failed nested check has left its own reason, which is kept.
                if (problem.empty()) problem = "a part of it runs past its table";
                return false;
            }
            more = flags & 32;
        }
    }
    return true;
}

// Gives 0, the missing glyph, for an unmapped character, a damaged map or an index the font does
// not have, so the result can be used as an index without another check.
int FontTables::glyphIndex(char32_t codepoint) const {
    const Reader map = Reader{data_->data(), data_->size()}.sub(charMap_);
    const std::uint32_t c = codepoint;
    if (charMapFormat_ == 12) {
        const std::uint32_t groups = map.u32(12);
        std::uint32_t low = 0, high = groups;
        // The group count comes from the file, so each step checks for a read outside before it
        // trusts the bounds it read.
        while (low < high) {
            const std::uint32_t mid = low + (high - low) / 2;
            const std::size_t group = 16 + static_cast<std::size_t>(mid) * 12;
            const std::uint32_t start = map.u32(group), end = map.u32(group + 4);
            if (map.outside) return 0;
            if (c < start) high = mid;
            else if (c > end) low = mid + 1;
            else {
                // Glyphs run on from the group's first: in a group from 0x41 starting at glyph 36,
                // 0x43 gives 38. The 64-bit sum cannot wrap past the glyph count test.
                const std::uint64_t g = std::uint64_t(map.u32(group + 8)) + (c - start);
                return g < static_cast<std::uint64_t>(numGlyphs_) ? static_cast<int>(g) : 0;
            }
        }
        return 0;
    }
    // Format 4: segments of the basic plane, searched in order of their ends.
    if (c > 0xFFFF) return 0;
    const std::size_t segments = static_cast<std::size_t>(map.u16(6)) / 2;
    // Four parallel arrays, with 2 bytes of padding after the ends. With 3 segments the starts lie
    // at 22, the deltas at 28 and the range offsets at 34.
    const std::size_t ends = 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                      rangeOffsets = deltas + segments * 2;
    std::size_t low = 0, high = segments;
    // Finds the first segment that ends at or after `c`; the start is tested afterwards, as `c`
    // may fall in the gap before it.
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (static_cast<std::uint32_t>(map.u16(ends + mid * 2)) < c) low = mid + 1;
        else high = mid;
    }
    if (low == segments) return 0;
    const std::uint32_t start = static_cast<std::uint32_t>(map.u16(starts + low * 2));
    if (c < start) return 0;
    const int delta = map.u16(deltas + low * 2);
    const std::size_t rangeOffset = static_cast<std::size_t>(map.u16(rangeOffsets + low * 2));
    int g = 0;
    if (rangeOffset == 0) {
        // Arithmetic is modulo 65536, so a negative delta works though it is read unsigned: 65 +
        // 65507 = 65572, which wraps to 36.
        g = (static_cast<int>(c) + delta) & 0xFFFF;
    } else {
        // The range offset counts from its own slot. With the slot at 36, an offset of 10 and `c`
        // three past the start, the glyph is read at 36 + 10 + 6 = 52. A stored 0 means missing
        // and gets no delta.
        g = map.u16(rangeOffsets + low * 2 + rangeOffset + (c - start) * 2);
        if (g != 0) g = (g + delta) & 0xFFFF;
    }
    return map.outside || g >= numGlyphs_ ? 0 : g;
}

// The tables are not combined: with a 'GPOS' present, 'kern' is not consulted even for a pair that
// 'GPOS' lacks. Results are in font units.
int FontTables::kerning(int first, int second) const { return gpos_.length ? gposKerning(first, second) : kernTableKerning(first, second); }

int FontTables::gposKerning(int first, int second) const {
    const Reader gpos{data_->data() + gpos_.offset, gpos_.length};
    if (gpos.u16(0) != 1 || gpos.u16(2) != 0) return 0;
    // Position of a glyph in a sorted coverage table, or -1 when it is not covered. Format 1 lists
    // single glyphs; format 2 lists ranges with the index of their first glyph, so in a range from
    // 40 with index 7, glyph 43 gives 10.
    const auto coverageIndex = [](const Reader& coverage, int glyph) -> int {
        const int format = coverage.u16(0), count = coverage.u16(2);
        for (int l = 0, r = count - 1; l <= r;) {
            const int m = (l + r) / 2;
            const std::size_t at = 4 + static_cast<std::size_t>(m) * (format == 1 ? 2 : 6);
            const int start = coverage.u16(at), end = format == 1 ? start : coverage.u16(at + 2);
            if (coverage.outside || (format != 1 && format != 2)) return -1;
            if (glyph < start) r = m - 1;
            else if (glyph > end) l = m + 1;
            else return format == 1 ? m : coverage.u16(at + 4) + glyph - start;
        }
        return -1;
    };
    // A glyph not listed belongs to class 0, which can still have kerning; -1 is kept for an
    // unknown format.
    const auto classOf = [](const Reader& classes, int glyph) -> int {
        const int format = classes.u16(0);
        if (format == 1) {
            const int startGlyph = classes.u16(2), count = classes.u16(4);
            return glyph >= startGlyph && glyph < startGlyph + count ? classes.u16(6 + 2 * static_cast<std::size_t>(glyph - startGlyph)) : 0;
        }
        if (format != 2) return -1;
        for (int l = 0, r = classes.u16(2) - 1; l <= r;) {
            const int m = (l + r) / 2;
            const std::size_t at = 4 + static_cast<std::size_t>(m) * 6;
            if (glyph < classes.u16(at)) r = m - 1;
            else if (glyph > classes.u16(at + 2)) l = m + 1;
            else return classes.u16(at + 4);
        }
        return 0;
    };
    const Reader lookups = gpos.sub(static_cast<std::size_t>(gpos.u16(8)));
    for (int i = 0, n = lookups.u16(0); i < n && !lookups.outside; ++i) {
        const Reader lookup = lookups.sub(static_cast<std::size_t>(lookups.u16(2 + 2 * static_cast<std::size_t>(i))));
        // Pair adjustments only: that is where kerning lives.
        if (lookup.u16(0) != 2) continue;
        for (int s = 0, subtables = lookup.u16(4); s < subtables && !lookup.outside; ++s) {
            const Reader table = lookup.sub(static_cast<std::size_t>(lookup.u16(6 + 2 * static_cast<std::size_t>(s))));
            const int covered = coverageIndex(table.sub(static_cast<std::size_t>(table.u16(2))), first);
            if (covered < 0) continue;
            // Only the horizontal advance of the first glyph is used.
            if (table.u16(4) != 4 || table.u16(6) != 0) return 0;
            if (table.u16(0) == 1) {
                if (covered >= table.u16(8)) return 0;
                const Reader pairs = table.sub(static_cast<std::size_t>(table.u16(10 + 2 * static_cast<std::size_t>(covered))));
                // A pair not found here lets the search go on to the next subtable, while the
                // class branch below ends it, even with a value of 0.
                for (int l = 0, r = pairs.u16(0) - 1; l <= r && !pairs.outside;) {
                    const int m = (l + r) / 2;
                    const std::size_t at = 2 + static_cast<std::size_t>(m) * 4;
                    const int other = pairs.u16(at);
                    if (second < other) r = m - 1;
                    else if (second > other) l = m + 1;
                    else return pairs.outside ? 0 : pairs.i16(at + 2);
                }
            } else if (table.u16(0) == 2) {
                const int class1 = classOf(table.sub(static_cast<std::size_t>(table.u16(8))), first);
                const int class2 = classOf(table.sub(static_cast<std::size_t>(table.u16(10))), second);
                const int class1Count = table.u16(12), class2Count = table.u16(14);
                if (class1 < 0 || class1 >= class1Count || class2 < 0 || class2 >= class2Count) return 0;
                // The values form a matrix by rows of the first class: classes 2 and 3 with 5
                // columns give entry 13, at byte 16 + 26 = 42.
                const int value = table.i16(16 + 2 * (static_cast<std::size_t>(class1) * static_cast<std::size_t>(class2Count) +
                                                      static_cast<std::size_t>(class2)));
                return table.outside ? 0 : value;
            } else {
                return 0;
            }
        }
    }
    return 0;
}

int FontTables::kernTableKerning(int first, int second) const {
    if (!kern_.length) return 0;
    const Reader kern{data_->data() + kern_.offset, kern_.length};
    // The first subtable, horizontal and of format 0, as the rasteriser's own reader takes it.
    if (kern.u16(2) < 1 || kern.u16(8) != 1) return 0;
    // Pairs are sorted by both glyph indices read as one 32-bit number, so a single comparison
    // orders them: 36 and 57 make 36 * 65536 + 57 = 2359353.
    const std::uint32_t wanted = (static_cast<std::uint32_t>(first) << 16) | static_cast<std::uint32_t>(second);
    for (int l = 0, r = kern.u16(10) - 1; l <= r;) {
        const int m = (l + r) / 2;
        const std::size_t at = 18 + static_cast<std::size_t>(m) * 6;
        const std::uint32_t pair = kern.u32(at);
        // The pair count is taken from the file, so a search that leaves the table ends with no
        // kerning.
        if (kern.outside) return 0;
        if (wanted < pair) r = m - 1;
        else if (wanted > pair) l = m + 1;
        else return kern.i16(at + 4);
    }
    return 0;
}

}  // namespace hb
