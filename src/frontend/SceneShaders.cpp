/*
 * Holds the GLSL sources of the scene's passes and builds their variants. Two macros carry the
 * code that several fragment stages share, sky colour, fog and noise in one and the sun's shadow
 * in the other, and string concatenation pastes them in behind the #version line. Features are
 * switched by plain #if tests on names that Variant defines as 0 or 1, so the lit, water and
 * shadow sources must pass through it before they are compiled. The sky, post and line sources
 * test no such name and compile as they stand. Uniform names and attribute locations are a
 * contract with the code that draws: a change here needs its match there.
 */
#include "frontend/SceneShaders.h"

#include <utility>

namespace {

// SkyColor serves the sky, the fog and the water's reflection, so distant things fade into just
// the colour behind them. Only the sky passes a disc above 0; fog and reflections would otherwise
// show a second sun. In the squarings, `s128` starts as the 8th power and four doublings bring it
// to the 128th; three more give the 1024th. Fog guards its division for a point at the eye itself.
// Lattice keeps the top 24 bits of the product, giving a value from 0 up to but not including 1.
// Noise converts through ivec2 first, as a negative float has no defined uint value.
#define ISLE_GLSL_COMMON                                                                          \
    "uniform vec3 eye;\n"                                                                         \
    "uniform vec3 toSun;\n"                                                                       \
    "uniform vec2 fogRange;\n"                                                                    \
    "uniform float time;\n"                                                                       \
    "vec3 SkyColor(vec3 d, float disc) {\n"                                                       \
    "    vec3 zenith = vec3(0.23, 0.45, 0.82);\n"                                                 \
    "    vec3 horizon = vec3(0.72, 0.83, 0.93);\n"                                                \
    "    vec3 below = vec3(0.45, 0.60, 0.70);\n"                                                  \
    "    vec3 c = d.y > 0.0 ? mix(horizon, zenith, sqrt(clamp(d.y, 0.0, 1.0)))\n"                 \
    "                       : mix(horizon, below, clamp(-d.y * 5.0, 0.0, 1.0));\n"                \
    "    float s = max(dot(d, toSun), 0.0);\n"                                                    \
    "    /* Powers by squaring: pow() costs a software rasteriser a log and an exp. */\n"         \
    "    float s4 = s * s * s * s;\n"                                                             \
    "    float s128 = s4 * s4;\n"                                                                 \
    "    s128 *= s128; s128 *= s128; s128 *= s128; s128 *= s128;\n"                               \
    "    float s1024 = s128 * s128; s1024 *= s1024; s1024 *= s1024;\n"                            \
    "    /* A wide warm glow, and where the sky itself is drawn (disc > 0) a halo of a few\n"     \
    "       degrees, brightest at the limb, and the disc, its edge soft and its rim warmer. */\n" \
    "    float limb = smoothstep(0.9991, 0.99975, s);\n"                                          \
    "    c += vec3(1.0, 0.86, 0.62) * 0.28 * s4 * s4 * s4;\n"                                     \
    "    c += disc * (vec3(1.0, 0.88, 0.66) * (0.12 * s128 + 0.3 * s1024) +\n"                    \
    "                 mix(vec3(1.0, 0.8, 0.55), vec3(1.0, 0.98, 0.92), limb) * limb);\n"          \
    "    return c;\n"                                                                             \
    "}\n"                                                                                         \
    "vec3 Fog(vec3 color, vec3 worldPosition) {\n"                                                \
    "    vec3 v = worldPosition - eye;\n"                                                         \
    "    float d = length(v);\n"                                                                  \
    "    float f = smoothstep(fogRange.x, fogRange.y, d);\n"                                      \
    "    return mix(color, SkyColor(v / max(d, 1e-4), 0.0), f);\n"                                \
    "}\n"                                                                                         \
    "/* Value noise on an integer hash: a few integer multiplies a lattice point, where a\n"      \
    "   float hash took a dozen operations (and a software rasteriser pays every one). */\n"      \
    "float Lattice(uint n) {\n"                                                                   \
    "    return float((n * 1597334673u) >> 8) * (1.0 / 16777216.0);\n"                            \
    "}\n"                                                                                         \
    "float Noise(vec2 p) {\n"                                                                     \
    "    vec2 i = floor(p), f = fract(p);\n"                                                      \
    "    vec2 u = f * f * (3.0 - 2.0 * f);\n"                                                     \
    "    uvec2 k = uvec2(1597334673u, 3812015801u);\n"                                            \
    "    uvec2 a = uvec2(ivec2(i)) * k, b = a + k;\n"                                             \
    "    return mix(mix(Lattice(a.x ^ a.y), Lattice(b.x ^ a.y), u.x),\n"                          \
    "               mix(Lattice(a.x ^ b.y), Lattice(b.x ^ b.y), u.x), u.y);\n"                    \
    "}\n"

// With SHADOWS off the sun reaches everywhere; with SOFT_SHADOWS four filtered taps soften the
// edge, else one (which the sampler's own 2 × 2 filter already smooths).
#define ISLE_GLSL_SHADOW                                                                        \
    "#if SHADOWS\n"                                                                             \
    "uniform sampler2DShadow shadowMap;\n"                                                      \
    "uniform mat4 shadowMatrix;\n"                                                              \
    "uniform float shadowTexel;\n"                                                              \
    "float Sunlight(vec3 worldPosition, vec3 n) {\n"                                            \
    "    vec3 p = (shadowMatrix * vec4(worldPosition + n * 0.04, 1.0)).xyz * 0.5 + 0.5;\n"      \
    "    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n" \
    "    float bias = 0.0015;\n"                                                                \
    "#if SOFT_SHADOWS\n"                                                                        \
    "    float lit = 0.0;\n"                                                                    \
    "    for (int i = 0; i < 4; ++i) {\n"                                                       \
    "        vec2 o = vec2(i % 2 == 0 ? -0.5 : 0.5, i < 2 ? -0.5 : 0.5) * shadowTexel * 1.5;\n" \
    "        lit += texture(shadowMap, vec3(p.xy + o, p.z - bias));\n"                          \
    "    }\n"                                                                                   \
    "    return lit * 0.25;\n"                                                                  \
    "#else\n"                                                                                   \
    "    return texture(shadowMap, vec3(p.xy, p.z - bias));\n"                                  \
    "#endif\n"                                                                                  \
    "}\n"                                                                                       \
    "#else\n"                                                                                   \
    "float Sunlight(vec3 worldPosition, vec3 n) { return 1.0; }\n"                              \
    "#endif\n"

}  // namespace

