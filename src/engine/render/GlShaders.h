/*
 * Holds GLSL text for five programs: meshes, water, sky, sprites and canvas quads. The mesh, water
 * and sprite vertex stages and the water fragment stage use uniforms and functions they do not
 * declare, so kCommon has to come before them. The mesh and sprite fragment stages declare
 * uFogColor themselves and would clash with it. In each pair the vertex stage's outputs must match
 * the fragment stage's inputs by name and type.
 */
#pragma once
// The renderer's shader sources without their version line (GlRenderer adds the ES or desktop one).
namespace GlShaders {

// Light and fog shared by the 3D shaders; per vertex for meshes (flat faces need no more).
inline const char* kCommon = R"(
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec3 uFog;          // start, end, on (0/1)
uniform vec3 uAmbient;
uniform vec3 uSunDir;       // toward the sun
uniform vec3 uSunColor;
uniform float uTime;
float FogAmount(vec3 world) {
    float d = distance(world, uCameraPos);
    return uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
}
vec3 Light(vec3 n) {
    float d = dot(n, uSunDir);
    // Half-wrapped diffuse keeps the shadow side readable; the sky fills from above.
    float diffuse = 0.7 * max(d, 0.0) + 0.3 * (d * 0.5 + 0.5);
    float sky = 0.85 + 0.15 * n.y;
    return uAmbient * sky + uSunColor * diffuse;
}
)";

// aModel fills locations 3 to 6, one per column, so aTint starts at 7. The sign of the determinant
// undoes the flip that the cofactor matrix gives under mirroring: scaling x by -1 makes it diag(1,
// -1, -1), and times -1 that is diag(-1, 1, 1), which turns only x.
inline const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform vec4 uColor;
uniform int uLit;
out vec4 vColor;
out float vFog;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    mat3 m = mat3(aModel);
    // The cofactor matrix is the inverse transpose up to scale: right for squashed parts too.
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cof * aNormal) * sign(dot(m[0], cross(m[1], m[2])));
    vec4 base = aColor * aTint * uColor;
    vColor = vec4(uLit == 1 ? base.rgb * Light(n) : base.rgb, base.a);
    vFog = FogAmount(world.xyz);
    gl_Position = uViewProj * world;
}
)";

// Fog blends the colour alone; alpha passes through, so a transparent mesh stays as see-through in
// fog.
inline const char* kMeshFragment = R"(
uniform vec4 uFogColor;
in vec4 vColor;
in float vFog;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor.rgb, uFogColor.rgb, vFog), vColor.a);
}
)";

// Waves are computed from world x and z, so adjoining meshes with equal settings meet without
// gaps. The sine weights add up to 1.25: a height of 2 moves a vertex by at most 2.5, outside the
// flat mesh's box.
inline const char* kWaterVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform vec4 uColor;
uniform vec3 uWave;         // height, speed, frequency
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    float f = uWave.z, t = uTime * uWave.y;
    world.y += uWave.x * (sin(world.x * f + t) * 0.6 + sin(world.z * f * 0.77 - t * 1.3) * 0.4
                        + sin((world.x + world.z) * f * 1.9 + t * 0.7) * 0.25);
    vWorld = world.xyz;
    vColor = aColor * aTint * uColor;
    gl_Position = uViewProj * world;
}
)";

inline const char* kWaterFragment = R"(
uniform vec4 uDeepColor;
in vec3 vWorld;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (n.y < 0.0) n = -n;
    vec3 toEye = normalize(uCameraPos - vWorld);
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    // Looking straight down shows the shallow tint; grazing angles the deep colour and more cover.
    float fresnel = pow(1.0 - facing, 3.0);
    vec3 base = mix(vColor.rgb, uDeepColor.rgb, fresnel * 0.8);
    vec3 h = normalize(uSunDir + toEye);
    float glint = pow(max(dot(n, h), 0.0), 60.0) * 0.6;
    vec3 rgb = base * Light(n) + uSunColor * glint;
    float alpha = clamp(vColor.a + fresnel * (1.0 - vColor.a) + glint, 0.0, 1.0);
    fragColor = vec4(mix(rgb, uFogColor.rgb, FogAmount(vWorld)), mix(alpha, 1.0, FogAmount(vWorld)));
}
)";

// Needs a draw of three vertices and no attributes: (-1, -1), (3, -1) and (-1, 3) cover the whole
// screen. Depth lands on the far plane, so a strict less-than test against a buffer cleared to 1
// would reject it.
inline const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Subtracting the unprojected near point from the far one cancels the camera position and leaves
// the view direction.
inline const char* kSkyFragment = R"(
uniform mat4 uInvViewProj;
uniform vec4 uSkyColor;
uniform vec4 uHorizonColor;
uniform vec4 uTint;
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 rgb = mix(uHorizonColor.rgb, uSkyColor.rgb, pow(up, 0.55));
    // Below the horizon the sky darkens a little toward the deep sea colour.
    rgb = mix(rgb, uHorizonColor.rgb * 0.8, clamp(-dir.y * 3.0, 0.0, 1.0));
    fragColor = vec4(rgb * uTint.rgb, 1.0);
}
)";

// Lines and particles: round soft dots (lines keep uv at the centre, so they stay solid).
inline const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
out vec4 vColor;
out vec2 vUv;
out float vFog;
void main() {
    vColor = aColor;
    vUv = aUv;
    vFog = FogAmount(aPos);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Alpha is full out to r = 0.75 and fades to zero at r = 1; r = 0.9 gives 0.4.
inline const char* kSpriteFragment = R"(
uniform vec4 uFogColor;
in vec4 vColor;
in vec2 vUv;
in float vFog;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vUv - vec2(0.5)) * 2.0;
    float a = vColor.a * clamp((1.0 - r) * 4.0, 0.0, 1.0);
    if (a <= 0.003) discard;
    fragColor = vec4(mix(vColor.rgb, uFogColor.rgb, vFog), a);
}
)";

// Positions run from the top left with y down: on an 800 by 600 screen, (0, 0) maps to (-1, 1) and
// (800, 600) to (1, -1). aShape is interpolated, so a quad's corners must all carry the same
// values.
inline const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;   // size x, size y, corner radius, radial fill
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// vLocal is measured from the quad's centre. For size 100 by 40 and radius 10, the point (50, 0)
// gives q = (10, -10) and d = 0, so the edge gets half alpha. The radial fill starts at negative y
// and turns toward positive x; 0.25 keeps that first quarter.
inline const char* kCanvasFragment = R"(
uniform sampler2D uTexture;
uniform int uMode;          // 0 solid, 1 alpha texture (text), 2 colour texture
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uMode == 1) c.a *= texture(uTexture, vUv).r;
    else if (uMode == 2) c *= texture(uTexture, vUv);
    if (vShape.z > 0.0) {
        vec2 h = vShape.xy * 0.5;
        float r = min(vShape.z, min(h.x, h.y));
        vec2 q = abs(vLocal) - h + vec2(r);
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (vShape.w < 1.0) {
        float turn = atan(vLocal.x, -vLocal.y) / 6.2831853;
        if (turn < 0.0) turn += 1.0;
        if (turn > vShape.w) discard;
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace GlShaders
