// The OpenGL 3.3 drawing of a frame.
//
// [SECTION] Programs        compiling and linking, uniform lookup
// [SECTION] GPU copies      meshes and textures uploaded on first use and when their version changes
// [SECTION] Frame buffer    the frame is drawn into an off-screen buffer, then copied to the window
// [SECTION] Shadows         one shadow map for the sun, fitted around the main camera
// [SECTION] Cameras         sky, opaque meshes (instanced), transparent meshes, lines, particles
// [SECTION] UI              the UI draw list on top
// [SECTION] Screenshots     PNG of the frame through stb and an atomic file write
#include "gl_renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "debug_overlay_gl.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_context.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"
#include "gl_api.h"
#include "gl_context.h"
#include "gl_shaders.h"
#include "gpu_release.h"
#include "render_registry.h"

namespace engine::render_internal {
namespace {

constexpr int kShadowMapSize = 1024;
constexpr int kUploadUnit = 3;  // texture unit that uploads bind on (draws use 0 to 2)

// [SECTION] Programs ---------------------------------------------------------------------------------------

class Program {
public:
    bool Build(const char* name, const char* vertex, const char* fragment, bool common,
               const std::string& defines = {}) {
        name_ = name;
        const std::string header = ShaderPrelude() + defines;
        const std::string vs = header + vertex;
        const std::string fs = header + (common ? shaders::kCommonFragment : "") + fragment;
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
        if (!v || !f) return false;
        id_ = glCreateProgram();
        glAttachShader(id_, v);
        glAttachShader(id_, f);
        glLinkProgram(id_);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            Debug::LogError("Render: program '{}' does not link: {}", name_, log);
            return false;
        }
        return true;
    }
    // Programs are freed explicitly, only while their context is alive.
    void Release() {
        if (id_) glDeleteProgram(id_);
        id_ = 0;
    }
    void Use() const { glUseProgram(id_); }
    bool built() const { return id_ != 0; }
    // Uniform names are string literals: the same pointer finds its location without comparing text.
    GLint Loc(const char* uniform) {
        for (const auto& [name, loc] : locations_)
            if (name == uniform) return loc;
        for (const auto& [name, loc] : locations_)
            if (std::strcmp(name, uniform) == 0) return loc;
        const GLint loc = glGetUniformLocation(id_, uniform);
        locations_.emplace_back(uniform, loc);
        return loc;
    }
    uint64_t worldStamp = 0;  // the pass whose camera and fog uniforms this program holds
    void Set(const char* u, int v) { glUniform1i(Loc(u), v); }
    void Set(const char* u, float v) { glUniform1f(Loc(u), v); }
    void Set(const char* u, const Vector2& v) { glUniform2fv(Loc(u), 1, glm::value_ptr(v)); }
    void Set(const char* u, const Vector3& v) { glUniform3fv(Loc(u), 1, glm::value_ptr(v)); }
    void Set(const char* u, const Vector4& v) { glUniform4fv(Loc(u), 1, glm::value_ptr(v)); }
    void Set(const char* u, const Matrix4x4& m) {
        glUniformMatrix4fv(Loc(u), 1, GL_FALSE, glm::value_ptr(m));
    }
    void SetArray(const char* u, const Vector3* v, int n) { glUniform3fv(Loc(u), n, glm::value_ptr(v[0])); }
    void SetArray(const char* u, const Vector4* v, int n) { glUniform4fv(Loc(u), n, glm::value_ptr(v[0])); }

private:
    GLuint Compile(GLenum kind, const std::string& source) {
        GLuint s = glCreateShader(kind);
        const char* src = source.c_str();
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            Debug::LogError("Render: {} shader of '{}' does not compile: {}",
                            kind == GL_VERTEX_SHADER ? "vertex" : "fragment", name_, log);
            glDeleteShader(s);
            return 0;
        }
        return s;
    }
    std::string name_;
    GLuint id_ = 0;
    std::vector<std::pair<const char*, GLint>> locations_;
};

// [SECTION] GPU copies -------------------------------------------------------------------------------------

struct MeshVertex {
    float pos[3], normal[3], uv[2], color[4];
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    uint32_t version = 0;
    bool flatNormals = false;  // each triangle's vertex normals are its face normal
};

struct GpuTexture {
    GLuint tex = 0;
    uint32_t version = 0;
};

// Vertex of the dynamic geometry (lines, particles, UI): positions already in world or canvas space.
struct DynVertex {
    float pos[3], uv[2], color[4], extra[4];
};

// One set of same-mesh, same-material instances. Its model matrices go into the pass's instance buffer,
// starting at `first`.
struct Batch {
    const Mesh* mesh = nullptr;
    Material* material = nullptr;
    bool receiveShadows = true;
    bool pointLit = false;  // some instance is within reach of one of the pass's point lights
    std::vector<Matrix4x4> models;
    std::vector<float> depths;  // camera pass: distance of each instance, to draw near ones first
    float nearest = 0.0f;       // the smallest of `depths`
    size_t first = 0;           // index of the first instance in the instance buffer
    void Clear() { models.clear(), depths.clear(); }
};

// Near instances first, so the depth test rejects what they hide before it is shaded. `order` and
// `sorted` are scratch space kept between frames.
void SortFrontToBack(Batch& b, std::vector<uint32_t>& order, std::vector<Matrix4x4>& sorted) {
    b.nearest = b.depths.empty() ? 0.0f : *std::min_element(b.depths.begin(), b.depths.end());
    if (b.depths.size() != b.models.size() || b.models.size() < 2) return;
    order.resize(b.models.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) { return b.depths[x] < b.depths[y]; });
    sorted.resize(b.models.size());
    for (size_t i = 0; i < order.size(); ++i) sorted[i] = b.models[order[i]];
    b.models.swap(sorted);
}

struct TransparentItem {
    float distance = 0.0f;
    int sortingOrder = 0;
    Renderer* renderer = nullptr;
    size_t instance = 0;  // mesh renderers: index of the model matrix in the instance buffer
};

// Bits of a mesh program variant.
enum MeshVariant : uint32_t {
    kTextured = 1,
    kVertexColor = 2,
    kShadows = 4,
    kUnlit = 8,
    kFogShift = 4,  // fog mode 0..3 in bits 4 and 5
    kFlatNormals = 64,
    kPointLights = 128,
};