namespace SceneShaders {

// Attribute locations are fixed by number: 0 position, 1 normal, 2 colour, 3 instance, 4 part. The
// order of steps matters: pose, then the instance's scale `w`, then wind, then the model matrix,
// and last the instance's offset, which is added in world space and so is neither turned nor
// scaled by the model. Adding 0.5 to the part rounds it, so 2.9999 picks matrix 3 and not 2. Wind
// grows with height: a corner at 0.4 sways by at most 0.1 along each axis, while one at the root,
// at 0, stays put.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 color;
layout(location = 3) in vec4 instance;
layout(location = 4) in float part;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
#if POSED
uniform mat4 pose[5];  // a figure's parts as it moves
#endif
uniform float time;
out vec3 worldPosition;
out vec3 worldNormal;
out vec3 vertexColor;
void main() {
#if POSED
    // A matrix picked by each corner's part: the dearest step of the vertex stage on a software
    // rasteriser, so only moving figures take it.
    mat4 posed = pose[int(part + 0.5)];
    vec3 p = (posed * vec4(position, 1.0)).xyz * instance.w;
    vec3 n = mat3(posed) * normal;
#else
    vec3 p = position * instance.w;
    vec3 n = normal;
#endif
#if GRASS
    // Grass bends in the wind, more at the tips, each tuft a little out of step.
    float phase = time * 1.6 + instance.x * 0.37 + instance.z * 0.23;
    p.xz += p.y * vec2(sin(phase), cos(phase * 0.8)) * 0.25;
#endif
    vec4 w = model * vec4(p, 1.0) + vec4(instance.xyz, 0.0);
    worldPosition = w.xyz;
    worldNormal = normalMatrix * n;
    vertexColor = color;
    gl_Position = viewProjection * w;
}
)";

