#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ObjectRef.h"

namespace hb {

class Button;
class UiLayer;

/// Keyboard and gamepad navigation: the buttons of the topmost visible UiPanel, or with no panel up those of the
/// topmost UiScreen, one of them focused (drawn with a frame). Game thread.
class FocusRing {
public:
    /// Follows the UI as it stands: the topmost panel or screen, its buttons in reading order (rows from the top,
    /// each from the left), the focus kept, or set to
    /// the scope's first focus (else its first interactable button) when the scope changed. A screen gets back the
    /// focus it had when a panel over it closes. Returns whether there is a scope.
    bool refresh(const UiLayer& layer);
    /// Whether the last refresh found a panel or a screen.
    bool open() const { return scope_.get() != nullptr; }
    /// The scope's object (the panel or the screen's canvas), or nullptr.
    SceneObject* panel() const { return scope_.get(); }
    /// Whether the scope is a whole screen rather than a panel.
    bool onScreen() const { return onScreen_; }
    /// Moves the focus `step` interactable buttons on (negative: back), wrapping.
    void step(int step);
    /// Moves the focus to the nearest interactable button in `direction` (x right, y up); with none that way, one
    /// step along the ring, forwards for right and down, so the edges wrap.
    void move(glm::vec2 direction);
    /// Presses the focused button; false when there is none or it ignored the press.
    bool pressFocused();
    /// Presses the scope's cancel button; false when it has none or it ignored the press.
    bool cancel();
    /// Drops the focus and its frame (scene going).
    void clear();

private:
    struct Entry {
        ObjectRef object;
        glm::vec2 centre{0.0f};
        float height = 0.0f;
    };
    void sortInReadingOrder();
    Button* focused() const;
    void focus(SceneObject* object);
    const Entry* entryOf(const SceneObject* object) const;
    ObjectRef scope_;
    bool onScreen_ = false;
    ObjectRef firstFocus_, cancel_;
    ObjectRef focused_;
    ObjectRef screenFocus_;  // the focus a screen had under the panel now over it
    std::vector<Entry> buttons_;
};

}  // namespace hb