Vector3 Rgb(const Color& c) { return Vector3(c); }

// The sky's colour at the horizon, and well below it (where the ground shows through the haze).
Color SkyHorizonColor() {
    return RenderSettings::fog ? RenderSettings::fogColor : RenderSettings::horizonColor;
}
Vector3 SkyGroundColor() { return Rgb(SkyHorizonColor()) * 0.8f; }

}  // namespace

struct GlRenderer::Impl {
    Program shadow, sky, line, particle, ui;
    std::unordered_map<uint32_t, Program> meshPrograms;  // by MeshVariant bits, compiled on first use
    GLuint emptyVao = 0;  // the sky's attribute-less draw, with the grid's index buffer
    GLuint skyEbo = 0;
    GLsizei skyIndices = 0;
    // Model matrices of every instance of a pass, uploaded once per pass; each draw points the instance
    // attributes at its own range.
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;  // matrices the buffer holds
    std::vector<Matrix4x4> instanceData;
    uint64_t passStamp = 0;
    bool skyGroundCleared = false;  // this camera pass cleared its whole view to the sky's ground colour
    bool frameCleared = false;  // the frame buffer was cleared this frame  // counts camera passes: programs
                                // set their world uniforms once per pass
    GLuint boundTextures[3] = {0, 0, 0};
    std::vector<Batch*> drawOrder;
    std::vector<uint32_t> sortOrder;
    std::vector<Matrix4x4> sortScratch;
    std::vector<TransparentItem> transparent;
    GLuint dynVao = 0, dynVbo = 0;  // lines, particles, UI
    size_t dynCapacity = 0;         // vertices the dynamic buffer's store holds
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    int fboWidth = 0, fboHeight = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    bool shadowValid = false;
    Matrix4x4 shadowVP{1.0f};
    Matrix4x4 shadowView{1.0f};  // the sun's view of the shadow map, and the half size of its square
    float shadowRadius = 0.0f;
    float shadowStrength = 0.7f;
    Vector3 sunDir{0, -1, 0};
    Vector3 sunColor{1.0f};
    // The camera pass's point lights, nearest the camera first.
    int pointCount = 0;
    Vector4 pointPos[Light::kMaxPointLights];  // xyz position, w one over the range
    Vector3 pointColor[Light::kMaxPointLights];
    float pointReach[Light::kMaxPointLights];  // the range
    std::vector<std::pair<float, const Light*>> pointCandidates;
    std::unordered_map<uint32_t, GpuMesh> meshes;
    std::unordered_map<uint32_t, GpuTexture> textures;
    std::unordered_map<uint64_t, Batch> batches;        // per camera: mesh, material, receives shadows
    std::unordered_map<uint64_t, Batch> shadowBatches;  // the shadow pass: mesh, material
    // Scratch list shared by lines, particles and UI. Each clears it, fills it with triangles and
    // calls DrawDynamic before the next one starts.
    std::vector<DynVertex> dyn;
    DebugOverlayGl overlay;
    // Borrowed from the caller of DrawFrame and null outside it. The drawing methods count into
    // it, so they may run only during a frame.
    RenderStats* stats = nullptr;
    float interpolationAlpha = 1.0f;  // how far the frame is between the last two fixed steps

    // ---- GPU copies
    void ReleaseDead();
    GpuMesh* Upload(const Mesh& m);
    GLuint TextureOf(const Texture2D* t);
    void BindTexture(int unit, const Texture2D* t) { BindTextureId(unit, TextureOf(t)); }
    void BindTextureId(int unit, GLuint tex) {
        if (unit < 3 && boundTextures[unit] == tex) return;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, tex);
        if (unit < 3) boundTextures[unit] = tex;
    }
    void UploadDynamic();
    void DrawDynamic(GLenum mode);
    void UploadInstances();
    void PointInstances(const GpuMesh& g, size_t first);
    Program* MeshProgram(uint32_t variant);

    // ---- frame
    void EnsureFrameBuffer(int w, int h);
    void RenderShadows(const Camera* focus);
    bool InShadowBox(const Bounds& bb, bool nearToo) const;
    void RenderCamera(const Camera& cam, int width, int height);
    void GatherPointLights(const Plane (&planes)[6], const Vector3& eye);
    bool PointLightReaches(const Bounds& b) const;
    int FogMode() const;
    void SetWorldUniforms(Program& p, const Camera& cam);
    void SetMeshPassUniforms(Program& p, const Camera& cam);
    void SetMaterialUniforms(Program& p, const Material& m, bool withTextures);
    void DrawBatch(const Camera& cam, const Batch& b);
    void DrawLine(const LineRenderer& line, const Camera& cam);
    void DrawParticles(const ParticleSystem& ps, const Camera& cam);
    void DrawUI(int width, int height);
    bool WriteScreenshot(const std::string& path, int width, int height);
};

// [SECTION] GPU copies -------------------------------------------------------------------------------------

