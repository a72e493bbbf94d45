// Material: how a renderer's surface looks: a shader by name ("Standard" lit, "Unlit", "Line", "Particle")
// and named colours, floats and textures ("_Color", "_EmissionColor", "_MainTex", "_EmissionMap",
// "_Progress", ...). Renderers share a material unless one asks for its own instance (Renderer::material()).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

class Texture2D;

// How a surface combines with what is behind it.
enum class RenderMode {
    Opaque,       // depth-tested and written; drawn first, instanced
    Transparent,  // alpha blended, drawn after the opaque ones from far to near, no depth write
    Additive,     // added onto what is behind (glows, sparks), no depth write
};
REFLECT_ENUM(RenderMode, Opaque, Transparent, Additive)

class Material {
public:
    // The shaders the renderer knows. An unknown name logs one error and draws as "Standard".
    static constexpr const char* kStandard = "Standard";  // lit: sun, ambient, shadows, fog, emission
    static constexpr const char* kUnlit = "Unlit";        // colour and texture only, with fog
    static constexpr const char* kLine = "Line";  // lines: draws the first "_Progress" (0..1) of the line
    static constexpr const char* kParticle = "Particle";  // soft round billboards (or "_MainTex"), with fog

    explicit Material(std::string shader = kStandard, const Color& color = Color(1.0f));
    Material(const Material& other);  // a copy is a new material (new id) with the same values
    Material& operator=(const Material& other);

    static std::shared_ptr<Material> Create(std::string shader = kStandard, const Color& color = Color(1.0f));

    std::string name = "Material";
    RenderMode renderMode = RenderMode::Opaque;

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader);

    // ---- the main colour ("_Color", white by default) and emission ("_EmissionColor", black by default)
    Color color() const;
    void SetColor(const Color& c) { SetColor("_Color", c); }
    Color emissionColor() const;
    void SetEmissionColor(const Color& c) { SetColor("_EmissionColor", c); }
    // "_MainTex" and "_EmissionMap"; nullptr (no error) when not set.
    std::shared_ptr<Texture2D> mainTexture() const { return PeekTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    std::shared_ptr<Texture2D> emissionMap() const { return PeekTexture("_EmissionMap"); }
    // A float without the error when it is missing (`fallback` instead).
    float GetFloatOr(const std::string& name, float fallback) const;

    // ---- named values. Getting a name that was never set logs one error per material and name and
    // returns the safe value: black for colours, 0 for floats, nullptr for textures. "_Color" (white),
    // "_EmissionColor" (black) and "_Progress" (1) are always present.
    void SetColor(const std::string& name, const Color& c);
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t);
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // Unique for the life of the program (batching keys on it); `version` increases on every change.
    uint32_t id() const { return id_; }
    uint32_t version() const { return version_; }

private:
    template <class T>
    using Table = std::vector<std::pair<std::string, T>>;
    void ReportMissing(const std::string& name) const;
    std::shared_ptr<Texture2D> PeekTexture(const std::string& name) const;

    std::string shader_;
    uint32_t id_ = 0;
    uint32_t version_ = 1;
    Table<Color> colors_;
    Table<float> floats_;
    Table<std::shared_ptr<Texture2D>> textures_;
    mutable std::vector<std::string> reported_;  // missing names already logged
};

REFLECT_OUT_OF_LINE(Material, FIELD(name), FIELD(renderMode),
                    PROP(
                        color, [](Self& m) { return m.color(); }, [](Self& m, Color c) { m.SetColor(c); }),
                    PROP(
                        emissionColor, [](Self& m) { return m.emissionColor(); },
                        [](Self& m, Color c) { m.SetEmissionColor(c); }),
                    PROP_RO(shader, [](Self& m) { return m.shader(); }))

}  // namespace engine
