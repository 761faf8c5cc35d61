#pragma once
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A screen-space canvas: everything beneath it is laid out in reference pixels scaled to the window. Disabling the
/// component hides its whole subtree and takes it out of hit-testing.
class Canvas final : public Component {
    HB_COMPONENT(Canvas)
public:
    float referenceWidth = 1920.0f;
    float referenceHeight = 1080.0f;
    /// 0 scales with the window's width, 1 with its height; values between blend the two scales in log space, so a
    /// halfway setting grows as the geometric mean of the two.
    float matchWidthOrHeight = 0.5f;
    /// Instead of the blend: the largest scale at which the whole reference area fits the window, so a layout made
    /// for one shape holds together at any other (wider windows gain room at the sides, taller ones above and below).
    bool expand = false;
    /// Higher orders draw later, on top; equal orders keep creation order.
    int sortOrder = 0;

    /// The player's UI scale, multiplying every canvas's: 0.8 .. 1.5.
    static inline float playerScale = 1.0f;

    static void describe(TypeBuilder<Canvas>& t);

    /// The scale the UI was last laid out at (UiLayer::collect), the player's UI scale held there so that what the
    /// canvas shows still fits the window; 0 before the first layout.
    mutable float shownScale = 0.0f;

    /// Screen pixels per reference pixel for a window of `width` x `height` pixels, without the player's UI scale.
    float baseScale(float width, float height) const;
    /// The player's UI scale on top: baseScale times playerScale. UiLayer holds it back where the layout would not fit.
    float scaleFactor(float width, float height) const;
    /// shownScale once laid out, else scaleFactor.
    float layoutScale(float width, float height) const {
        return shownScale > 0.0f ? shownScale : scaleFactor(width, height);
    }
};

}  // namespace hb
