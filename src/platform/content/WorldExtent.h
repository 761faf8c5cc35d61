#pragma once

#include "platform/content/ObjectSpec.h"

namespace hb::content {

/// Farther from the origin than this (metres) nothing belongs in a level: physics and navigation lose their
/// precision long before, and the navmesh grid could not hold it.
inline constexpr float kWorldLimit = 1.0e7f;

/// Throws LoadError at the object of `spec` (or one of its children, once made) that lies or reaches beyond
/// kWorldLimit, or whose place or collider is not a finite number.
void checkWorldExtent(const ObjectSpec& spec);

}  // namespace hb::content
