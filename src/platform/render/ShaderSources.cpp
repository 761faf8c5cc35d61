/*
 * Keeps the GLSL for the lit world, the depth pass, the sky, sprites, the UI and full-screen
 * pictures as C strings. The world, depth and sprite stages share vertex slots (position in 0, the
 * model matrix's columns in 6 to 9), so a slot moved in one must move in the others. Macros choose
 * variants at compile time; BAKED and STILL must be defined alike in both lit stages, because they
 * change the varyings passed between them. Lit colours are squared into linear light, summed,
 * tone-mapped and rooted back, while sky, sprites and UI work directly in display values.
 */
#include "platform/render/ShaderSources.h"

namespace hb::shaders {

// Has no #version line, so it must be placed after one, ahead of the code that calls shadowAt or
// lampLight. The push of 0.04 along the normal and the 0.0004 taken off the depth keep a surface
// from shadowing itself. A lamp fades by the square of its remaining reach: with range 10 and
// distance 5, att is 0.5 and the weight 0.25. With `lamps` at 2, the steps at 0.5 and 1.5 pass and
// those at 2.5 and 3.5 give 0. The 1e-8 floor keeps inversesqrt finite when a lamp sits on the
// surface.
const char* const kLightSums = R"(
precision highp float;
precision highp sampler2DShadow;
uniform sampler2DShadow uShadow;
uniform mat4 uLightViewProj;
uniform int uShadowOn;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];

// Two taps `spread` apart on a diagonal, each filtered over 2x2 texels by the compare itself: with a spread of some
// texels, a soft edge some three texels wide. Beyond the map's square everything is lit; a step, not a branch
// (llvmpipe runs both sides of one).
float shadowAt(vec3 world, vec3 n, vec2 spread) {
    vec4 l = uLightViewProj * vec4(world + n * 0.04, 1.0);
    vec3 p = l.xyz * 0.5 + 0.5;
    float z = p.z - 0.0004;
    float lit = 0.5 * (texture(uShadow, vec3(p.xy + spread, z)) + texture(uShadow, vec3(p.xy - spread, z)));
    vec2 inside = step(vec2(0.0), p.xy) * step(p.xy, vec2(1.0));
    return mix(1.0, lit, inside.x * inside.y * step(p.z, 1.0) * float(uShadowOn));
}

// Every lamp slot, unrolled: a loop as long as the mesh's own count would fetch each lamp per pixel, which costs far
// more than the sums. Slots past `lamps` (the mesh's count) and the view's are weighed by nothing.
vec3 lampLight(vec3 base, vec3 world, vec3 n, float lamps) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec3 d = uPointPosRange[i].xyz - world;
        float r2 = max(dot(d, d), 1e-8);
        float inv = inversesqrt(r2);
        float att = clamp(1.0 - r2 * inv / uPointPosRange[i].w, 0.0, 1.0) * step(float(i) + 0.5, lamps);
        light += base * (max(dot(n, d) * inv, 0.0) * att * att) * uPointColor[i];
    }
    return light;
}
)";

