#pragma once
#include <memory>

#include "platform/input/InputQueue.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Intents.h"
#include "platform/input/MouseLook.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/UiFixture.h"

namespace hb::test {

/// A UI scene with the real input system; events go through the queue as the window loop would push them.
class InputFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        InputQueue::drain();
        engine.addSystem(std::make_unique<InputSystem>(engine));
    }

    static InputEvent event(InputEvent::Kind kind, std::string key = {}) {
        InputEvent e;
        e.kind = kind;
        e.key = std::move(key);
        return e;
    }
    static void key(const std::string& name, bool down = true) {
        InputQueue::push(event(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, name));
    }
    static void pad(const std::string& name) { InputQueue::push(event(InputEvent::Kind::PadButtonDown, name)); }
    static void axis(const std::string& name, float value) {
        auto e = event(InputEvent::Kind::PadAxis, name);
        e.value = value;
        InputQueue::push(e);
    }
    /// A pointer event at window pixels (origin top left, as SDL gives them).
    static void pointer(InputEvent::Kind kind, float x, float y, long long finger = 0) {
        auto e = event(kind);
        e.x = x;
        e.y = y;
        e.button = 1;
        e.finger = finger;
        InputQueue::push(e);
    }
    void frame() { engine.frame(1.0f / 60.0f); }
};

}  // namespace hb::test
