#pragma once
#include <vector>

#include "platform/core/ObjectRef.h"

namespace hb {

class Button;
class UiLayer;

/// Keyboard and gamepad navigation of panels: the buttons of the topmost visible UiPanel form a ring, one of them
/// focused (drawn with a frame). Game thread.
class FocusRing {
public:
    /// Follows the UI as it stands: the topmost panel, its buttons in draw order, the focus kept or set to the first
    /// interactable one. Returns whether a panel is open.
    bool refresh(const UiLayer& layer);
    /// Whether the last refresh found a panel.
    bool open() const { return panel_.get() != nullptr; }
    /// The open panel's object, or nullptr.
    SceneObject* panel() const { return panel_.get(); }
    /// Moves the focus `step` interactable buttons on (negative: back), wrapping.
    void step(int step);
    /// Presses the focused button; false when there is none or it ignored the press.
    bool pressFocused();
    /// Drops the focus and its frame (scene going).
    void clear();

private:
    Button* focused() const;
    void focus(SceneObject* object);
    ObjectRef panel_;
    ObjectRef focused_;
    std::vector<ObjectRef> buttons_;
};

}  // namespace hb
