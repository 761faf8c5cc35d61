#pragma once
#include <string_view>
#include <vector>

namespace hb {

enum class Instrument { Pad, Pluck, Bass, Tick, Kick, Bell };

/// One voice of a piece as a step pattern: each space-separated token lasts `stepBeats` beats and is a note
/// ("C4", "Bb2", "F#3"), a chord ("C3+E3+G3"), "x" (a hit, for the drums), "." (rest) or "-" (the note before
/// goes on).
struct Part {
    Instrument instrument;
    float level;
    float stepBeats;
    std::string_view pattern;
};

/// A piece of the game's own music, written down as patterns and synthesised by renderPiece.
struct Piece {
    std::string_view name;
    float bpm;
    float beats;  // its length: a loop starts again after this many
    bool loops;
    std::vector<Part> parts;

    float seconds() const { return beats * 60.0f / bpm; }
};

/// Every piece: the menus' calm theme, a level's tense bed and its alarm and chase layers (as long as the bed, so
/// they stay in step), and the stings.
const std::vector<Piece>& musicPieces();
const Piece* findPiece(std::string_view name);

/// The piece as mono samples at `rate`, not yet normalised; a loop's ringing tails wrap round to its start, so it
/// joins without a seam.
std::vector<float> renderPiece(const Piece& piece, int rate);

}  // namespace hb