// On terrain the vertex colour is data, not paint: red is the path mask, green lifts the sand.
// With the sea at 0, noise 0.5 and green 0, sand is full up to 0.75 m and gone at 1.65 m; green 1
// raises both by a metre. Dirt is laid over sand and rock over dirt, so a steep path shows rock.
// The normal is turned to the eye before any light is reckoned, as back faces are drawn too.
// Lamplight falls with the square of the remaining range: a quarter is left half way. Points
// outside the shadow map count as sunlit, and fog comes last so it covers all light.
const char* const kLitFragment = "#version 330 core\n" ISLE_GLSL_COMMON ISLE_GLSL_SHADOW R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec3 vertexColor;
uniform vec3 tint;
#if LAMP
uniform vec3 lampPosition;
uniform vec3 lampColor;
uniform vec3 lampDirection;
uniform float lampCone;     // cosine of the spot's half angle; −1 for a lamp shining all round
uniform float lampRange;
#endif
out vec4 fragment;

#if TERRAIN
uniform float shoreHeight;  // the sea's level: sand above it, dark wet ground below

// Painted by height, slope and the path mask (the vertex colour's red).
vec3 TerrainColor(vec3 p, vec3 n, float path) {
    float noise = Noise(p.xz * 0.3) * 0.6 + Noise(p.xz * 1.9) * 0.4;
#if FINE_DETAIL
    noise = noise * 0.82 + Noise(p.xz * 7.0) * 0.18;
    float sandDetail = Noise(p.xz * 4.0);
    float rockDetail = Noise(p.xz * 1.3 + p.y);
#else
    float sandDetail = noise;
    float rockDetail = noise;
#endif
    float slope = 1.0 - n.y;
    vec3 grass = mix(vec3(0.27, 0.47, 0.17), vec3(0.43, 0.60, 0.24), noise);
    vec3 sand = vec3(0.84, 0.76, 0.55) * (0.92 + 0.16 * sandDetail);
    vec3 dirt = vec3(0.52, 0.40, 0.27) * (0.85 + 0.3 * noise);
    vec3 rock = mix(vec3(0.42, 0.41, 0.39), vec3(0.58, 0.56, 0.52), rockDetail);
    // A prop drawn as ground (a shore) lifts the sand's reach by its corners' green, in metres.
    float sandWeight =
        1.0 - smoothstep(shoreHeight + 1.1, shoreHeight + 2.0, p.y + noise * 0.7 - vertexColor.g);
    vec3 c = mix(grass, sand, sandWeight);
    c = mix(c, dirt, smoothstep(0.35, 0.7, path + (noise - 0.5) * 0.35));
    c = mix(c, rock, smoothstep(0.22, 0.42, slope + (noise - 0.5) * 0.12));
    c *= mix(1.0, 0.55, clamp((shoreHeight - p.y) / 5.0, 0.0, 1.0));
    // Sand the waves wash over stays dark a little way up from the water.
    c *= 1.0 - 0.22 * (1.0 - smoothstep(0.1, 0.8, p.y - shoreHeight + (noise - 0.5) * 0.3));
    return c;
}
#endif

