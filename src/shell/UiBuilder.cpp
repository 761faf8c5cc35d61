/*
 * Builds UI objects in code by stacking one helper on another: a rectangle is a child object with
 * a UiRect, an image adds an Image to a rectangle, and a button is an image with a Button and a
 * text child. Each helper returns a reference to what it made, so a caller can change it further.
 */
#include "shell/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace hb::ui {

SceneObject& rect(SceneObject& parent, std::string name, glm::vec2 centre, glm::vec2 size) {
    SceneObject& o = parent.scene().createObject(std::move(name), &parent);
    auto& r = o.addComponent<UiRect>();
    r.anchoredPosition = {centre, 0.0f};
    r.sizeDelta = {size, 0.0f};
    return o;
}

SceneObject& image(SceneObject& parent, std::string name, glm::vec2 centre, glm::vec2 size, const std::string& sprite,
                   glm::vec3 color, float alpha) {
    SceneObject& o = rect(parent, std::move(name), centre, size);
    auto& img = o.addComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    img.alpha = alpha;
    img.raycastTarget = false;
    return o;
}

Text& text(SceneObject& parent, std::string name, glm::vec2 centre, glm::vec2 size, std::string words, float fontSize,
           std::string alignment) {
    auto& t = rect(parent, std::move(name), centre, size).addComponent<Text>();
    t.text = std::move(words);
    t.fontSize = fontSize;
    t.alignment = std::move(alignment);
    return t;
}

Text& button(SceneObject& parent, std::string name, glm::vec2 centre, glm::vec2 size, std::string label,
             glm::vec3 color, std::function<void()> onPress) {
    SceneObject& o = image(parent, std::move(name), centre, size, "Button", color);
    // image() turns raycastTarget off, so the button has to turn it on again to be pressed.
    o.component<Image>()->raycastTarget = true;
    auto& b = o.addComponent<Button>();
    b.pressedSprite = "ButtonPressed";
    b.onPress = std::move(onPress);
    // The label covers the whole button, with a font 0.45 of its height: 100 pixels give size 45.
    return text(o, "Label", {0.0f, 0.0f}, size, std::move(label), size.y * 0.45f);
}

}  // namespace hb::ui