void GlRenderer::Impl::ReleaseDead() {
    // An id may belong to an object that was never drawn and so has no GPU copy; such ids are
    // skipped.
    for (uint32_t id : TakeReleasedTextureIds()) {
        auto it = textures.find(id);
        if (it == textures.end()) continue;
        glDeleteTextures(1, &it->second.tex);
        textures.erase(it);
    }
    for (uint32_t id : TakeReleasedMeshIds()) {
        auto it = meshes.find(id);
        if (it == meshes.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        meshes.erase(it);
    }
}

GpuMesh* GlRenderer::Impl::Upload(const Mesh& m) {
    GpuMesh& g = meshes[m.id()];
    if (g.vao && g.version == m.version()) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, pos));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, color));
        // The model matrix of each instance: four columns from the shared instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(4 + c);
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                                  (void*)(sizeof(Vector4) * c));
            glVertexAttribDivisor(4 + c, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    }
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& uv = m.uv();
    const auto& col = m.colors();
    std::vector<MeshVertex> data(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        MeshVertex& d = data[i];
        const Vector3 nn = i < n.size() ? n[i] : kVec3Up;
        const Vector2 tt = i < uv.size() ? uv[i] : kVec2Zero;
        const Color cc = i < col.size() ? col[i] : Color(1.0f);
        std::memcpy(d.pos, &v[i], sizeof d.pos);
        std::memcpy(d.normal, &nn, sizeof d.normal);
        std::memcpy(d.uv, &tt, sizeof d.uv);
        std::memcpy(d.color, &cc, sizeof d.color);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(MeshVertex), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m.triangles().size() * sizeof(uint32_t), m.triangles().data(),
                 GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(m.triangles().size());
    g.version = m.version();
    // Flat when every corner's normal points along its triangle's face normal and along a local axis (as
    // boxes and the city's box-built pieces are): the shader then uses the interpolated normal as it is,
    // which stays the face's under any rotation and scale of the instance.
    const auto& tris = m.triangles();
    g.flatNormals = n.size() == v.size() && !tris.empty();
    for (size_t t = 0; g.flatNormals && t + 2 < tris.size(); t += 3) {
        const uint32_t i0 = tris[t], i1 = tris[t + 1], i2 = tris[t + 2];
        if (i0 >= v.size() || i1 >= v.size() || i2 >= v.size()) {
            g.flatNormals = false;
            break;
        }
        const Vector3 face = Normalized(Cross(v[i1] - v[i0], v[i2] - v[i0]));
        if (face == kVec3Zero) continue;  // a degenerate triangle covers no pixel
        for (uint32_t i : {i0, i1, i2}) {
            const Vector3 nn = Normalized(n[i]);
            const float axis = std::max({std::fabs(nn.x), std::fabs(nn.y), std::fabs(nn.z)});
            if (std::fabs(std::fabs(Dot(nn, face)) - 1.0f) > 1e-4f || axis < 1.0f - 1e-5f) {
                g.flatNormals = false;
                break;
            }
        }
    }
    return &g;
}

GLuint GlRenderer::Impl::TextureOf(const Texture2D* t) {
    if (!t) t = Texture2D::white().get();
    GpuTexture& g = textures[t->id()];
    if (g.tex && g.version == t->version()) return g.tex;
    const bool patch = g.tex && g.version == t->rowsBase();
    if (!g.tex) glGenTextures(1, &g.tex);
    // Uploads bind on a unit of their own, so the units a draw has bound stay as they are.
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool point = t->filterMode == FilterMode::Point;
    const bool mips = !point && t->mipmaps;
    if (patch) {
        // Only the rows that changed since this copy was made (a glyph added to an atlas).
        const int y0 = t->changedRowMin(), y1 = t->changedRowMax();
        if (y0 <= y1)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, t->width(), y1 - y0 + 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            t->pixels().data() + static_cast<size_t>(y0) * t->width() * 4);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
    }
    t->MarkRowsSent();
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mips ? 1000 : 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point  ? GL_NEAREST
                    : mips ? GL_LINEAR_MIPMAP_LINEAR
                           : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = t->version();
    return g.tex;
}

// Sends the pass's model matrices in one upload into the buffer's store, which is kept from frame to frame
// and only replaced when the pass needs more room: a new store every pass costs a fresh allocation each time
// (on a software rasteriser, pages mapped and faulted in every frame).
void GlRenderer::Impl::UploadInstances() {
    if (instanceData.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (instanceData.size() > instanceCapacity) {
        instanceCapacity = std::max<size_t>(instanceData.size() * 3 / 2, 1024);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity * sizeof(Matrix4x4), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, instanceData.size() * sizeof(Matrix4x4), instanceData.data());
}

// Binds the mesh and points its instance attributes at the matrices from `first` on.
void GlRenderer::Impl::PointInstances(const GpuMesh& g, size_t first) {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = first * sizeof(Matrix4x4);
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<void*>(base + sizeof(Vector4) * c));
}

Program* GlRenderer::Impl::MeshProgram(uint32_t variant) {
    auto it = meshPrograms.find(variant);
    if (it != meshPrograms.end()) return it->second.built() ? &it->second : nullptr;
    std::string defines;
    if (variant & kTextured) defines += "#define TEXTURED\n";
    if (variant & kVertexColor) defines += "#define VERTEX_COLOR\n";
    if (variant & kShadows)
        defines += "#define SHADOWS\n#define SHADOW_TEXEL (1.0 / " + std::to_string(kShadowMapSize) + ".0)\n";
    if (variant & kUnlit) defines += "#define UNLIT\n";
    if (variant & kFlatNormals) defines += "#define FLAT_NORMALS\n";
    if (variant & kPointLights)
        defines +=
            "#define POINT_LIGHTS\n#define MAX_POINT_LIGHTS " + std::to_string(Light::kMaxPointLights) + "\n";
    defines += "#define FOG_MODE " + std::to_string((variant >> kFogShift) & 3) + "\n";
    if ((variant & kFlatNormals) && !(variant & kUnlit)) defines += "#define FLAT_LIGHT\n";
    Program& p = meshPrograms[variant];
    if (!p.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, true, defines)) {
        p.Release();
        return nullptr;
    }
    p.Use();
    p.Set("_MainTex", 0);
    p.Set("_EmissionMap", 1);
    p.Set("uShadowMap", 2);
    return &p;
}

// Sends `dyn` into the dynamic vertex buffer, whose store is kept and only grown (as the instance buffer's).
void GlRenderer::Impl::UploadDynamic() {
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    if (dyn.size() > dynCapacity) {
        dynCapacity = std::max<size_t>(dyn.size() * 3 / 2, 4096);
        glBufferData(GL_ARRAY_BUFFER, dynCapacity * sizeof(DynVertex), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, dyn.size() * sizeof(DynVertex), dyn.data());
}

void GlRenderer::Impl::DrawDynamic(GLenum mode) {
    if (dyn.empty()) return;
    UploadDynamic();
    glDrawArrays(mode, 0, static_cast<GLsizei>(dyn.size()));
    ++stats->drawCalls;
    stats->triangles += static_cast<int>(dyn.size() / 3);
}

// [SECTION] Frame buffer -----------------------------------------------------------------------------------

void GlRenderer::Impl::EnsureFrameBuffer(int w, int h) {
    // On a resize the same GL names get new storage, which is why the names are generated once
    // while storage and attachments are set again for each new size.
    if (fbo && fboWidth == w && fboHeight == h) return;
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &fboColor);
        glGenRenderbuffers(1, &fboDepth);
    }
    glBindTexture(GL_TEXTURE_2D, fboColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Render: the {}x{} frame buffer is incomplete", w, h);
    fboWidth = w;
    fboHeight = h;
}

