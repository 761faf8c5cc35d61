#pragma once
#include "platform/core/TypeBuilder.h"

namespace hb {

/// App-wide settings for the scene that carries it: game time at normal speed, a 60 fps target, and the target
/// written to the debug log every frame. Game thread.
class UIManager : public Behaviour {
    HB_COMPONENT(UIManager)
public:
    static void describe(TypeBuilder<UIManager>& t);

    /// The first live UIManager created (a later one takes over once it is gone with its scene), or nullptr.
    static UIManager* Instance();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    int loggedRate_ = 0;
    char line_[16] = {};
    int lineLength_ = 0;
};

}  // namespace hb
