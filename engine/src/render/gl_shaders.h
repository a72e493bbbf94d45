// Shader sources of the renderer's programs: lit and unlit meshes, the shadow depth pass, the sky, lines,
// particles and UI quads. Each compiles as GLSL 3.30 core and as GLSL ES 3.00: the renderer puts the
// context's prelude (ShaderPrelude: the version line, and the precisions on ES) and the variant's defines
// in front. Shared fog and lighting helpers are prepended to the fragment shaders that use them.
#pragma once

namespace engine::render_internal::shaders {

// Fog, shared by every world shader. A program built with FOG_MODE defined has its fog mode fixed (the
// mesh variants); the others read it from uFogMode.
inline constexpr const char* kCommonFragment = R"(
uniform vec3 uCameraPos;
#ifndef FOG_MODE
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
#define FOG_MODE uFogMode
#endif
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // density, start, end
vec3 ApplyFog(vec3 color, vec3 worldPos) {
    if (FOG_MODE == 0) return color;
    float d = length(worldPos - uCameraPos);
    float f = 1.0;
    if (FOG_MODE == 1) f = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
    else if (FOG_MODE == 2) f = exp(-uFogParams.x * d);
    else { float k = uFogParams.x * d; f = exp(-k * k); }
    return mix(uFogColor, color, f);
}
)";

// Lit and unlit meshes. Each variant is compiled with the defines it needs, so a variant does only its own
// work: TEXTURED (the material has a main texture or an emission map; otherwise nothing is sampled),
// FLAT_NORMALS (every triangle's vertex normals are its face normal, so the interpolated normal is the
// face's and the screen-space derivative is not needed),
// FLAT_LIGHT (with FLAT_NORMALS on a lit variant: the sun's angle and the ambient are the same over a whole
// triangle, so its vertices work them out once and the pixels take them as they are, uninterpolated),
// VERTEX_COLOR (the mesh has vertex colours), SHADOWS (the sun's shadow map is valid and the renderer
// receives shadows), UNLIT (colour and emission only), POINT_LIGHTS (some of the pass's point lights reach
// the batch; MAX_POINT_LIGHTS sizes their arrays), and FOG_MODE 0..3.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uView;
uniform mat4 uProj;
out vec3 vWorld;
#ifndef UNLIT
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUV;
#endif
#ifdef VERTEX_COLOR
out vec4 vColor;
#endif
#ifdef SHADOWS
uniform mat4 uShadowVP;
out vec4 vShadow;
#endif
#ifdef FLAT_LIGHT
uniform vec3 uSunDir;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
flat out vec4 vLit;  // rgb the ambient light, a how square the sun falls (0 facing away)
#endif
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
#ifndef UNLIT
    vNormal = mat3(aModel) * aNormal;
#endif
#ifdef FLAT_LIGHT
    {
        vec3 n = normalize(vNormal);
        vLit = vec4(mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5), max(dot(n, -uSunDir), 0.0));
    }
#endif
#ifdef TEXTURED
    vUV = aUV;
#endif
#ifdef VERTEX_COLOR
    vColor = aColor;
#endif
#ifdef SHADOWS
    vShadow = uShadowVP * world;
#endif
    gl_Position = uProj * (uView * world);
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
#if !defined(UNLIT) && (!defined(FLAT_LIGHT) || defined(POINT_LIGHTS))
in vec3 vNormal;
#endif
#ifdef FLAT_LIGHT
flat in vec4 vLit;
#endif
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D _MainTex;
uniform sampler2D _EmissionMap;
#endif
#ifdef VERTEX_COLOR
in vec4 vColor;
#endif
out vec4 fragColor;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec3 uSunDir;      // direction the light travels
uniform vec3 uSunColor;    // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#ifdef SHADOWS
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float texel = SHADOW_TEXEL;
    // Four filtered taps half a texel apart: soft edges over about four texels.
    float z = p.z - 0.0015;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, z));
    lit *= 0.25;
    return mix(1.0, lit, uShadowStrength);
}
#else
float Shadow() { return 1.0; }
#endif
#ifdef POINT_LIGHTS
uniform int uPointCount;
uniform vec4 uPointPos[MAX_POINT_LIGHTS];    // xyz position, w one over the range
uniform vec3 uPointColor[MAX_POINT_LIGHTS];  // colour times intensity
// What the point lights add at a surface point: each one's colour on the faces turned towards it, fading
// smoothly to nothing at its range.
vec3 PointLights(vec3 n, vec3 p) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - p;
        float dist = length(d);
        float fade = clamp(1.0 - dist * uPointPos[i].w, 0.0, 1.0);
        float facing = dist > 1e-4 ? max(dot(n, d / dist), 0.0) : 1.0;
        sum += uPointColor[i] * (fade * fade * facing);
    }
    return sum;
}
#endif
void main() {
    vec4 base = _Color;
    vec3 emission = _EmissionColor.rgb;
#ifdef VERTEX_COLOR
    base *= vColor;
#endif
#ifdef TEXTURED
    base *= texture(_MainTex, vUV);
    emission *= texture(_EmissionMap, vUV).rgb;
#endif
#ifdef UNLIT
    vec3 color = base.rgb + emission;
#elif defined(FLAT_LIGHT)
    vec3 light = vLit.rgb + uSunColor * (vLit.w * Shadow());
#ifdef POINT_LIGHTS
    light += PointLights(normalize(vNormal), vWorld);
#endif
    vec3 color = base.rgb * light + emission;
#else
#ifdef FLAT_NORMALS
    vec3 n = normalize(vNormal);
#else
    // Flat shading from the surface itself: the face normal, turned to agree with the mesh's normal.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, vNormal) < 0.0) n = -n;
#endif
    float ndl = max(dot(n, -uSunDir), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * ndl * Shadow();
#ifdef POINT_LIGHTS
    light += PointLights(n, vWorld);
#endif
    vec3 color = base.rgb * light + emission;
#endif
    fragColor = vec4(ApplyFog(color, vWorld), base.a);
}
)";