// [SECTION] Shadows ----------------------------------------------------------------------------------------

void GlRenderer::Impl::RenderShadows(const Camera* focus) {
    const Light* light = Light::main();
    sunDir = Normalized(light ? light->direction() : RenderSettings::defaultSunDirection);
    if (sunDir == kVec3Zero) sunDir = kVec3Down;
    sunColor = light ? Rgb(light->color) * light->intensity
                     : Rgb(RenderSettings::defaultSunColor) * RenderSettings::defaultSunIntensity;
    shadowStrength = light ? Mathf::Clamp01(light->shadowStrength) : 0.7f;
    shadowValid = false;
    if (!focus || !RenderSettings::shadows || (light && light->shadows == LightShadows::None)) return;

    // A square of the ground in front of the camera, seen from the sun; snapped to whole texels so the
    // shadow edges stay put while the camera moves.
    const float distance = Mathf::Max(RenderSettings::shadowDistance, 1.0f);
    const float radius = distance * 0.6f;
    const Transform* ct = focus->transform();
    Vector3 center = ct->position() + ct->forward() * (distance * 0.4f);
    const Vector3 up = std::fabs(sunDir.y) > 0.99f ? kVec3Forward : kVec3Up;
    Matrix4x4 view = glm::lookAtLH(center - sunDir * radius * 3.0f, center, up);
    const float texel = radius * 2.0f / kShadowMapSize;
    Vector3 ls = Vector3(view * Vector4(center, 1.0f));
    const Vector3 snapped{std::floor(ls.x / texel) * texel, std::floor(ls.y / texel) * texel, ls.z};
    view = glm::translate(Matrix4x4(1.0f), ls - snapped) * view;
    const Matrix4x4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6.0f);
    shadowVP = proj * view;
    shadowView = view;
    shadowRadius = radius;

    if (!shadowFbo) {
        glGenFramebuffers(1, &shadowFbo);
        glGenTextures(1, &shadowTex);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        // 24-bit depth comes as unsigned ints on OpenGL ES (desktop GL takes any type).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    // Only faces towards the sun cast: half the work, and closed meshes cast the same shadow.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    // Casters near the shadowed square (instanced like the main pass).
    for (auto& [key, b] : shadowBatches) b.models.clear();
    const float reach = radius * 1.5f;
    for (Renderer* r : Renderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr || !mr->castShadows || !mr->mesh()) continue;
        const Material& m = *mr->sharedMaterial();
        if (m.renderMode != RenderMode::Opaque || m.shader() != Material::kStandard) continue;
        const Bounds bb = mr->bounds();
        const float size = Magnitude(bb.extents);
        if (Magnitude(bb.center - center) > reach + size) continue;
        // Only what lies in the box the sun's view covers can darken the map.
        if (!InShadowBox(bb, true)) continue;
        Batch& b = shadowBatches[(uint64_t(mr->mesh()->id()) << 32) | m.id()];
        b.mesh = mr->mesh().get();
        b.material = mr->sharedMaterial().get();
        b.models.push_back(mr->DrawMatrix(interpolationAlpha));
    }
    shadow.Use();
    shadow.Set("uShadowVP", shadowVP);
    instanceData.clear();
    for (auto& [key, b] : shadowBatches) {
        b.first = instanceData.size();
        instanceData.insert(instanceData.end(), b.models.begin(), b.models.end());
    }
    UploadInstances();
    for (auto& [key, b] : shadowBatches) {
        if (b.models.empty()) continue;
        GpuMesh* g = Upload(*b.mesh);
        if (g->indexCount == 0) continue;
        PointInstances(*g, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.models.size()));
        ++stats->drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowValid = true;
}

// True when a world box reaches into the box the shadow map covers (seen from the sun: its square, and
// from its near plane, when `nearToo`, to its far one). Beside the square or past the far plane the
// shader finds every pixel lit, so a renderer there is drawn without the shadow lookups.
bool GlRenderer::Impl::InShadowBox(const Bounds& bb, bool nearToo) const {
    const float size = Magnitude(bb.extents);
    const Vector3 lc = Vector3(shadowView * Vector4(bb.center, 1.0f));
    return std::fabs(lc.x) <= shadowRadius + size && std::fabs(lc.y) <= shadowRadius + size &&
           (!nearToo || lc.z >= 0.1f - size) && lc.z <= shadowRadius * 6.0f + size;
}

// [SECTION] Cameras ----------------------------------------------------------------------------------------

