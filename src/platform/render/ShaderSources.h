#pragma once

namespace hb::shaders {

// GLSL 330 core written to the GLES 3.0 subset (no geometry stages, no desktop-only built-ins), so the port only
// swaps the version line.
/// The sun's shadow and the lamps' light, the same sums per pixel and per vertex: both stages of the lit programs
/// take it after their defines.
extern const char* const kLightSums;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kScreenVertex;
extern const char* const kFxaaFragment;
extern const char* const kCopyFragment;

}  // namespace hb::shaders