void main() {
    vec3 n = normalize(worldNormal);
    vec3 toEye = eye - worldPosition;
    if (dot(n, toEye) < 0.0) n = -n;
#if TERRAIN
    vec3 albedo = TerrainColor(worldPosition, n, vertexColor.r);
#else
    vec3 albedo = vertexColor * tint;
#endif
#if GLOW
    // Fire, sparks and lightning give off their own light: sun and shade leave them alone, and
    // the faces turned to the eye burn hottest, toward white, so a ball reads as a glow rather
    // than a painted one.
    float core = abs(dot(n, normalize(toEye)));
    vec3 glow = albedo * (1.15 + 0.45 * core) + vec3(0.45) * core * core * core;
    fragment = vec4(Fog(glow, worldPosition), 1.0);
#else
    float sun = max(dot(n, toSun), 0.0) * Sunlight(worldPosition, n);
    // Sky light from above, a warm bounce from the ground below.
    vec3 ambient = mix(vec3(0.36, 0.33, 0.28), vec3(0.50, 0.58, 0.70), n.y * 0.5 + 0.5);
    vec3 light = ambient + vec3(1.0, 0.94, 0.82) * sun * 0.85;
#if LAMP
    vec3 l = lampPosition - worldPosition;
    float d = length(l);
    l /= max(d, 1e-4);
    float cone = lampCone < -0.5 ? 1.0 : smoothstep(lampCone, lampCone + 0.08, dot(-l, lampDirection));
    float fall = clamp(1.0 - d / lampRange, 0.0, 1.0);
    light += lampColor * max(dot(n, l), 0.0) * fall * fall * cone;
#endif
    fragment = vec4(Fog(albedo * light, worldPosition), 1.0);
#endif
}
)";

// Places posed and still meshes exactly as the lit vertex stage does, so a shadow lines up with
// what casts it: a change to the pose, scale or offset there belongs here too. Normals and colours
// are not read, as only depth is kept. `lightViewProjection` must be the matrix the lit and water
// stages later receive as `shadowMatrix`, or they would look up the wrong spot.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 3) in vec4 instance;
layout(location = 4) in float part;
uniform mat4 model;
uniform mat4 lightViewProjection;
#if POSED
uniform mat4 pose[5];
#endif
void main() {
#if POSED
    vec3 p = (pose[int(part + 0.5)] * vec4(position, 1.0)).xyz * instance.w;
#else
    vec3 p = position * instance.w;
#endif
    gl_Position = lightViewProjection * (model * vec4(p, 1.0) + vec4(instance.xyz, 0.0));
}
)";

// Empty on purpose: the depth test writes the fragment's depth without any help from the shader,
// and there is no colour to put out.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Makes its corners from the vertex ids 0, 1 and 2, which give (−1, −1), (3, −1) and (−1, 3): one
// triangle that covers the whole screen with no seam across it, and no vertex buffer to fill. With
// z and w both 1 the depth comes out as 1.0, the far plane, so the draw needs a less-or-equal
// depth test. The direction runs from the near to the far point under each corner, so the eye's
// place is not needed; it is left unnormalized here so that it interpolates straight across the
// screen.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 inverseViewProjection;
out vec3 direction;
void main() {
    // One triangle over the whole screen, on the far plane.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = inverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = inverseViewProjection * vec4(p, -1.0, 1.0);
    direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Clouds lie on a flat sheet overhead: dividing by `d.y` finds where the ray meets it, which runs
// off to infinity at the horizon. Hence the cut at 0.02 and the fade up to 0.25, which hides the
// crowded, flickering far end. The two noises are weighed to sum to at most 1; cloud begins at
// 0.55, is full at 0.85 and covers at most 80 % of the sky behind it. Fog and water reflections
// call SkyColor alone, so they carry no clouds.
const char* const kSkyFragment = "#version 330 core\n" ISLE_GLSL_COMMON R"(
in vec3 direction;
out vec4 fragment;
void main() {
    vec3 d = normalize(direction);
    vec3 c = SkyColor(d, 1.0);
    // A few soft clouds drifting high up.
    if (d.y > 0.02) {
        vec2 at = d.xz / d.y * 0.8 + vec2(time * 0.01, 0.0);
        float cloud = smoothstep(0.55, 0.85, Noise(at * 1.5) * 0.65 + Noise(at * 4.0) * 0.35);
        c = mix(c, vec3(0.97, 0.97, 0.98), cloud * smoothstep(0.02, 0.25, d.y) * 0.8);
    }
    fragment = vec4(c, 1.0);
}
)";