int GlRenderer::Impl::FogMode() const {
    if (!RenderSettings::fog) return 0;
    switch (RenderSettings::fogMode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

void GlRenderer::Impl::SetWorldUniforms(Program& p, const Camera& cam) {
    p.Set("uView", cam.worldToCameraMatrix());
    p.Set("uProj", cam.projectionMatrix());
    p.Set("uCameraPos", cam.transform()->position());
    p.Set("uFogMode", FogMode());
    p.Set("uFogColor", Rgb(RenderSettings::fogColor));
    p.Set("uFogParams", Vector3(RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                                RenderSettings::fogEndDistance));
}

// Units 0 and 1 match the _MainTex and _EmissionMap samplers set in RenderCamera, and a missing
// map becomes white. Lines and particles pass false; particles bind their one texture themselves.
void GlRenderer::Impl::SetMaterialUniforms(Program& p, const Material& m, bool withTextures) {
    p.Set("_Color", m.color());
    p.Set("_EmissionColor", m.emissionColor());
    if (withTextures) {
        BindTexture(0, m.mainTexture().get());
        BindTexture(1, m.emissionMap().get());
    }
}

// Uniforms of the camera, the sun and the fog, once per program and camera pass.
void GlRenderer::Impl::SetMeshPassUniforms(Program& p, const Camera& cam) {
    if (p.worldStamp == passStamp) return;
    p.worldStamp = passStamp;
    SetWorldUniforms(p, cam);
    p.Set("uShadowVP", shadowVP);
    p.Set("uSunDir", sunDir);
    p.Set("uSunColor", sunColor);
    const float amb = RenderSettings::ambientIntensity;
    p.Set("uAmbientSky", Rgb(RenderSettings::ambientSkyColor) * amb);
    p.Set("uAmbientGround", Rgb(RenderSettings::ambientGroundColor) * amb);
    p.Set("uShadowStrength", shadowStrength);
    if (pointCount > 0) {
        p.Set("uPointCount", pointCount);
        p.SetArray("uPointPos", pointPos, pointCount);
        p.SetArray("uPointColor", pointColor, pointCount);
    }
}

// The point lights of this camera pass: enabled ones with some light, whose reach touches the view; the
// nearest to the camera when there are more than the shaders take.
void GlRenderer::Impl::GatherPointLights(const Plane (&planes)[6], const Vector3& eye) {
    pointCount = 0;
    pointCandidates.clear();
    for (const Light* l : Light::all()) {
        if (l->type != LightType::Point || l->range <= 0.0f || l->intensity <= 0.0f) continue;
        const Vector3 c = Rgb(l->color) * l->intensity;
        if (c.x <= 0.0f && c.y <= 0.0f && c.z <= 0.0f) continue;
        const Vector3 pos = l->transform()->position();
        bool inView = true;
        for (const Plane& p : planes)
            if (p.GetDistanceToPoint(pos) < -l->range) inView = false;
        if (inView) pointCandidates.emplace_back(SqrMagnitude(pos - eye), l);
    }
    const size_t n = std::min<size_t>(pointCandidates.size(), Light::kMaxPointLights);
    std::partial_sort(pointCandidates.begin(), pointCandidates.begin() + static_cast<std::ptrdiff_t>(n),
                      pointCandidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < n; ++i) {
        const Light* l = pointCandidates[i].second;
        pointPos[i] = Vector4(l->transform()->position(), 1.0f / l->range);
        pointColor[i] = Rgb(l->color) * l->intensity;
        pointReach[i] = l->range;
    }
    pointCount = static_cast<int>(n);
}

// True when a box is within reach of one of the pass's point lights.
bool GlRenderer::Impl::PointLightReaches(const Bounds& b) const {
    for (int i = 0; i < pointCount; ++i) {
        const Vector3 p(pointPos[i]);
        const Vector3 lo = b.center - b.extents, hi = b.center + b.extents;
        const Vector3 q{Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y),
                        Mathf::Clamp(p.z, lo.z, hi.z)};
        if (SqrMagnitude(q - p) <= pointReach[i] * pointReach[i]) return true;
    }
    return false;
}

// Draws the batch's instances (already in the instance buffer from b.first) with the program variant its
// material, mesh and shadows need.
void GlRenderer::Impl::DrawBatch(const Camera& cam, const Batch& b) {
    GpuMesh* g = Upload(*b.mesh);
    if (g->indexCount == 0) return;
    const Material& m = *b.material;
    const bool textured = m.mainTexture() || m.emissionMap();
    uint32_t variant = static_cast<uint32_t>(FogMode()) << kFogShift;
    if (textured) variant |= kTextured;
    if (!b.mesh->colors().empty()) variant |= kVertexColor;
    if (g->flatNormals) variant |= kFlatNormals;
    if (m.shader() != Material::kStandard) {
        variant |= kUnlit;
    } else {
        if (shadowValid && b.receiveShadows) variant |= kShadows;
        if (b.pointLit && pointCount > 0) variant |= kPointLights;
    }
    Program* p = MeshProgram(variant);
    if (!p) return;
    p->Use();
    SetMeshPassUniforms(*p, cam);
    SetMaterialUniforms(*p, m, textured);
    if (variant & kShadows) BindTextureId(2, shadowTex);
    PointInstances(*g, b.first);
    glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.models.size()));
    ++stats->drawCalls;
    stats->instances += static_cast<int>(b.models.size());
    stats->triangles += g->indexCount / 3 * static_cast<int>(b.models.size());
}

// Turns a polyline into a ribbon that faces the camera: measures how far along each point lies,
// moves it sideways by half its width to both sides, then joins neighbours with two triangles per
// segment. Fewer than two points, or points that all coincide, draw nothing.
void GlRenderer::Impl::DrawLine(const LineRenderer& line, const Camera& cam) {
    const std::vector<Vector3> pts = line.WorldPositions();
    if (pts.size() < 2) return;
    std::vector<float> along(pts.size(), 0.0f);
    // Running length, scaled to 0 to 1 below: points at 0, 3 and 4 units become 0, 0.75 and 1.
    // Width, colour and uv use these fractions, so they follow length and not the point count.
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Distance(pts[i - 1], pts[i]);
    const float total = along.back();
    if (total <= 1e-6f) return;
    for (float& a : along) a /= total;

    // Two vertices per point, side by side across the line as the camera sees it.
    const Vector3 eye = cam.transform()->position();
    std::vector<Vector3> left(pts.size()), right(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < pts.size() ? i + 1 : i];
        Vector3 tangent = Normalized(next - prev);
        if (tangent == kVec3Zero) tangent = kVec3Forward;
        // Perpendicular to both the line and the ray to the eye, so the ribbon shows its flat
        // side. The product vanishes where the line points straight at the eye, and the camera's
        // up then stands in.
        Vector3 side = Normalized(Cross(tangent, eye - pts[i]));
        if (side == kVec3Zero) side = cam.transform()->up();
        const float halfWidth = line.WidthAt(along[i]) * 0.5f;
        left[i] = pts[i] - side * halfWidth;
        right[i] = pts[i] + side * halfWidth;
    }
    dyn.clear();
    const auto put = [&](const Vector3& p, size_t i) {
        const Color c = line.ColorAt(along[i]);
        dyn.push_back({{p.x, p.y, p.z}, {along[i], 0}, {c.r, c.g, c.b, c.a}, {0, 0, 0, 0}});
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        put(left[i], i), put(right[i], i), put(right[i + 1], i + 1);
        put(left[i], i), put(right[i + 1], i + 1), put(left[i + 1], i + 1);
    }
    const Material& m = *line.sharedMaterial();
    this->line.Use();
    SetWorldUniforms(this->line, cam);
    SetMaterialUniforms(this->line, m, false);
    this->line.Set("_Progress", m.GetFloatOr("_Progress", 1.0f));
    DrawDynamic(GL_TRIANGLES);
}

