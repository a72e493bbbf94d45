// Material values by name, and the shader names the renderer knows.
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>

#include "engine/core/debug.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Holds a material's colours, floats and textures in small tables searched by name, along with a
// checked shader name. Setters add or overwrite an entry and raise version_, so a holder of
// derived data can notice the change. Getters report an absent property once and return a default,
// while PeekTexture, GetFloatOr and HasProperty ask silently. Each material, copies included,
// draws its own id from this counter.
std::atomic<uint32_t> gNextMaterialId{1};

// Linear search. The pointer leads into the table, so it is valid only until an entry is added.
template <class T>
T* Find(std::vector<std::pair<std::string, T>>& table, const std::string& name) {
    for (auto& [key, value] : table)
        if (key == name) return &value;
    return nullptr;
}
template <class T>
const T* Find(const std::vector<std::pair<std::string, T>>& table, const std::string& name) {
    for (auto& [key, value] : table)
        if (key == name) return &value;
    return nullptr;
}
// Overwriting in place keeps names unique within a table, which matters because Find stops at the
// first match.
template <class T>
void Put(std::vector<std::pair<std::string, T>>& table, const std::string& name, T value) {
    if (T* slot = Find(table, name)) {
        *slot = std::move(value);
    } else {
        table.emplace_back(name, std::move(value));
    }
}

bool KnownShader(const std::string& s) {
    return s == Material::kStandard || s == Material::kUnlit || s == Material::kLine ||
           s == Material::kParticle;
}

}  // namespace

Material::Material(std::string shader, const Color& color) : id_(gNextMaterialId++) {
    SetShader(std::move(shader));
    // color() and emissionColor() dereference the result of Find unchecked, so these two entries
    // must exist for the material's whole life.
    colors_ = {{"_Color", color}, {"_EmissionColor", Color(0.0f, 0.0f, 0.0f, 1.0f)}};
    floats_ = {{"_Progress", 1.0f}};
}

// Takes a fresh id_, so the copy is not mistaken for its source; version_ and the list of reported
// properties are not carried over.
Material::Material(const Material& other)
    : name(other.name),
      renderMode(other.renderMode),
      shader_(other.shader_),
      id_(gNextMaterialId++),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_) {}

// Keeps this material's own id_ and raises version_ instead, since it is still the same material
// with new contents.
Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    renderMode = other.renderMode;
    shader_ = other.shader_;
    colors_ = other.colors_;
    floats_ = other.floats_;
    textures_ = other.textures_;
    ++version_;
    return *this;
}

std::shared_ptr<Material> Material::Create(std::string shader, const Color& color) {
    return std::make_shared<Material>(std::move(shader), color);
}

void Material::SetShader(std::string shader) {
    if (!KnownShader(shader)) {
        Debug::LogError("Material '{}': unknown shader '{}', drawing it as Standard", name, shader);
        shader = kStandard;
    }
    shader_ = std::move(shader);
    ++version_;
}

Color Material::color() const { return *Find(colors_, "_Color"); }
Color Material::emissionColor() const { return *Find(colors_, "_EmissionColor"); }

void Material::ReportMissing(const std::string& property) const {
    // Getters may run every frame, so each missing name is logged once per material.
    if (std::find(reported_.begin(), reported_.end(), property) != reported_.end()) return;
    reported_.push_back(property);
    Debug::LogError("Material '{}' has no property '{}'", name, property);
}

void Material::SetColor(const std::string& property, const Color& c) {
    Put(colors_, property, c);
    ++version_;
}

Color Material::GetColor(const std::string& property) const {
    if (const Color* c = Find(colors_, property)) return *c;
    ReportMissing(property);
    return Color(0.0f, 0.0f, 0.0f, 1.0f);
}

void Material::SetFloat(const std::string& property, float v) {
    Put(floats_, property, v);
    ++version_;
}

float Material::GetFloat(const std::string& property) const {
    if (const float* f = Find(floats_, property)) return *f;
    ReportMissing(property);
    return 0.0f;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> t) {
    Put(textures_, property, std::move(t));
    ++version_;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
    if (const auto* t = Find(textures_, property)) return *t;
    ReportMissing(property);
    return nullptr;
}

// For optional textures: an absent property and a stored null both give null, with nothing logged.
std::shared_ptr<Texture2D> Material::PeekTexture(const std::string& property) const {
    const auto* t = Find(textures_, property);
    return t ? *t : nullptr;
}

float Material::GetFloatOr(const std::string& property, float fallback) const {
    const float* f = Find(floats_, property);
    return f ? *f : fallback;
}

// Tests for an entry, not its value, so a texture set to null still counts as present.
bool Material::HasProperty(const std::string& property) const {
    return Find(colors_, property) || Find(floats_, property) || Find(textures_, property);
}

REFLECT_DEFINE(Material)

}  // namespace engine