// Dividing the normal by the squared scale leaves, after the model matrix, the inverse scale that
// keeps it square to a stretched face. Edges, height and chart coordinates expect a mesh spanning
// -0.5 to 0.5 on each axis. A 3 x 0.1 x 3 slab is wide and low, so its top gets vContact 2; the
// sides of a wall 2.5 high get 1. With BAKED, aParams.y is a chart index: 12 on a top face (2)
// fetches texel 14. vLamps then carries that index, so this variant must not feed a MAP fragment,
// which reads it as a lamp count.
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
// uv scale, lamps to light it (BAKED: its first face chart), contact darkening on, glow
layout(location = 11) in vec4 aParams;
uniform mat4 uViewProj;
// Light probes: ambient light from above and below over the level, when a bake has made them.
uniform sampler3D uProbeUp;
uniform sampler3D uProbeDown;
uniform vec3 uProbeOrigin;
uniform vec3 uProbeStep;  // 1 / spacing
uniform vec3 uProbeCount;
uniform float uProbesOn;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#ifdef BAKED
// Per face chart: corner and size in the lightmap.
uniform samplerBuffer uCharts;
out vec2 vLightUv;
#else
out vec3 vAmbientUp;
out vec3 vAmbientDown;
#endif
#ifdef STILL
// A still mesh with no charts is lit at its corners, not per pixel: the probes, the sun (its shadow looked up at the
// corner) and the lamps. They are small or far, or a roof's plain slope, and seldom show the difference.
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec3 vLight;
#endif
// The same sums as the depth pass, to the bit: colour is drawn where depth is equal.
invariant gl_Position;
out vec3 vWorld;
out vec3 vNormal;
// Flat: one value per face (flat faces) or a facet's worth of error under the normal map (curved ones), and no
// interpolation to pay per pixel.
flat out vec3 vTangent;
flat out vec3 vBitangent;
out vec2 vUv;
flat out vec3 vTint;
out vec4 vEdges;
out float vHeight;
flat out float vLayer;
flat out float vLamps;
flat out float vContact;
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
    vec3 n = normalize(m3 * (aNormal / (s * s)));
    vec3 t = normalize(m3 * aTangent);
    t = normalize(t - n * dot(n, t));
    vNormal = n;
    vTangent = t;
    vBitangent = cross(n, t) * sign(dot(cross(n, t), m3 * aBitangent) + 1e-4);
    // Metres to the box's sides and up from its base: where it meets the floor and a floor meets its walls.
    vEdges = vec4((0.5 + aPosition.x) * s.x, (0.5 - aPosition.x) * s.x, (0.5 + aPosition.z) * s.z, (0.5 - aPosition.z) * s.z);
    vHeight = (0.5 + aPosition.y) * s.y;
    float wide = step(2.0, min(s.x, s.z)) * step(s.y, 0.5);
    float tall = step(0.5, s.y);
    // 1: darken near the base (walls, furniture); 2: near the edges of the top (floors); 0: neither.
    vContact = aParams.z * (abs(aNormal.y) > 0.5 ? (aNormal.y > 0.0 ? 2.0 * wide : 0.0) : tall);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#ifndef BAKED
    // Per vertex: the probes are metres apart, a pixel's own sample would look the same.
    vec3 cell = ((world.xyz - uProbeOrigin) * uProbeStep + 0.5) / uProbeCount;
    vAmbientUp = mix(uSkyAmbient, textureLod(uProbeUp, cell, 0.0).rgb, uProbesOn);
    vAmbientDown = mix(uGroundAmbient, textureLod(uProbeDown, cell, 0.0).rgb, uProbesOn);
#ifdef STILL
    // One shadow tap at the corner: the two of a pixel would fall on the same texel here.
    float sun = shadowAt(world.xyz, n, vec2(0.0));
    vLight = mix(vAmbientDown, vAmbientUp, n.y * 0.5 + 0.5) + uSunColor * (max(dot(n, uToSun), 0.0) * sun) +
             lampLight(vec3(1.0), world.xyz, n, aParams.y);
#endif
#else
    // A box face's (s, t): along (z, y) on the X faces, (x, z) on the Y faces, (x, y) on the Z faces.
    vec3 an = abs(aNormal);
    int face;
    vec2 st;
    if (an.x > 0.5) {
        face = aNormal.x > 0.0 ? 0 : 1;
        st = aPosition.zy;
    } else if (an.y > 0.5) {
        face = aNormal.y > 0.0 ? 2 : 3;
        st = aPosition.xz;
    } else {
        face = aNormal.z > 0.0 ? 4 : 5;
        st = aPosition.xy;
    }
    vec4 chart = texelFetch(uCharts, int(aParams.y + 0.5) + face);
    vLightUv = chart.xy + (st + 0.5) * chart.zw;
#endif
    // Tints are picked as on screen; light works in linear terms.
    vTint = aTintLayer.rgb * aTintLayer.rgb;
    vLayer = aTintLayer.a;
    vLamps = aParams.y;
    vGlow = aParams.w;
    gl_Position = uViewProj * world;
}
)";

