#pragma once

namespace hb::shaders {

// GLSL 330 core written to the GLES 3.0 subset (no geometry stages, no desktop-only built-ins), so the port only
// swaps the version line.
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
