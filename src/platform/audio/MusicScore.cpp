/*
 * Holds the game's music as a table of note patterns and finds a piece in it by name. The table is
 * built on the first call and never changes afterwards, so references and pointers into it stay
 * good while the program runs, and threads may read it without a lock.
 */
#include "platform/audio/MusicScore.h"

namespace hb {

// The themes are ours, written for the game. Steps: the calm theme moves in half beats, the level's bed in half
// beats with its alarm layer ticking in quarters.
const std::vector<Piece>& musicPieces() {
    // In the looping pieces each part fills the whole length: the calm pluck has 64 steps of half
    // a beat, which makes 32 beats. Keep that when editing a pattern. The bed, alarm and chase all
    // run 16 beats at 100 bpm, 9.6 s; a change to one tempo or length must be made to all three.
    // Where a pattern is split over two literals, the space ending the first keeps two tokens from
    // joining into one.
    static const std::vector<Piece> pieces{
        {"music_calm", 84.0f, 32.0f, true,
         {{Instrument::Pad, 0.5f, 4.0f,
           "C3+E3+G3+B3 A2+C3+E3+G3 F2+A2+C3+E3 G2+B2+D3+F3 C3+E3+G3+B3 A2+C3+E3+G3 F2+A2+C3+E3 G2+B2+D3+G3"},
          {Instrument::Bass, 0.6f, 1.0f,
           "C2 . G2 . A1 . E2 . F1 . C2 . G1 . D2 . C2 . G2 . A1 . E2 . F1 . C2 . G1 - - ."},
          {Instrument::Pluck, 0.45f, 0.5f,
           "E4 . G4 . C5 - B4 . A4 . . . E4 . G4 . F4 . A4 . C5 . B4 . G4 - - - . . . . "
           "E4 . G4 . C5 - D5 . E5 . D5 . C5 . A4 . F4 . A4 . G4 - F4 . D4 - - - . . . . "}}},
        {"music_tense", 100.0f, 16.0f, true,
         {{Instrument::Pad, 0.35f, 4.0f, "D3+A3+F4 D3+A3+E4 Bb2+F3+D4 A2+E3+C#4"},
          {Instrument::Bass, 0.7f, 0.5f, "D2 D2 . D2 . D2 D2 . D2 D2 . D2 . Eb2 D2 . D2 D2 . D2 . D2 D2 . A1 A1 . A1 . Bb1 A1 ."},
          {Instrument::Pluck, 0.25f, 0.5f,
           "A4 . . . . . . . Bb4 . . . . . . . A4 . . . . . . . G4 . . . F4 . E4 ."}}},
        {"music_alarm", 100.0f, 16.0f, true,
         {{Instrument::Tick, 0.35f, 0.25f,
           "x . x . x . x x x . x . x . x x x . x . x . x x x . x . x . x x "
           "x . x . x . x x x . x . x . x x x . x . x . x x x . x . x x x x"},
          {Instrument::Pluck, 0.35f, 0.5f,
           "D5 . A4 . D5 . A4 . Eb5 . A4 . D5 . A4 . D5 . A4 . D5 . A4 . C#5 . A4 . E5 . A4 ."}}},
        {"music_chase", 100.0f, 16.0f, true,
         {{Instrument::Kick, 0.8f, 1.0f, "x x x x x x x x x x x x x x x x"},
          {Instrument::Bass, 0.6f, 0.5f, "D2 D3 D2 D3 D2 D3 D2 D3 Bb1 Bb2 Bb1 Bb2 A1 A2 A1 A2 "
                                         "D2 D3 D2 D3 D2 D3 D2 D3 Bb1 Bb2 C2 C3 C#2 C#3 A1 A2"},
          {Instrument::Pad, 0.3f, 2.0f, "D4+F4+A4 . D4+F4+A4 . Bb3+D4+F4 . A3+C#4+E4 ."}}},
        {"sting_win", 120.0f, 8.0f, false,
         {{Instrument::Bell, 0.6f, 0.5f, "C5 E5 G5 C6 - - - - - - - - - - - ."},
          {Instrument::Pad, 0.4f, 1.0f, ". . C3+E3+G3+C4 - - - - ."}}},
        {"sting_caught", 100.0f, 6.0f, false,
         {{Instrument::Kick, 0.9f, 1.0f, "x . x . . ."},
          {Instrument::Bass, 0.7f, 0.5f, "D3 C#3 C3 B2 Bb2 - - - - - - ."},
          {Instrument::Pad, 0.35f, 1.0f, ". . D3+F3+Ab3 - - ."}}},
        {"sting_timeup", 100.0f, 7.0f, false,
         {{Instrument::Bell, 0.6f, 0.5f, "A4 . F4 . D4 - - - C#4 - - - - - ."},
          {Instrument::Bass, 0.7f, 1.0f, "D1 - - - - - ."}}},
    };
    return pieces;
}

// The match is exact, and an unknown name gives nullptr, so test the result before use.
const Piece* findPiece(std::string_view name) {
    for (const Piece& p : musicPieces())
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace hb
