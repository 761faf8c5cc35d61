#include <benchmark/benchmark.h>

#include "BenchHelpers.h"

#include <memory>
#include <vector>

#include "platform/audio/AudioLog.h"
#include "platform/app/GameSettings.h"
#include "platform/audio/MemoryAudioDevice.h"
#include "platform/core/Engine.h"
#include "tools/Autopilot.h"

namespace hb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGameTimeLimit = 300.0f;

/// Level 1 as the autopilot plays it, from the car to the win, heard through the real mixer into memory at the
/// player's default volumes. Reports what came out: the share of digital silence, the peak and the loudness (RMS),
/// the samples at full scale, and the steps heard. The time is the cost of the whole run with its mixing.
void BM_Level1AudioOverAutopilotRun(benchmark::State& state) {
    for (auto _ : state) {
        MemoryAudioDevice* sound = nullptr;
        HostMode mode{true};
        mode.audio = [&sound] {
            auto d = std::make_unique<MemoryAudioDevice>();
            sound = d.get();
            return d;
        };
        Autopilot* pilot = nullptr;
        bench::HeadlessLevel level(mode, [&pilot](Engine& e) { pilot = &e.addSystem(std::make_unique<Autopilot>()); });
        if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
        GameSettings{}.apply();
        long frames = 0;
        while (pilot->outcome() == Autopilot::Outcome::Playing && frames++ < static_cast<long>(kGameTimeLimit / kFrame))
            level.engine.frame(kFrame);
        // The win's sting and laugh ring out.
        for (int i = 0; i < 180; ++i) level.engine.frame(kFrame);
        if (pilot->outcome() != Autopilot::Outcome::Won) return state.SkipWithError(("not won: " + pilot->reason()).c_str());

        const MixFigures& f = sound->figures();
        state.counters["seconds_heard"] = static_cast<double>(f.frames) / 44100.0;
        state.counters["silent_share"] = f.silentShare();
        state.counters["peak_dBFS"] = f.peakDb();
        state.counters["rms_dBFS"] = f.rmsDb();
        state.counters["clipped_samples"] = static_cast<double>(f.clippedSamples);
        state.counters["player_steps"] = AudioLog::plays("Player");
        state.counters["police_steps"] = AudioLog::plays("PoliceMan");
    }
}
BENCHMARK(BM_Level1AudioOverAutopilotRun)->Iterations(1)->Unit(benchmark::kMillisecond);

/// One block of the sound card's (1024 frames, 23 ms at 44.1 kHz) with `range(0)` looping voices panned about, pitched
/// and some muffled: the audio thread's work per block.
void BM_MixerBlock(benchmark::State& state) {
    MixerDevice device(44100);
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        VoiceStart v;
        v.loop = true;
        v.bus = static_cast<Bus>(i % kBusCount);
        v.shape = {0.3f, -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(voices), 0.8f + 0.05f * static_cast<float>(i % 8),
                   i % 3 == 0 ? 1.0f : 0.0f};
        device.play(i % 2 ? "engine" : "amb_day", v);
    }
    std::vector<float> block(2 * 1024);
    for (auto _ : state) {
        device.mixer().render(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixerBlock)->Arg(8)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb
