#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace hb {

class SceneObject;
class Text;

/// UI objects made by code (the settings screen's rows), laid out like the scene files' ones: a centre and a size in
/// the canvas's reference pixels, from the middle of the parent.
namespace ui {

/// An empty rectangle.
SceneObject& rect(SceneObject& parent, std::string name, glm::vec2 centre, glm::vec2 size);
/// A rectangle showing `sprite` ("" a plain one) in `color`, taking no presses.
SceneObject& image(SceneObject& parent, std::string name, glm::vec2 centre, glm::vec2 size, const std::string& sprite,
                   glm::vec3 color, float alpha = 1.0f);
/// A line of text; alignment "left", "center" or "right".
Text& text(SceneObject& parent, std::string name, glm::vec2 centre, glm::vec2 size, std::string words,
           float fontSize, std::string alignment = "center");
/// A button with a centred label that runs `onPress`; returns the label.
Text& button(SceneObject& parent, std::string name, glm::vec2 centre, glm::vec2 size, std::string label,
             glm::vec3 color, std::function<void()> onPress);

}  // namespace ui
}  // namespace hb