// Written for a software rasteriser as much as for a GPU: every texture tap and division is paid per pixel, and
// llvmpipe runs both sides of a branch that differs between pixels, so there are none; the lamps each mesh is not
// reached by weigh nothing (lampLight, kLightSums).
const char* const kLitFragment = R"(#version 330 core
precision highp float;
precision highp sampler2DArray;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
flat in vec3 vTangent;
flat in vec3 vBitangent;
in vec2 vUv;
flat in vec3 vTint;
in vec4 vEdges;
in float vHeight;
flat in float vLayer;
flat in float vLamps;
flat in float vContact;
flat in float vGlow;
uniform sampler2DArray uAlbedo;
uniform sampler2DArray uNormalGloss;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uOpacity;
#ifdef BAKED
in vec2 vLightUv;
uniform sampler2D uLightmap;
#else
in vec3 vAmbientUp;
in vec3 vAmbientDown;
#endif
#ifdef STILL
in vec3 vLight;
#endif
out vec4 fragColor;

float contactAt() {
    if (vContact < 0.5) return 1.0;
    if (vContact < 1.5) return mix(0.55, 1.0, smoothstep(0.0, 0.35, vHeight));
    float edge = min(min(vEdges.x, vEdges.y), min(vEdges.z, vEdges.w));
    return mix(0.6, 1.0, smoothstep(0.0, 0.45, edge));
}

vec3 filmic(vec3 c) {
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 albedo = texture(uAlbedo, vec3(vUv, vLayer));
    // Gamma 2: squares and roots are far cheaper than pow() on a software rasteriser.
    vec3 base = albedo.rgb * albedo.rgb * vTint;
#ifdef MAP
    // A map seen from straight above: the sun, the sky and the lamps on the faces, nothing finer at its size.
    vec3 up = normalize(vNormal);
    vec3 lit = base * (mix(uGroundAmbient, uSkyAmbient, up.y * 0.5 + 0.5) + uSunColor * max(dot(up, uToSun), 0.0)) + lampLight(base, vWorld, up, vLamps);
    fragColor = vec4(sqrt(filmic(mix(lit, base * 1.6, vGlow))), albedo.a * uOpacity);
#elif defined(BAKED)
    // Baked: the light falling here was worked out once (sun, lamps, sky, bounces, shadows); A is the sun seen.
    vec4 baked = texture(uLightmap, vLightUv);
    vec3 color = base * (baked.rgb * baked.rgb * 4.0);
    vec3 toEye = uCameraPos - vWorld;
    float dist = length(toEye);
#ifdef GLOSSY
    float gloss = texture(uNormalGloss, vec3(vUv, vLayer)).a;
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, uToSun), 0.0) * baked.a;
    float nh = max(dot(n, normalize(uToSun + toEye / max(dist, 1e-4))), 0.0);
    float power = mix(6.0, 96.0, gloss);
    color += uSunColor * (nh / (power - power * nh + nh) * gloss * (power + 8.0) / 40.0 * ndl);
#endif
    color = mix(color, base * 1.6, vGlow);
    float fog = 1.0 - exp(-dist * uFogDensity);
    fragColor = vec4(mix(sqrt(filmic(color)), uFogColor, fog), albedo.a * uOpacity);
#elif defined(STILL)
    vec3 color = mix(base * vLight, base * 1.6, vGlow);
    float fog = 1.0 - exp(-length(uCameraPos - vWorld) * uFogDensity);
    fragColor = vec4(mix(sqrt(filmic(color)), uFogColor, fog), albedo.a * uOpacity);
