#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hb {

/// The tables of a TrueType font, checked before the rasteriser reads them: a damaged or hostile file (cut short,
/// offsets past its end, a glyph that contains itself, an outline bigger than its table) is refused with the reason
/// instead of being read out of bounds. Character map and kerning are read here with every offset checked.
class FontTables {
public:
    /// Checks the file's directory and the tables a font needs, and the outlines of `codepoints`' glyphs.
    static std::optional<FontTables> check(const std::vector<unsigned char>& data, const std::vector<char32_t>& codepoints,
                                           std::string& problem);

    /// The glyph of a character; 0 (the font's "missing" glyph) when it has none.
    int glyphIndex(char32_t codepoint) const;
    /// The kerning between two glyphs in font units (the positioning table's pair adjustments, else the old kern table).
    int kerning(int first, int second) const;

private:
    struct Range {
        std::size_t offset = 0, length = 0;
    };
    explicit FontTables(const std::vector<unsigned char>& data) : data_(&data) {}
    bool checkGlyph(int glyph, int depth, std::size_t& points, std::string& problem) const;
    Range glyphRange(int glyph) const;
    int gposKerning(int first, int second) const;
    int kernTableKerning(int first, int second) const;

    const std::vector<unsigned char>* data_;
    Range glyf_, loca_, cmap_, gpos_, kern_;
    std::size_t charMap_ = 0;  // the chosen subtable, from the file's start
    int charMapFormat_ = 0;
    int numGlyphs_ = 0, unitsPerEm_ = 0;
    bool longOffsets_ = false;
};

}  // namespace hb
