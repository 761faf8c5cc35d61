#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/audio/MixerDevice.h"
#include "platform/audio/NullAudioDevice.h"

namespace hb {
namespace {

constexpr int rate = 44100;

/// Our mixer on the sound card: SDL's audio thread pulls each block from it.
class SdlAudioDevice : public MixerDevice {
public:
    SdlAudioDevice() : MixerDevice(rate) {}

    ~SdlAudioDevice() override {
        // Without a card, SDL's audio is let go by the silence that stands in for it (NoCard).
        if (!device_) return;
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Opens the card and starts pulling; the reason on failure.
    std::string open() {
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::pull;
        want.userdata = this;
        // Any card's own format is converted to ours by SDL.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!device_) return SDL_GetError();
        // Only a card that opened gets its clips made: without one the game is silent, and letting go of the mixer
        // would wait for the music being made (half a second) in the middle of the start-up.
        preloadInBackground();
        SDL_PauseAudioDevice(device_, 0);
        return {};
    }

private:
    static void pull(void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudioDevice*>(self)->mixer().render(reinterpret_cast<float*>(stream),
                                                            bytes / static_cast<int>(2 * sizeof(float)));
    }

    SDL_AudioDeviceID device_ = 0;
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

/// Silence where no card opened: SDL's audio is let go when the game is done with sound, not at once, as that waits
/// out SDL's watch for cards plugged in (a tenth of a second) in the middle of the start-up.
class NoCard : public NullAudioDevice {
public:
    ~NoCard() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
};

}  // namespace

std::unique_ptr<AudioDevice> openSoundCard() {
    std::string why;
    std::unique_ptr<SdlAudioDevice> card;
    bool audioUp = false;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else {
            audioUp = true;
            card = std::make_unique<SdlAudioDevice>();
            why = card->open();
            if (!why.empty()) card.reset();
        }
    }
    if (!card) {
        std::fprintf(stderr, "housebreak: no sound device (%s); playing silent\n", why.c_str());
        if (audioUp) return std::make_unique<NoCard>();
        return std::make_unique<NullAudioDevice>();
    }
    return card;
}

}  // namespace hb