#else
    vec4 ng = texture(uNormalGloss, vec3(vUv, vLayer));
    vec3 n0 = normalize(vNormal);
    vec3 nt = ng.xyz * 2.0 - 1.0;
    vec3 n = normalize(vTangent * nt.x + vBitangent * nt.y + n0 * nt.z);
    float gloss = ng.a;
    vec3 toEye = uCameraPos - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);

    float facing = dot(n0, uToSun);
    float sh = shadowAt(vWorld, n0, vec2(0.6, 0.9) * uShadowTexel);
    float ndl = max(dot(n, uToSun), 0.0) * smoothstep(-0.05, 0.1, facing) * sh;
    float nh = max(dot(n, normalize(uToSun + v)), 0.0);
    float power = mix(6.0, 96.0, gloss);
    // Schlick's stand-in for pow(nh, power): one division.
    float spec = nh / (power - power * nh + nh) * gloss * (power + 8.0) / 40.0;
    vec3 ambient = mix(vAmbientDown, vAmbientUp, n.y * 0.5 + 0.5) * contactAt();
    vec3 color = base * (ambient + uSunColor * ndl) + uSunColor * (spec * ndl);
    color += lampLight(base, vWorld, n, vLamps);
    // A glowing surface shines by itself, bright enough to bloom through the tone curve.
    color = mix(color, base * 1.6, vGlow);
    float fog = 1.0 - exp(-dist * uFogDensity);
    // Fog after tone mapping, so the far distance melts into the sky's own colour.
    vec3 display = sqrt(filmic(color));
    fragColor = vec4(mix(display, uFogColor, fog), albedo.a * uOpacity);
#endif
}
)";

// The matrix is built and multiplied in the same steps as in kLitVertex, and both declare
// gl_Position invariant. Change one without the other, even just the order of the multiplications,
// and depths may differ in their last bits, so that an equal-depth test drops pixels of the colour
// pass in speckles. The attributes read here sit in the slots the lit stage uses for them, so the
// same vertex and instance layout serves both, and uViewProj alone decides whose view is drawn.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 6) in vec4 aModel0;
layout(location = 7) in vec4 aModel1;
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec4 aModel3;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
}
)";

// The depth comes from the rasteriser, so the white written here carries no information and medium
// precision is enough. With no discard and no write to gl_FragDepth, the depth test can run before
// this stage; adding either would cost that, and a discard would also leave holes in the depth
// that the colour pass does not know of.
const char* const kDepthFragment = R"(#version 330 core
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Takes no attributes: vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), whose
// triangle covers the screen. With z equal to w the depth lands on the far plane, so over a depth
// buffer cleared to 1 the test must let equal values pass. Each ray runs from the near to the far
// plane, both divided by their own w first. It is left at its full length because unit vectors at
// the corners would no longer interpolate linearly; kSkyFragment normalises it per pixel.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec3 vDir;
void main() {
    // One triangle over the whole screen, at the far plane. The view ray is worked out per corner: it is linear
    // across the screen, so the rasteriser's interpolation gives every pixel its own.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The noise texture must repeat and be filtered linearly: for a coordinate of 3.25 the curve turns
// the fraction 0.25 into 0.156, and the half texel added puts whole numbers on texel centres.
// Below the horizon the ground colour is reached in full at up = -0.25. The 0.08 added to the
// divisor keeps cloud coordinates bounded near the horizon, where the cover also fades to nothing.
// The glow is the twelfth power of sunDot, by multiplication alone. The disc is solid within about
// 1.4 degrees of the sun and gone at 2.
const char* const kSkyFragment = R"(#version 330 core
precision highp float;
in vec3 vDir;
uniform vec3 uToSun;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uClouds;
uniform float uSunDisc;
uniform float uTime;
// Random values on a lattice, one per texel, repeating every 256.
uniform sampler2D uCloudNoise;
out vec4 fragColor;

// Value noise: the lattice's four values blended along an S-curve. The filter blends them in one tap when the
// point is moved to where its linear blend is the curve's.
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return texture(uCloudNoise, (i + f + 0.5) * (1.0 / 256.0)).r;
}

