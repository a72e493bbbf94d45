// Shadow and Outline: offset copies of the graphic's quads in the effect colour, drawn first (behind), and
// the one-of-a-kind rule per object.
#include "engine/ui/shadow.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Replaces `quads` with one full set of copies per offset, followed by the originals. Copies keep
// the source's texture and UVs, so a glyph casts a glyph-shaped shadow.
void AddCopies(std::vector<UIVertexQuad>& quads, const Color& effectColor, bool useGraphicAlpha,
               const std::vector<Vector2>& offsets) {
    std::vector<UIVertexQuad> out;
    // Ten quads with four offsets become fifty.
    out.reserve(quads.size() * (offsets.size() + 1));
    for (Vector2 offset : offsets)
        for (const UIVertexQuad& q : quads) {
            UIVertexQuad copy = q;
            for (Vector2& p : copy.position) p += offset;
            copy.color = effectColor;
            // An effect alpha of 0.5 on a quad of alpha 0.5 gives 0.25, so the shadow fades along
            // with its graphic.
            if (useGraphicAlpha) copy.color.a *= q.color.a;
            out.push_back(copy);
        }
    // Quads are drawn in list order, so the originals must come last to cover their copies.
    out.insert(out.end(), quads.begin(), quads.end());
    quads = std::move(out);
}

// The first component of exactly type T on the object, other than `except`.
template <class T>
T* FirstOther(GameObject& g, const T* except) {
    for (auto& c : g.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t != except && !c->destroyRequested()) return t;
    return nullptr;
}

// The earliest component in the object's list stays. Called from Awake, where `self` may already
// be in that list, hence the comparison with `first`.
template <class T>
void RemoveIfDuplicate(T& self, const char* kind) {
    GameObject* g = self.gameObject();
    T* first = g ? FirstOther<T>(*g, nullptr) : nullptr;
    if (!first || first == &self) return;
    Debug::LogWarning("{}: '{}' already has one; the second is removed", kind, g->Path());
    // Disabling comes first so the duplicate has no effect while its destruction is pending.
    self.SetEnabled(false);
    Destroy(&self);
}

}  // namespace

// Returns the existing component if there is one, so calling it repeatedly does not run into the
// duplicate check in Awake.
Shadow* Shadow::EnsureOn(GameObject& object) {
    if (auto* s = FirstOther<Shadow>(object, nullptr)) return s;
    return object.AddComponent<Shadow>();
}

void Shadow::Awake() { RemoveIfDuplicate(*this, "Shadow"); }

void Shadow::ModifyMesh(std::vector<UIVertexQuad>& quads) const {
    AddCopies(quads, effectColor, useGraphicAlpha, {effectDistance});
}

Outline* Outline::EnsureOn(GameObject& object) {
    if (auto* s = FirstOther<Outline>(object, nullptr)) return s;
    return object.AddComponent<Outline>();
}

void Outline::Awake() { RemoveIfDuplicate(*this, "Outline"); }

void Outline::ModifyMesh(std::vector<UIVertexQuad>& quads) const {
    const Vector2 d = effectDistance;
    // One copy per diagonal: a distance of (1, 2) places them at (±1, ±2), making five times the
    // original quads.
    AddCopies(quads, effectColor, useGraphicAlpha, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
}

REFLECT_DEFINE(Shadow)
REFLECT_DEFINE(Outline)

}  // namespace engine
