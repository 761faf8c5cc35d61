/*
 * Plays the SoundBank's clips through the mixer, on at most 32 channels at once. openSoundCard()
 * brings up SDL audio, then the mixer, and only then builds the device, whose constructor turns
 * the clips into stereo chunks. play() returns a voice that packs the channel with a count of
 * plays on it, and stop() checks both before halting anything.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SoundBank.h"

namespace hb {
namespace {

constexpr int rate = 44100;
constexpr int channels = 32;

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() {
        for (std::string_view name : SoundBank::names()) {
            const auto mono = SoundBank::synthesize(name, rate);
            auto& pcm = pcm_[std::string(name)];
            pcm.reserve(mono.size() * 2);
            // Each mono sample is written twice, left and right, to match the two output channels
            // asked of Mix_OpenAudio.
            for (std::int16_t s : mono) pcm.insert(pcm.end(), {s, s});
            // The chunk keeps this pointer without copying, so the vector must not grow or go away
            // while the chunk is in use.
            chunks_[std::string(name)] =
                Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
        }
        serial_.assign(channels, 0);
    }

    ~SdlAudioDevice() override {
        // Closing runs in the reverse order of opening: channels fall silent, chunks are freed,
        // then the mixer and SDL audio shut down.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int play(std::string_view clip, bool loop, float volume) override {
        auto it = chunks_.find(std::string(clip));
        if (it == chunks_.end() || !it->second) return -1;
        // Channel -1 takes any free one; with all 32 busy the call returns -1 and the new sound is
        // dropped.
        const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (channel < 0 || channel >= channels) return -1;
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        // A voice names the channel and which play on it, so a late stop never cuts a newer sound.
        const int serial = ++serial_[static_cast<std::size_t>(channel)] & 0xffff;
        // The third play on channel 5 gives 3 << 8 | 5 = 773, which stop() splits back into
        // channel 5 and serial 3. Keeping 16 bits of the serial keeps the voice from going
        // negative.
        return serial << 8 | channel;
    }

    void setMasterVolume(float volume) override {
        Mix_MasterVolume(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    void stop(int voice) override {
        if (voice < 0) return;
        const int channel = voice & 0xff;
        if (channel >= channels || (serial_[static_cast<std::size_t>(channel)] & 0xffff) != voice >> 8) return;
        Mix_HaltChannel(channel);
    }

private:
    std::map<std::string, std::vector<std::int16_t>> pcm_;  // the chunks point into these
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> serial_;
};

/// Keeps stderr quiet while it lives: the sound libraries underneath SDL print their own complaints when there is no
/// card, and the player should see one line from us instead.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        // Flushed before the switch, so text already buffered still reaches the real stderr.
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace

std::unique_ptr<AudioDevice> openSoundCard() {
    std::string why;
    {
        // Lives only in this block, so stderr is restored before the message below is printed.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 1024) != 0) {
            why = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!why.empty()) {
        std::fprintf(stderr, "housebreak: no sound device (%s); playing silent\n", why.c_str());
        return std::make_unique<NullAudioDevice>();
    }
    // Must equal the size of `serial_`, which is indexed by channel.
    Mix_AllocateChannels(channels);
    return std::make_unique<SdlAudioDevice>();
}

}  // namespace hb