void main() {
    vec3 dir = normalize(vDir);
    float up = dir.y;
    vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(up, 0.0, 1.0)));
    if (up < 0.0) sky = mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    float sunDot = max(dot(dir, uToSun), 0.0);
    float s4 = sunDot * sunDot;
    s4 *= s4;
    sky += vec3(1.0, 0.85, 0.6) * (s4 * s4 * s4) * 0.25 * uSunDisc;
    if (up > 0.02) {
        vec2 uv = dir.xz / (up + 0.08) * 1.6 + vec2(uTime * 0.01, 0.0);
        // Two octaves: a third, four more sines a pixel, adds detail too fine to see behind the fog.
        float c = noise(uv) * 0.62 + noise(uv * 2.3) * 0.38;
        float cover = smoothstep(0.45, 0.78, c) * smoothstep(0.0, 0.12, up);
        sky = mix(sky, uClouds - 0.12 * (1.0 - c), cover * 0.85);
    }
    sky = mix(sky, vec3(1.0, 0.98, 0.9), smoothstep(0.9994, 0.9997, sunDot) * uSunDisc);
    fragColor = vec4(sky, 1.0);
}
)";

// Slots 10 and 11, which hold tint and surface parameters for lit meshes, hold a colour and an
// atlas rectangle here, so instance data must be filled for the program that reads it. The
// rectangle is two opposite corners, xy and zw, and u runs backwards across it: for (0.25, 0.5,
// 0.375, 0.625), aUv (0,0) reads (0.375, 0.5) and (1,1) reads (0.25, 0.625). Swapping z and x in
// the first mix would mirror each picture.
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

// Pixels under 1% alpha are discarded, so they write neither colour nor depth; the tint's alpha
// counts too, and a sprite faded that far disappears altogether. Colours are neither squared nor
// tone-mapped, so uLight scales the display value directly. The fog formula is the lit shader's,
// which makes a sprite fade with the ground around it: density 0.02 at distance 50 gives 1 -
// exp(-1), about 0.63. Fog changes the colour and leaves alpha alone, so the output is straight
// alpha, not premultiplied.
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

// Positions are pixels from the top left with y downwards, so y is flipped: on a 1280 x 720 screen
// (320, 180) becomes (-0.5, 0.5). uScreen must not be zero. The CIRCLE variant measures vLocal
// from 0.5, so aLocal has to run from 0 to 1 across the quad for the circle to touch its sides. In
// the TEXT variant the red channel is a distance with the glyph's outline at 0.5 and the rim's at
// 0.3; between them the fill is 0, which leaves black at 0.8 of the text's alpha.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// One source, three programs (TEXT, CIRCLE or neither): a branch on the kind of quad would cost every pixel all
// three kinds on a software rasteriser.
const char* const kUiFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
#ifdef TEXT
    // Every line gets a dark rim, so it reads over any picture: a sunlit wall, snow, the sky.
    const float kRim = 0.2;
    float d = texture(uImage, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float rim = smoothstep(0.5 - kRim - w, 0.5 - kRim + w, d);
    fragColor = vec4(vColor.rgb * fill, vColor.a * max(fill, rim * 0.8));
#else
    vec4 c = texture(uImage, vUv) * vColor;
#ifdef CIRCLE
    float r = length(vLocal - 0.5);
    c.a *= 1.0 - smoothstep(0.5 - fwidth(r) * 1.5, 0.5, r);
#endif
    fragColor = c;
#endif
}
)";

const char* const kScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    // One triangle over the whole screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A picture over the whole screen, filtered as it is scaled.
const char* const kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

// Edge smoothing in its cheapest form, as a software rasteriser pays for it: every tap of every pixel is paid,
// edge or not (both sides of a branch are run), so the four neighbours are read unfiltered and the edge is blended
// with two filtered taps along it.
const char* const kFxaaFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    float n = luma(texelFetch(uScene, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb);
    float s = luma(texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb);
    float e = luma(texelFetch(uScene, ivec2(min(p.x + 1, last.x), p.y), 0).rgb);
    float w = luma(texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0).rgb);
    float lm = luma(m);
    float lo = min(lm, min(min(n, s), min(e, w)));
    float hi = max(lm, max(max(n, s), max(e, w)));
    // Along the edge: across the brightness slope.
    vec2 dir = vec2(s - n, e - w);
    float reduce = max((n + s + e + w) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb + texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
    float edge = step(max(0.05, hi * 0.125), hi - lo);
    fragColor = vec4(mix(m, a, edge), 1.0);
}
)";

}  // namespace hb::shaders
