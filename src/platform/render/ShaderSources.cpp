#include "platform/render/ShaderSources.h"

namespace hb::shaders {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aTangent;
layout(location = 3) in vec3 aBitangent;
layout(location = 4) in vec2 aUv;
layout(location = 5) in float aPlanar;
layout(location = 6) in vec4 aModel0;
layout(location = 7) in vec4 aModel1;
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec4 aModel3;
layout(location = 10) in vec4 aTintLayer;
layout(location = 11) in vec4 aParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vTangent;
out vec3 vBitangent;
out vec2 vUv;
out vec3 vTint;
flat out float vLayer;
flat out float vGlow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 s = max(vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz)), vec3(1e-5));
    vec3 ps = aPosition * s;
    // Flat faces measure texture space in scaled metres, so a long wall repeats its bricks.
    vec2 planarUv = vec2(dot(ps, normalize(aTangent * s)), dot(ps, normalize(aBitangent * s)));
    vec2 curvedUv = aUv * vec2(0.5 * (s.x + s.z), s.y);
    vUv = mix(curvedUv, planarUv, aPlanar) * aParams.x;
    mat3 m3 = mat3(model);
    vNormal = normalize(m3 * (aNormal / (s * s)));
    vTangent = normalize(m3 * aTangent);
    vBitangent = normalize(m3 * aBitangent);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Tints are picked as on screen; light works in linear terms.
    vTint = aTintLayer.rgb * aTintLayer.rgb;
    vLayer = aTintLayer.a;
    vGlow = aParams.y;
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
precision highp float;
precision highp sampler2DArray;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vTangent;
in vec3 vBitangent;
in vec2 vUv;
in vec3 vTint;
flat in float vLayer;
flat in float vGlow;
uniform sampler2DArray uAlbedo;
uniform sampler2DArray uNormalGloss;
uniform sampler2DShadow uShadow;
uniform mat4 uLightViewProj;
uniform int uShadowOn;
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
uniform float uOpacity;
out vec4 fragColor;

float shadowAt(vec3 world, vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec4 l = uLightViewProj * vec4(world + n * 0.04, 1.0);
    vec3 p = l.xyz / l.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One tap: the hardware compare filters 2x2 texels, soft enough and four times cheaper than a wider kernel.
    return texture(uShadow, vec3(p.xy, p.z - 0.0004));
}

vec3 filmic(vec3 c) {
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 albedo = texture(uAlbedo, vec3(vUv, vLayer));
    vec4 ng = texture(uNormalGloss, vec3(vUv, vLayer));
    vec3 n0 = normalize(vNormal);
    vec3 t = normalize(vTangent - n0 * dot(n0, vTangent));
    vec3 b = cross(n0, t) * sign(dot(cross(n0, t), vBitangent) + 1e-4);
    vec3 nt = ng.xyz * 2.0 - 1.0;
    vec3 n = normalize(t * nt.x + b * nt.y + n0 * nt.z);
    // Gamma 2: squares and roots are far cheaper than pow() on a software rasteriser.
    vec3 base = albedo.rgb * albedo.rgb * vTint;
    float gloss = ng.a;
    vec3 toEye = uCameraPos - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);

    float sh = shadowAt(vWorld, n0);
    float ndl = max(dot(n, uToSun), 0.0) * smoothstep(-0.05, 0.1, dot(n0, uToSun));
    vec3 h = normalize(uToSun + v);
    float power = mix(6.0, 96.0, gloss);
    float spec = pow(max(dot(n, h), 0.0), power) * gloss * (power + 8.0) / 40.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = base * (ambient + uSunColor * ndl * sh) + uSunColor * spec * sh * ndl;
    // A uniform loop bound: the software rasteriser then runs only the lamps there are.
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - vWorld;
        float r = length(d);
        float att = clamp(1.0 - r / uPointPosRange[i].w, 0.0, 1.0);
        color += base * (max(dot(n, d / max(r, 1e-4)), 0.0) * att * att) * uPointColor[i];
    }
    // A glowing surface shines by itself, bright enough to bloom through the tone curve.
    color = mix(color, base * 1.6, vGlow);
    float fog = 1.0 - exp(-dist * uFogDensity);
    // Fog after tone mapping, so the far distance melts into the sky's own colour.
    vec3 display = sqrt(filmic(color));
    fragColor = vec4(mix(display, uFogColor, fog), albedo.a * uOpacity);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 6) in vec4 aModel0;
layout(location = 7) in vec4 aModel1;
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(#version 330 core
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle over the whole screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uToSun;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uClouds;
uniform float uSunDisc;
uniform float uTime;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

void main() {
    vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = dir.y;
    vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(up, 0.0, 1.0)));
    if (up < 0.0) sky = mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    float sunDot = max(dot(dir, uToSun), 0.0);
    sky += vec3(1.0, 0.85, 0.6) * pow(sunDot, 12.0) * 0.25 * uSunDisc;
    if (up > 0.02) {
        vec2 uv = dir.xz / (up + 0.08) * 1.6 + vec2(uTime * 0.01, 0.0);
        float c = noise(uv) * 0.55 + noise(uv * 2.3) * 0.3 + noise(uv * 5.1) * 0.15;
        float cover = smoothstep(0.45, 0.78, c) * smoothstep(0.0, 0.12, up);
        sky = mix(sky, uClouds - 0.12 * (1.0 - c), cover * 0.85);
    }
    sky = mix(sky, vec3(1.0, 0.98, 0.9), smoothstep(0.9994, 0.9997, sunDot) * uSunDisc);
    fragColor = vec4(sky, 1.0);
}
)";

const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec2 aUv;
layout(location = 6) in vec4 aModel0;
layout(location = 7) in vec4 aModel1;
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec4 aModel3;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aRegion;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // The picture's top edge lies towards the object's forward (+Z).
    vUv = vec2(mix(aRegion.z, aRegion.x, aUv.x), mix(aRegion.y, aRegion.w, aUv.y));
    vColor = aColor;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

const char* const kSpriteFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uAtlas;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uLight;
out vec4 fragColor;
void main() {
    vec4 c = texture(uAtlas, vUv) * vColor;
    if (c.a < 0.01) discard;
    float fog = 1.0 - exp(-length(uCameraPos - vWorld) * uFogDensity);
    fragColor = vec4(mix(c.rgb * uLight, uFogColor, fog), c.a);
}
)";

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vMode = aMode;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in float vMode;
uniform sampler2D uSprites;
uniform sampler2D uFont;
uniform sampler2D uCamera;
out vec4 fragColor;
void main() {
    if (vMode < 0.5) {
        fragColor = texture(uSprites, vUv) * vColor;
    } else if (vMode < 1.5) {
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d) * 0.7, 1e-3);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        vec4 c = texture(uCamera, vUv) * vColor;
        if (vMode > 2.5) {
            float r = length(vLocal - 0.5);
            c.a *= 1.0 - smoothstep(0.5 - fwidth(r) * 1.5, 0.5, r);
        }
        fragColor = c;
    }
}
)";

}  // namespace hb::shaders