// Position and model matrix use the same locations as in kMeshVertex, so one vertex layout can
// feed both. uShadowVP must hold the same matrix in both programs, or the depth comparison in
// kMeshFragment mixes two spaces.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uShadowVP;
void main() { gl_Position = uShadowVP * (aModel * vec4(aPos, 1.0)); }
)";

// Empty because the pass needs only depth, which the GPU writes without shader output. Texture
// alpha therefore has no influence on what casts a shadow.
inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// The sky: a grid over the screen on the far plane, drawn after the opaque meshes with the depth test on, so
// only the pixels nothing covers are filled; each grid vertex's view direction picks a colour between the
// horizon and the sky overhead (and a darker ground below the horizon), and the pixels between take the
// blend of their corners: the cost of a plain colour fill. The grid's rows run along the horizon as the
// camera sees it (uSkyAcross, uSkyUp: half the grid's extent along and across the horizon in normalised
// device coordinates, covering the screen at any roll), since the colour changes fast across the horizon
// and slowly along it; kSkyColumns x kSkyRows then matches the colour worked out per pixel to within a
// level or two. Vertex positions come from gl_VertexID (the index buffer numbers the corners row by row).
inline constexpr int kSkyColumns = 8, kSkyRows = 56;
// How far down the view ray points (the height of its unit direction) where the sky has become the plain
// ground colour (SKY_GROUND_BLEND in the shader).
inline constexpr float kSkyGroundBlend = 0.15f;
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec2 uSkyAcross;
uniform vec2 uSkyUp;
uniform vec2 uSkyCentre;   // the grid's middle (0, 0 unless it covers only the part of the view it must)
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
out vec3 vColor;
void main() {
    int row = gl_VertexID / (SKY_COLUMNS + 1), column = gl_VertexID - row * (SKY_COLUMNS + 1);
    vec2 g = vec2(float(column) / float(SKY_COLUMNS), float(row) / float(SKY_ROWS)) * 2.0 - 1.0;
    vec2 p = uSkyCentre + g.x * uSkyAcross + g.y * uSkyUp;
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vColor = dir.y >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(smoothstep(0.0, 0.6, dir.y), 0.7))
                          : mix(uHorizonColor, uGroundColor, smoothstep(0.0, SKY_GROUND_BLEND, -dir.y));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// There is no model matrix: points must already be in world space, the form
// LineRenderer::WorldPositions returns.
inline constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;     // x: fraction of the line's length at this vertex
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec3 vWorld;
out vec4 vColor;
out float vAlong;
void main() {
    vWorld = aPos;
    vColor = aColor;
    vAlong = aUV.x;
    gl_Position = uProj * (uView * vec4(aPos, 1.0));
}
)";

// A fragment further along than _Progress is dropped: at 0.25, one with vAlong 0.3 disappears and
// one at 0.2 stays. Material's constructor sets _Progress to 1, so a line is drawn whole unless
// that value is changed.
inline constexpr const char* kLineFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in float vAlong;
out vec4 fragColor;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Progress;   // 0..1 of the line's length that is drawn
void main() {
    if (vAlong > _Progress) discard;
    vec4 c = vColor * _Color;
    fragColor = vec4(ApplyFog(c.rgb + _EmissionColor.rgb, vWorld), c.a);
}
)";

// Corners arrive in world space. The untextured puff in kParticleFragment needs aUV to run from 0
// to 1 across the quad, since it measures the distance from (0.5, 0.5).
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * (uView * vec4(aPos, 1.0));
}
)";

// Without a texture, r is 0 at the centre and 1 at the middle of an edge; alpha is full up to
// 0.45, half at 0.725 and zero from 1 on, which hides the quad's corners. The discard limit lies
// below one step of an 8-bit channel (1/255), so what it drops would hardly show.
inline constexpr const char* kParticleFragment = R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTex;
uniform int uHasTexture;
void main() {
    vec4 c = vColor * _Color;
    if (uHasTexture == 1) {
        c *= texture(_MainTex, vUV);
    } else {
        float r = length(vUV * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.45, 1.0, r);  // a soft round puff
    }
    if (c.a <= 0.003) discard;
    fragColor = vec4(ApplyFog(c.rgb + _EmissionColor.rgb, vWorld), c.a);
}
)";

// Maps canvas pixels to clip space with y growing upward: on a canvas 1920 wide, x = 480 becomes
// 480 / 1920 * 2 - 1 = -0.5. uCanvas must be non-zero on both axes.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
uniform vec2 uCanvas;   // pixels
out vec2 vUV;
out vec4 vColor;
out vec4 vClip;
void main() {
    vUV = aUV;
    vColor = aColor;
    vClip = aClip;
    gl_Position = vec4(aPos / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// gl_FragCoord counts from the bottom left and sits at pixel centres, so a clip from x = 10 to 20
// keeps pixels 10 to 19. vClip is interpolated, so all corners of a quad must carry the same
// rectangle.
inline constexpr const char* kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec4 vClip;   // xmin, ymin, xmax, ymax in pixels; xmax < xmin: no clipping
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    if (vClip.z >= vClip.x) {
        vec2 p = gl_FragCoord.xy;
        if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    }
    fragColor = vColor * texture(uTexture, vUV);
}
)";

}  // namespace engine::render_internal::shaders