void GlRenderer::Impl::DrawParticles(const ParticleSystem& ps, const Camera& cam) {
    if (ps.particleCount() == 0) return;
    const Vector3 camRight = cam.transform()->right(), camUp = cam.transform()->up();
    dyn.clear();
    for (const Particle& p : ps.particles()) {
        const Vector3 c = ps.WorldPosition(p);
        const float half = ps.CurrentSize(p) * 0.5f;
        const Color col = ps.CurrentColor(p);
        // Turns the camera's right and up axes by the particle's rotation and scales them to half
        // its size. At 0 degrees r points right and u up; at 90 degrees r points up and u left.
        const float a = p.rotation * Mathf::Deg2Rad;
        const Vector3 r = (camRight * std::cos(a) + camUp * std::sin(a)) * half;
        const Vector3 u = (camUp * std::cos(a) - camRight * std::sin(a)) * half;
        const Vector3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k : {0, 1, 2, 0, 2, 3})
            dyn.push_back({{corners[k].x, corners[k].y, corners[k].z},
                           {uvs[k].x, uvs[k].y},
                           {col.r, col.g, col.b, col.a},
                           {0, 0, 0, 0}});
    }
    const Material& m = *ps.sharedMaterial();
    particle.Use();
    SetWorldUniforms(particle, cam);
    SetMaterialUniforms(particle, m, false);
    const auto tex = m.mainTexture();
    particle.Set("uHasTexture", tex ? 1 : 0);
    BindTexture(0, tex.get());
    stats->particles += ps.particleCount();
    DrawDynamic(GL_TRIANGLES);
}

