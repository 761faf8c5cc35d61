#pragma once
#include <cstdint>

namespace hb {

/// Value noise that wraps: a texture made of it tiles without seams. Coordinates in lattice cells.
class TileNoise {
public:
    explicit TileNoise(std::uint32_t seed) : seed_(seed) {}
    /// Smooth noise in 0..1 at (x, y), repeating every `period` cells in both directions.
    float value(float x, float y, int period) const;
    /// Sum of `octaves` layers, each twice as fine and half as strong; 0..1. The base period doubles per octave.
    float fbm(float x, float y, int period, int octaves) const;
    /// A hash of a lattice cell in 0..1 (per-brick, per-tile colour variation).
    float cell(int x, int y) const;

private:
    std::uint32_t seed_;
};

}  // namespace hb