// Depth, from which colour, foam and opacity follow, starts at 30, so water with no ground data
// under it looks deep. Terrain replaces that, and a shore counts only where it is higher. Ground
// more than 5 cm above the surface discards the pixel. An octave fades between 0.15 and 0.45 cells
// per pixel: with pixels 0.1 m wide the chop, at 0.33, keeps about a third, while both long ones
// stay whole. The spread grows from 0.06 to 0.08 as those fade, and the sheen's peak drops from
// 0.5 to 0.375, so the light is spread, not added.
const char* const kWaterFragment = "#version 330 core\n" ISLE_GLSL_COMMON ISLE_GLSL_SHADOW R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec3 vertexColor;
uniform sampler2D groundHeights;  // the terrain's heights in metres, over groundRect
uniform vec4 groundRect;          // corner x, z and size x, z
uniform float hasGround;
uniform vec2 groundLevel;    // the terrain's origin height and its vertical scale
uniform vec2 groundSamples;  // samples along x and z
uniform sampler2D shoreHeights;  // the same for the props drawn as ground (the shores)
uniform vec4 shoreRect;
uniform vec2 shoreSamples;
uniform float hasShore;
uniform vec3 tint;
out vec4 fragment;

// Ripples in three octaves (lattice cells a metre: 0.35, 1.1, 3.3), each weighed by `keep`:
// the two long ones (the swell the light rolls over) and the fine chop apart.
vec2 Ripples(vec2 p, vec3 keep) {
    return vec2(Noise(p * 0.35 + vec2(time * 0.12, time * 0.05)) * 0.6 * keep.x +
                    Noise(p * 1.1 - vec2(time * 0.2, -time * 0.16)) * 0.3 * keep.y,
                Noise(p * 3.3 + vec2(time * 0.5, time * 0.4)) * 0.1 * keep.z);
}

// How near `n` turns the sun's light to the eye, for water whose slopes spread with squared
// deviation `roughness` about it: 1 in the mirror direction, falling off with the squared
// tangent of the half vector's tilt over that spread. Divided by `roughness`, a wider lobe
// spreads the same light rather than adding to it.
float Lobe(vec3 n, vec3 toward, float roughness) {
    float c2 = max(dot(n, toward), 1e-3);
    c2 *= c2;
    return exp(-(1.0 - c2) / (c2 * roughness));
}