void GlRenderer::Impl::RenderCamera(const Camera& cam, int width, int height) {
    const Rect pr = cam.pixelRect();
    const int x = static_cast<int>(std::lround(pr.x)), y = static_cast<int>(std::lround(pr.y));
    const int w = std::min(width - x, static_cast<int>(std::lround(pr.width)));
    const int h = std::min(height - y, static_cast<int>(std::lround(pr.height)));
    if (w <= 0 || h <= 0) return;
    ++passStamp;
    for (GLuint& t : boundTextures) t = ~0u;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    glDepthMask(GL_TRUE);

    // Clear: the first camera over the whole frame clears the frame in one go (colour and depth); any other
    // first camera leaves black around its view.
    const bool wholeFrame = x <= 0 && y <= 0 && x + w >= width && y + h >= height;
    // A sky camera clears to the colour the sky has well below the horizon, so the sky pass needs to
    // cover only the part of the view above that.
    skyGroundCleared = !frameCleared && wholeFrame && cam.clearFlags == CameraClearFlags::Skybox;
    if (!frameCleared) {
        Color c = cam.clearFlags == CameraClearFlags::SolidColor && wholeFrame ? cam.backgroundColor
                                                                               : Color(0, 0, 0, 1);
        if (skyGroundCleared) {
            const Vector3 g = SkyGroundColor();
            c = Color(g.x, g.y, g.z, 1.0f);
        }
        glDisable(GL_SCISSOR_TEST);
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    const bool ownClearDone = !frameCleared && wholeFrame;
    frameCleared = true;
    if (!ownClearDone) {
        switch (cam.clearFlags) {
            case CameraClearFlags::SolidColor:
                glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Skybox:  // the sky is drawn after the opaque meshes
            case CameraClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
    }

    // Sort what this camera sees into instanced opaque batches and a far-to-near transparent list.
    Plane planes[6];
    cam.GetFrustumPlanes(planes);
    const auto sees = [&](const Bounds& b) {
        for (const Plane& p : planes) {
            const Vector3 far{b.center.x + (p.normal.x >= 0 ? b.extents.x : -b.extents.x),
                              b.center.y + (p.normal.y >= 0 ? b.extents.y : -b.extents.y),
                              b.center.z + (p.normal.z >= 0 ? b.extents.z : -b.extents.z)};
            if (p.GetDistanceToPoint(far) < 0.0f) return false;
        }
        return true;
    };
    for (auto& [key, b] : batches) b.Clear();
    transparent.clear();
    const Vector3 eye = cam.transform()->position();
    GatherPointLights(planes, eye);
    for (Renderer* r : Renderers()) {
        if (!(cam.cullingMask & (1 << (r->gameObject()->layer() & 31)))) continue;
        const Bounds bb = r->bounds();
        if (!sees(bb)) continue;
        const Material& m = *r->sharedMaterial();
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (mr && m.renderMode == RenderMode::Opaque) {
            if (!mr->mesh()) continue;
            // Receiving shadows and point light are part of the key: the same mesh and material may be split
            // in up to four batches, so only what a point light reaches pays for its shading.
            const bool pointLit = pointCount > 0 && PointLightReaches(bb);
            const bool shadowed = mr->receiveShadows && shadowValid && InShadowBox(bb, false);
            const uint64_t key = (uint64_t(mr->mesh()->id()) << 32) | (uint64_t(m.id()) << 2) |
                                 (pointLit ? 2u : 0u) | (shadowed ? 1u : 0u);
            Batch& b = batches[key];
            b.mesh = mr->mesh().get();
            b.material = r->sharedMaterial().get();
            b.receiveShadows = shadowed;
            b.pointLit = pointLit;
            b.models.push_back(mr->DrawMatrix(interpolationAlpha));
            b.depths.push_back(SqrMagnitude(bb.center - eye));
        } else {
            transparent.push_back({Distance(bb.center, eye), r->sortingOrder, r, 0});
        }
    }

    // Every model matrix of the pass in one upload: the opaque batches, nearest first, then the transparent
    // meshes.
    drawOrder.clear();
    instanceData.clear();
    for (auto& [key, b] : batches) {
        if (b.models.empty()) continue;
        SortFrontToBack(b, sortOrder, sortScratch);
        drawOrder.push_back(&b);
    }
    std::sort(drawOrder.begin(), drawOrder.end(),
              [](const Batch* a, const Batch* b) { return a->nearest < b->nearest; });
    for (Batch* b : drawOrder) {
        b->first = instanceData.size();
        instanceData.insert(instanceData.end(), b->models.begin(), b->models.end());
    }
    for (TransparentItem& item : transparent) {
        auto* mr = dynamic_cast<MeshRenderer*>(item.renderer);
        if (!mr || !mr->mesh()) continue;
        item.instance = instanceData.size();
        instanceData.push_back(mr->DrawMatrix(interpolationAlpha));
    }
    UploadInstances();

    // Opaque meshes, nearest batches first so early depth rejection skips what they hide.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    for (const Batch* b : drawOrder) DrawBatch(cam, *b);

    // The sky where no mesh was drawn: the far plane passes the depth test only where depth is still clear.
    if (cam.clearFlags == CameraClearFlags::Skybox) {
        const Matrix4x4 inv = Inverse(cam.projectionMatrix() * cam.worldToCameraMatrix());
        // The view ray is affine across the screen, and so is its height: the horizon and every line of one
        // sky colour height run across its gradient. The grid's rows follow them.
        const auto ray = [&](float x, float y) {
            const Vector4 a = inv * Vector4(x, y, -1.0f, 1.0f), b = inv * Vector4(x, y, 1.0f, 1.0f);
            return Vector3(b) / b.w - Vector3(a) / a.w;
        };
        const float r0 = ray(0.0f, 0.0f).y;
        Vector2 up(ray(1.0f, 0.0f).y - r0, ray(0.0f, 1.0f).y - r0);
        const float len = std::sqrt(up.x * up.x + up.y * up.y);
        up = len > 1e-6f ? up / len : Vector2(0.0f, 1.0f);
        const Vector2 across(-up.y, up.x);
        // Along `up` the view spans -reach..reach (normalised device coordinates). Where the ray points
        // down by more than kSkyGroundBlend of its length the sky is the plain ground colour the frame was
        // cleared to; the ray is no longer than at the longest corner, so below the line where its height
        // is -kSkyGroundBlend times that length the grid is not needed.
        const float reach = std::fabs(up.x) + std::fabs(up.y);
        float from = -reach;
        if (skyGroundCleared && len > 1e-6f) {
            float longest = 0.0f;
            for (float cx : {-1.0f, 1.0f})
                for (float cy : {-1.0f, 1.0f}) longest = std::max(longest, Magnitude(ray(cx, cy)));
            from = std::max(from, (-shaders::kSkyGroundBlend * longest - r0) / len - 0.01f);
        }
        if (from < reach) {
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            sky.Use();
            sky.Set("uInvViewProj", inv);
            sky.Set("uSkyAcross", across * (std::fabs(across.x) + std::fabs(across.y)));
            sky.Set("uSkyUp", up * ((reach - from) * 0.5f));
            sky.Set("uSkyCentre", up * ((reach + from) * 0.5f));
            sky.Set("uSkyColor", Rgb(RenderSettings::skyColor));
            sky.Set("uHorizonColor", Rgb(SkyHorizonColor()));
            sky.Set("uGroundColor", SkyGroundColor());
            glBindVertexArray(emptyVao);
            glDrawElements(GL_TRIANGLES, skyIndices, GL_UNSIGNED_SHORT, nullptr);
            ++stats->drawCalls;
            glDepthMask(GL_TRUE);
        }
    }

    // Transparent things, far to near (sorting order first), blended without writing depth.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const TransparentItem& a, const TransparentItem& b) {
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                         return a.distance > b.distance;
                     });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    Batch single;
    for (const TransparentItem& item : transparent) {
        Renderer* r = item.renderer;
        const Material& m = *r->sharedMaterial();
        if (m.renderMode == RenderMode::Additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            if (!mr->mesh()) continue;
            single.mesh = mr->mesh().get();
            single.material = r->sharedMaterial().get();
            single.receiveShadows = mr->receiveShadows;
            single.pointLit = pointCount > 0 && PointLightReaches(r->bounds());
            single.models.resize(1);
            single.first = item.instance;
            glEnable(GL_CULL_FACE);
            DrawBatch(cam, single);
            glDisable(GL_CULL_FACE);
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
            DrawLine(*lr, cam);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
            DrawParticles(*ps, cam);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// [SECTION] UI ---------------------------------------------------------------------------------------------

void GlRenderer::Impl::DrawUI(int width, int height) {
    const auto& quads = UIDrawList::Current().quads();
    stats->uiQuads = static_cast<int>(quads.size());
    if (quads.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui.Use();
    ui.Set("uCanvas", Vector2(static_cast<float>(width), static_cast<float>(height)));
    ui.Set("uTexture", 0);
    for (GLuint& t : boundTextures) t = ~0u;
    // Every quad in one upload; consecutive quads of the same texture go in one draw.
    dyn.clear();
    for (const UIQuad& q : quads) {
        const float clip[4] = {q.clipped ? q.clipRect.xMin() : 1.0f, q.clipped ? q.clipRect.yMin() : 1.0f,
                               q.clipped ? q.clipRect.xMax() : 0.0f, q.clipped ? q.clipRect.yMax() : 0.0f};
        for (int k : {0, 1, 2, 0, 2, 3})
            dyn.push_back({{q.corners[k].x, q.corners[k].y, 0.0f},
                           {q.uvs[k].x, q.uvs[k].y},
                           {q.color.r, q.color.g, q.color.b, q.color.a},
                           {clip[0], clip[1], clip[2], clip[3]}});
    }
    // Textures first (an upload binds), then the vertices.
    for (const UIQuad& q : quads) TextureOf(q.texture);
    UploadDynamic();
    size_t i = 0;
    while (i < quads.size()) {
        const Texture2D* tex = quads[i].texture;
        const size_t first = i;
        while (i < quads.size() && quads[i].texture == tex) ++i;
        BindTexture(0, tex);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>((i - first) * 6));
        ++stats->drawCalls;
        stats->triangles += static_cast<int>((i - first) * 2);
    }
    glDisable(GL_BLEND);
}

// [SECTION] Screenshots ------------------------------------------------------------------------------------

bool GlRenderer::Impl::WriteScreenshot(const std::string& path, int width, int height) {
    // Reads the frame buffer back, turns the rows over, encodes in memory and hands the finished
    // bytes to the file write, so a failed encode does not touch the file.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom, PNG rows at the top; the picture is opaque.
    std::vector<uint8_t> flipped(pixels.size());
    // Row y goes to height - 1 - y: with 3 rows, row 0 becomes row 2 and row 1 stays.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(height - 1 - y) * row],
                    &pixels[static_cast<size_t>(y) * row], row);
    for (size_t p = 3; p < flipped.size(); p += 4) flipped[p] = 255;
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), static_cast<int>(row))) {
        Debug::LogError("Render: screenshot '{}' could not be encoded as PNG", path);
        return false;
    }
    if (!Files::WriteAtomic(path, png)) return false;
    Debug::Log("Render: screenshot written to {} ({}x{})", path, width, height);
    return true;
}

