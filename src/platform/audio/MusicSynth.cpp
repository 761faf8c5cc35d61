/*
 * Renders a written piece of music into one mono buffer of float samples. renderPiece goes through
 * the parts; strikes cuts each pattern into timed tokens, frequencyOf turns the names in a token
 * into pitches, and voice computes each sample, which is added to what the buffer already holds.
 * Nothing here limits the sum, so samples may pass 1 and the caller has to scale them. One noise
 * source runs through the whole piece, so the order of parts and notes affects the noise but each
 * render comes out the same.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/audio/MusicScore.h"
#include "platform/audio/SynthClip.h"

namespace hb {
namespace {

using synth::pi2;

/// The frequency of a note name ("C4", "Bb2", "F#3"), or nothing for what is not one.
std::optional<float> frequencyOf(std::string_view name) {
    // Semitones above C within the octave, since octave numbers change at C and not at A.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    // "C#" passes the length check above but runs out of characters here. The octave is a single
    // digit, and whatever follows it is ignored.
    if (at >= name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
    // A4 gives 12 * (4 + 1) + 9 = 69, the 440 Hz reference. A flat may cross the octave: Cb4 gives
    // 59, the same as B3.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

/// Seconds an instrument rings on after its note ends.
float ringOf(Instrument i) {
    switch (i) {
        case Instrument::Pad: return 0.8f;
        case Instrument::Pluck: return 0.6f;
        case Instrument::Bass: return 0.08f;
        case Instrument::Tick: return 0.05f;
        case Instrument::Kick: return 0.3f;
        case Instrument::Bell: return 1.8f;
    }
    return 0.1f;
}

/// One sample of a note `t` seconds in, held for `held` seconds.
float voice(Instrument i, float hz, float t, float held, synth::Noise& n) {
    const float release = ringOf(i);
    const float after = t - held;
    // Full level while held, then a straight line to zero over the ring: a Pad held for 1 s is at
    // half level at 1.4 s. Tick and Kick don't use it and die away by their own decay.
    const float fadeOut = after <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - after / release);
    switch (i) {
        case Instrument::Pad: {
            // Two slightly detuned voices, swelling in.
            const float swell = std::min(1.0f, t / 0.35f) * fadeOut;
            float s = 0.0f;
            for (float detune : {0.997f, 1.003f})
                s += std::sin(pi2 * hz * detune * t) + 0.3f * std::sin(pi2 * 2.0f * hz * detune * t) +
                     0.12f * std::sin(pi2 * 3.0f * hz * detune * t);
            return s * swell / 2.0f;
        }
        case Instrument::Pluck: {
            const float attack = std::min(1.0f, t / 0.004f);
            return attack * fadeOut *
                   (std::sin(pi2 * hz * t) * std::exp(-t * 5.0f) + 0.4f * std::sin(pi2 * 2.0f * hz * t) * std::exp(-t * 9.0f) +
                    0.2f * std::sin(pi2 * 3.0f * hz * t) * std::exp(-t * 14.0f));
        }
        case Instrument::Bass: {
            const float attack = std::min(1.0f, t / 0.01f);
            return attack * fadeOut * (std::sin(pi2 * hz * t) + 0.3f * std::sin(pi2 * 2.0f * hz * t));
        }
        case Instrument::Tick: {
            // White noise minus its low-passed self leaves the bright part. The filter memory
            // carries over from one tick to the next.
            const float white = n.next();
            return (white - n.smooth(0, white, 0.2f)) * std::exp(-t * 90.0f);
        }
        case Instrument::Kick: {
            // The phase is the integral of a falling pitch, 45 + 75 * exp(-25t) Hz, so the drum
            // drops from 120 Hz towards 45 Hz. Multiplying a changing pitch by t instead would
            // bend it wrongly.
            const float phase = 45.0f * t + 75.0f / 25.0f * (1.0f - std::exp(-t * 25.0f));
            return std::sin(pi2 * phase) * std::exp(-t * 9.0f);
        }
        case Instrument::Bell:
            // The upper partials are not whole multiples of the pitch, which makes it ring like
            // metal, and the higher ones die sooner.
            return fadeOut * (std::sin(pi2 * hz * t) * std::exp(-t * 2.0f) +
                              0.5f * std::sin(pi2 * 2.76f * hz * t) * std::exp(-t * 3.5f) +
                              0.25f * std::sin(pi2 * 5.4f * hz * t) * std::exp(-t * 6.0f));
    }
    return 0.0f;
}

// A token with its start, counted from the beginning of the part, and its length.
struct Struck {
    std::string token;
    float beat;
    float beats;
};

/// The pattern's notes and chords with where each starts and how long it is held, in beats.
std::vector<Struck> strikes(const Part& part) {
    // With steps of half a beat, "C4 - . E4" gives C4 at beat 0 held for 1 beat, and E4 at beat
    // 1.5.
    std::vector<Struck> out;
    std::size_t at = 0;
    float beat = 0.0f;
    const std::string_view p = part.pattern;
    while (at < p.size()) {
        const std::size_t start = p.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        // The last token has no space after it; min turns npos into the end of the pattern.
        const std::size_t end = std::min(p.find(' ', start), p.size());
        const std::string_view token = p.substr(start, end - start);
        // A "-" before the first strike has nothing to lengthen and only lets time pass.
        if (token == "-") {
            if (!out.empty()) out.back().beats += part.stepBeats;
        } else if (token != ".") {
            out.push_back({std::string(token), beat, part.stepBeats});
        }
        beat += part.stepBeats;
        at = end;
    }
    return out;
}

}  // namespace

std::vector<float> renderPiece(const Piece& piece, int rate) {
    const float secondsPerBeat = 60.0f / piece.bpm;
    const auto length = static_cast<std::size_t>(piece.seconds() * static_cast<float>(rate));
    std::vector<float> out(length, 0.0f);
    // Also keeps the wrap below from taking a remainder by zero.
    if (length == 0) return out;
    synth::Noise noise;
    for (const Part& part : piece.parts) {
        for (const Struck& s : strikes(part)) {
            std::vector<float> tones;
            std::string_view chord = s.token;
            // A chord such as "C4+E4" is split at each plus; pieces that aren't note names are
            // dropped.
            for (std::size_t from = 0; from <= chord.size();) {
                const std::size_t plus = std::min(chord.find('+', from), chord.size());
                if (auto hz = frequencyOf(chord.substr(from, plus - from))) tones.push_back(*hz);
                from = plus + 1;
            }
            // Tick and Kick ignore the pitch, so 0 will do. In the other instruments each sine of
            // 0 Hz is 0, so the token adds silence.
            if (tones.empty()) tones.push_back(0.0f);  // a drum hit
            const float held = s.beats * secondsPerBeat;
            const auto first = static_cast<std::size_t>(s.beat * secondsPerBeat * static_cast<float>(rate));
            // The ring must match the release used in voice: a shorter count would cut the fade
            // off with a click.
            const auto count = static_cast<std::size_t>((held + ringOf(part.instrument)) * static_cast<float>(rate));
            // Dividing by the root of the tone count keeps a chord about as loud as a single note:
            // four tones sound at half level each.
            const float level = part.level / std::sqrt(static_cast<float>(tones.size()));
            for (float hz : tones)
                for (std::size_t i = 0; i < count; ++i) {
                    std::size_t at = first + i;
                    if (at >= length) {
                        if (!piece.loops) break;
                        // In a loop, the ring of the last notes carries on over the start, so the
                        // seam has no gap. A one-shot drops what passes its end.
                        at %= length;
                    }
                    out[at] += level * voice(part.instrument, hz, static_cast<float>(i) / static_cast<float>(rate), held, noise);
                }
        }
    }
    return out;
}

}  // namespace hb
