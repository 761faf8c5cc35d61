/*
 * Times the two halves of a UI frame on the same generated HUD: turning the scene into a draw
 * list, and finding what lies under a point. Both go through UiLayer::collect, but only the first
 * pays for it in every iteration. The engine here just supplies a scene; no frame is run.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/UiRect.h"

namespace hb {
namespace {

/// A level's HUD: 8 panels of 6 labelled buttons each, two canvases.
void buildHud(Scene& scene) {
    // 2 canvases x 4 panels x 6 buttons give 48 buttons, each with a label of its own.
    for (int c = 0; c < 2; ++c) {
        auto& canvas = scene.createObject("Canvas" + std::to_string(c));
        canvas.addComponent<Canvas>().sortOrder = c;
        for (int p = 0; p < 4; ++p) {
            auto& panel = scene.createObject("Panel", &canvas);
            // The panels' right anchors fall at 0.25, 0.5, 0.75 and 1 of the canvas width.
            panel.addComponent<UiRect>().anchorMax = {0.25f * static_cast<float>(p + 1), 1.0f, 0.0f};
            panel.addComponent<Image>();
            for (int b = 0; b < 6; ++b) {
                auto& button = scene.createObject("Button", &panel);
                button.addComponent<UiRect>().anchoredPosition = {0.0f, 60.0f * static_cast<float>(b), 0.0f};
                button.addComponent<Image>().sprite = "Hand";
                button.addComponent<Button>();
                auto& label = scene.createObject("Label", &button);
                label.addComponent<Text>().text = "59";
            }
        }
    }
}

void BM_UiFrame_LayoutAndDrawList(benchmark::State& state) {
    Engine engine;
    buildHud(engine.scene());
    for (auto _ : state) {
        // A new list each time, so growing it from empty is timed too.
        UiDrawList list;
        UiLayer::collect(engine.scene()).draw(list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_UiFrame_LayoutAndDrawList);

void BM_UiFrame_HitTest(benchmark::State& state) {
    Engine engine;
    buildHud(engine.scene());
    // Collected once outside the loop, so only the search itself is timed.
    const UiLayer layer = UiLayer::collect(engine.scene());
    for (auto _ : state) benchmark::DoNotOptimize(layer.hitTest({300.0f, 200.0f}));
}
BENCHMARK(BM_UiFrame_HitTest);

}  // namespace
}  // namespace hb
