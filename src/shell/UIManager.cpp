#include "shell/UIManager.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace hb {
namespace {
Ref<UIManager> registered;
}

void UIManager::describe(TypeBuilder<UIManager>&) {}
HB_REGISTER(UIManager);

UIManager* UIManager::Instance() {
    UIManager* live = registered.component();
    return live && !live->object().destroyed() ? live : nullptr;
}

void UIManager::onCreate() {
    Time::scale = 1.0f;
    if (!Instance()) registered = Ref<UIManager>(&object());
}

void UIManager::onStart() { Time::targetFrameRate = 60; }

void UIManager::onFrame() {
    // Every frame, so the text is rebuilt only when the target changes: the line costs no allocation here.
    if (lineLength_ == 0 || loggedRate_ != Time::targetFrameRate) {
        loggedRate_ = Time::targetFrameRate;
        const auto end = std::to_chars(line_, line_ + sizeof line_, loggedRate_).ptr;
        lineLength_ = static_cast<int>(end - line_);
    }
    Log::debug(std::string_view(line_, static_cast<std::size_t>(lineLength_)));
}

}  // namespace hb