// ---- GlRenderer ------------------------------------------------------------------------------------------

GlRenderer::GlRenderer(void* context) : context_(context), impl_(std::make_unique<Impl>()) {
    // The first line of the renderer: what kind of context it draws with, what was asked for and what came.
    const bool gles = ContextIsGles();
    const int version = ContextVersion();
    const char* kind = gles ? "OpenGL ES" : "OpenGL core";
    const char* asked = GraphicsContext::gles() ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    const GLubyte* device = glGetString(GL_RENDERER);
    Debug::Log("Render: {} context, asked for {}, got {}.{} ({})", kind, asked, version / 10, version % 10,
               device ? reinterpret_cast<const char*>(device) : "unknown device");
    if (version < (gles ? 30 : 33)) {
        Debug::LogError("Render: {} {} is needed, the context offers {}.{}", kind, gles ? "3.0" : "3.3",
                        version / 10, version % 10);
        return;
    }
    Impl& d = *impl_;
    namespace s = shaders;
    if (!d.MeshProgram(0) || !d.shadow.Build("shadow", s::kShadowVertex, s::kShadowFragment, false) ||
        !d.sky.Build("sky", s::kSkyVertex, s::kSkyFragment, false,
                     "#define SKY_COLUMNS " + std::to_string(s::kSkyColumns) + "\n#define SKY_ROWS " +
                         std::to_string(s::kSkyRows) + "\n#define SKY_GROUND_BLEND " +
                         std::to_string(s::kSkyGroundBlend) + "\n") ||
        !d.line.Build("line", s::kLineVertex, s::kLineFragment, true) ||
        !d.particle.Build("particle", s::kParticleVertex, s::kParticleFragment, true) ||
        !d.ui.Build("ui", s::kUiVertex, s::kUiFragment, false))
        return;
    glGenVertexArrays(1, &d.emptyVao);
    // The sky grid's corners, numbered row by row; two triangles a cell.
    std::vector<uint16_t> sky;
    for (int y = 0; y < s::kSkyRows; ++y)
        for (int x = 0; x < s::kSkyColumns; ++x) {
            const auto at = [](int cx, int cy) {
                return static_cast<uint16_t>(cy * (s::kSkyColumns + 1) + cx);
            };
            sky.insert(sky.end(),
                       {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y), at(x + 1, y + 1), at(x, y + 1)});
        }
    glBindVertexArray(d.emptyVao);
    glGenBuffers(1, &d.skyEbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.skyEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sky.size() * sizeof(uint16_t), sky.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    d.skyIndices = static_cast<GLsizei>(sky.size());
    glGenBuffers(1, &d.instanceVbo);
    glGenVertexArrays(1, &d.dynVao);
    glGenBuffers(1, &d.dynVbo);
    glBindVertexArray(d.dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.dynVbo);
    const GLsizei stride = sizeof(DynVertex);
    // One layout for lines, particles and UI: position, uv (lines: x = fraction of the length), colour and
    // an extra vec4 (UI: the clip rectangle).
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynVertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynVertex, extra));
    glBindVertexArray(0);
    ok_ = true;
}

GlRenderer::~GlRenderer() {
    Impl& d = *impl_;
    if (CurrentContext() != context_) {  // the context is gone, and its objects with it
        d.overlay.Shutdown(false);
        return;
    }
    d.overlay.Shutdown(true);
    for (Program* p : {&d.shadow, &d.sky, &d.line, &d.particle, &d.ui}) p->Release();
    for (auto& [variant, p] : d.meshPrograms) p.Release();
    for (auto& [id, g] : d.meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    for (auto& [id, t] : d.textures) glDeleteTextures(1, &t.tex);
    glDeleteVertexArrays(1, &d.emptyVao);
    glDeleteBuffers(1, &d.skyEbo);
    glDeleteVertexArrays(1, &d.dynVao);
    glDeleteBuffers(1, &d.instanceVbo);
    glDeleteBuffers(1, &d.dynVbo);
    if (d.fbo) {
        glDeleteFramebuffers(1, &d.fbo);
        glDeleteTextures(1, &d.fboColor);
        glDeleteRenderbuffers(1, &d.fboDepth);
    }
    if (d.shadowFbo) {
        glDeleteFramebuffers(1, &d.shadowFbo);
        glDeleteTextures(1, &d.shadowTex);
    }
}

std::vector<std::string> GlRenderer::DrawFrame(const FrameTarget& target, RenderStats& stats) {
    Impl& d = *impl_;
    d.stats = &stats;
    stats.drawCalls = stats.instances = stats.triangles = stats.particles = stats.uiQuads = 0;
    d.ReleaseDead();
    d.EnsureFrameBuffer(target.width, target.height);
    const Engine::Clock& clock = Engine::Current().clock();
    d.interpolationAlpha =
        clock.fixedDeltaTime > 0.0f ? static_cast<float>(clock.accumulator / clock.fixedDeltaTime) : 1.0f;

    // Cameras in depth order; the main camera (or the first one) decides where shadows fall.
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    Camera* focus = Camera::main();
    if (!focus && !cameras.empty()) focus = cameras.front();
    d.RenderShadows(focus);

    // The first camera clears the frame; without one, it is cleared to black here.
    d.frameCleared = false;
    for (Camera* cam : cameras) d.RenderCamera(*cam, target.width, target.height);
    if (!d.frameCleared) {
        glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
        glViewport(0, 0, target.width, target.height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    d.DrawUI(target.width, target.height);

    // The screenshot is what the window shows, overlay included when it is open.
    d.overlay.Draw(target.sdlWindow, context_, d.fbo, target.width, target.height, stats);
    std::vector<std::string> written;
    for (const std::string& path : target.screenshots)
        if (d.WriteScreenshot(path, target.width, target.height)) written.push_back(path);

    if (target.presentToWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    d.stats = nullptr;
    return written;
}

}  // namespace engine::render_internal