void main() {
    vec2 p = worldPosition.xz;
    // A ripple finer than the patch of water one pixel covers only flickers from frame to frame
    // (the far sea a field of noise): such octaves fade out, and the slope they carried widens
    // the sun's sheen below instead.
    vec2 footprint = max(abs(dFdx(p)), abs(dFdy(p)));
    vec3 keep = 1.0 - smoothstep(0.15, 0.45, max(footprint.x, footprint.y) * vec3(0.35, 1.1, 3.3));
    float e = 0.15;
    vec2 h = Ripples(p, keep);
    vec2 dx = (h - Ripples(p + vec2(e, 0.0), keep)) * 3.0;
    vec2 dz = (h - Ripples(p + vec2(0.0, e), keep)) * 3.0;
    vec3 base = normalize(worldNormal);
    vec3 swell = normalize(base + vec3(dx.x, 0.0, dz.x));
    // The chop tilts its little facets steeply, so each catches the sun only in a small spot.
    vec3 n = normalize(swell + vec3(dx.y, 0.0, dz.y) * 4.0);
    if (swell.y < 0.0) swell = -swell;
    if (n.y < 0.0) n = -n;
    float depth = 30.0;
    if (hasGround > 0.5) {
        vec2 at = (p - groundRect.xy) / groundRect.zw;
        // Sample i sits at i / (n − 1) of the terrain and at texel centre (i + 0.5) / n.
        vec2 uv = (at * (groundSamples - 1.0) + 0.5) / groundSamples;
        if (at.x > 0.0 && at.x < 1.0 && at.y > 0.0 && at.y < 1.0)
            depth = worldPosition.y - (groundLevel.x + groundLevel.y * texture(groundHeights, uv).r);
    }
    if (hasShore > 0.5) {
        vec2 at = (p - shoreRect.xy) / shoreRect.zw;
        vec2 uv = (at * (shoreSamples - 1.0) + 0.5) / shoreSamples;
        if (at.x > 0.0 && at.x < 1.0 && at.y > 0.0 && at.y < 1.0)
            depth = min(depth, worldPosition.y - texture(shoreHeights, uv).r);
    }
    vec3 v = normalize(eye - worldPosition);
    float facing = 1.0 - max(dot(swell, v), 0.0);
    float fresnel = 0.03 + 0.97 * facing * facing * facing * facing * facing;
    vec3 deep = vec3(0.02, 0.15, 0.27) * tint;
    vec3 shallow = vec3(0.09, 0.47, 0.50) * tint;
    vec3 body = mix(shallow, deep, smoothstep(0.0, 7.0, depth));
    float sun = Sunlight(worldPosition, vec3(0.0, 1.0, 0.0));
    body *= 0.75 + 0.25 * sun;
    // The sky as the swell mirrors it: the chop would only break it into noise.
    vec3 c = mix(body, SkyColor(reflect(-v, swell), 0.0), fresnel * 0.85);
    // The sun on the water: a soft sheen off the swell, as wide as the chop and the faded octaves
    // make it, so it reads as one band toward the sun, narrowing away into the distance; and
    // inside it small sparkles where a facet of the chop itself turns the sun to the eye, only
    // as near as the chop is still drawn, so they never shimmer far off.
    vec3 toward = normalize(toSun + v);
    // The sheen follows the swell only half way: the lattice of its noise would show through.
    float spread = 0.06 + dot(1.0 - keep.xy, vec2(0.006, 0.014));
    float band = Lobe(normalize(base + swell), toward, spread);
    float sheen = band * 0.03 / spread;
    float sparkle = Lobe(n, toward, 0.0008) * 3.0 * keep.z * smoothstep(0.05, 0.5, band);
    c += vec3(1.0, 0.93, 0.78) * (sheen + sparkle) * sun;
    float foam = (1.0 - smoothstep(0.05, 0.9, depth)) *
                 smoothstep(0.35, 0.7, Noise(p * 2.5 + vec2(time * 0.3, 0.0)) * 0.5 + 0.5 * sin(depth * 9.0 - time * 2.0) * 0.5 + 0.25);
    c = mix(c, vec3(0.96, 0.98, 1.0), clamp(foam, 0.0, 1.0) * 0.85);
    // Shallow water shows the ground under it; deep water hides it wholly, so what lies far
    // below (the sea floor's shading under the piers and the boat) never shows through.
    float alpha = clamp(mix(0.55, 1.0, smoothstep(0.0, 3.0, depth)) + fresnel * 0.3 + foam, 0.0, 1.0);
    if (depth < -0.05) discard;
    fragment = vec4(Fog(c, worldPosition), alpha);
}
)";

// The same single triangle as the sky's, made from vertex ids. `uv` runs from 0 to 2 over it, so
// the part on screen spans exactly 0 to 1 and maps the picture one to one. Its depth is in the
// middle of the range, not on the far plane, so the pass is drawn with the depth test off.
const char* const kPostVertex = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Bloom needs `effects` as well; alone it does nothing. Its eight taps lie 45° apart on a circle
// of 6 pixels, and each adds only what exceeds 0.8 in a channel: for a picture that ends at 1 that
// is at most 8 × 0.2 × 0.25 = 0.4. It runs before the grade, so the glow is warmed and contrasted
// with the rest. Contrast turns about 0.5: 0.8 becomes 0.824 and 0.2 becomes 0.176. The vignette
// starts 0.45 from the centre and takes about a third off the corners, at 0.707. The clamp comes
// last, as the grade can leave the range on both sides.
const char* const kPostFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
uniform float effects;  // 0: copy the picture as it is; 1: grade and vignette
uniform float bloom;    // 1: and let what is brightest glow
uniform vec2 texel;
out vec4 fragment;
void main() {
    vec3 c = texture(picture, uv).rgb;
    if (effects > 0.5 && bloom > 0.5) {
        // A cheap bloom: what is brighter than white-ish bleeds into its neighbourhood.
        vec3 glow = vec3(0.0);
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 0.785398;
            vec3 s = texture(picture, uv + vec2(cos(a), sin(a)) * texel * 6.0).rgb;
            glow += max(s - 0.8, 0.0);
        }
        c += glow * 0.25;
    }
    if (effects > 0.5) {
        // Warm the lights, cool the shadows, a touch more contrast and saturation.
        float luma = dot(c, vec3(0.299, 0.587, 0.114));
        c = mix(vec3(luma), c, 1.15);
        c = mix(c * vec3(0.94, 0.98, 1.06), c * vec3(1.06, 1.0, 0.92), smoothstep(0.2, 0.8, luma));
        c = (c - 0.5) * 1.08 + 0.5;
        float r = length(uv - 0.5);
        c *= 1.0 - smoothstep(0.45, 0.85, r) * 0.45;
    }
    fragment = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// There is no model matrix, so positions must already be in world space. Locations 0 and 2 are
// those of the lit stage, which lets an ordinary mesh be drawn with this program.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec3 color;
uniform mat4 viewProjection;
out vec3 lineColor;
void main() {
    lineColor = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Neither lit nor fogged, so the lines keep their full colour at any distance.
const char* const kLineFragment = R"(#version 330 core
in vec3 lineColor;
out vec4 fragment;
void main() { fragment = vec4(lineColor, 1.0); }
)";

// Builds the text of one variant from a source and a set of feature bits. Every name is defined,
// those left out as 0, because GLSL, unlike C, treats an undefined name in an #if as an error. So
// kShadows | kLamp gives SHADOWS 1, LAMP 1 and 0 for the other six. A new feature needs its bit
// and name in this list before a shader may test it.
std::string Variant(const char* source, unsigned features) {
    // The defines go right after the #version line, which must come first.
    std::string text(source);
    // The source must have a line break after its #version line: the sources built from macros
    // spell it out as \n, the raw ones have it from their layout. The added 1 steps past the
    // break, so the defines start on a line of their own.
    const size_t line = text.find('\n') + 1;
    std::string defines;
    for (const auto& [bit, name] :
         {std::pair{kTerrain, "TERRAIN"}, std::pair{kGrass, "GRASS"},
          std::pair{kShadows, "SHADOWS"}, std::pair{kSoftShadows, "SOFT_SHADOWS"},
          std::pair{kFineDetail, "FINE_DETAIL"}, std::pair{kLamp, "LAMP"},
          std::pair{kPosed, "POSED"}, std::pair{kGlow, "GLOW"}})
        defines += std::string("#define ") + name + ((features & bit) ? " 1\n" : " 0\n");
    // The eight added lines push down all that follows, so a line number in a driver's compile log
    // is 8 higher than the place in the source passed in.
    text.insert(line, defines);
    return text;
}

}  // namespace SceneShaders
