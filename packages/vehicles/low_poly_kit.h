// LowPolyKit: the pieces the vehicle models are made of: flat-shaded blocks with any eight corners (wedges,
// tapered cabins, sloped hulls) in vertex colours, merged into one mesh per model, plus the few shared
// materials (a white base that shows the vertex colours, glowing lamps, additive flames) and parts made of
// the engine's primitives (wheels, barrels).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core.h"
#include "engine/render/mesh.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace pkg {

class LowPolyKit {
public:
    // ---- Blocks merged into one mesh
    // Eight corners: the bottom four then the top four, each four going round the same way. Faces are turned
    // outwards whatever that way is.
    void Block(const std::array<engine::Vector3, 8>& corners, const engine::Color& color);
    // An axis-aligned box of `size` around `center`.
    void Box(const engine::Vector3& center, const engine::Vector3& size, const engine::Color& color);
    // A block whose bottom is `bottom` (width x, length z at height y0) and whose top (width, length at y1)
    // is shifted along z by `topShift`; front and rear heights of the top may differ (a sloped hood).
    void Taper(float y0, float y1Rear, float y1Front, const engine::Vector2& bottomSize, float bottomZ,
               const engine::Vector2& topSize, float topZ, const engine::Color& color, float x = 0.0f);
    // A beam from `a` to `b` with a `width` x `depth` cross-section (limbs, forks, struts).
    void Beam(const engine::Vector3& a, const engine::Vector3& b, float width, float depth,
              const engine::Color& color);
    bool empty() const { return builder_.empty(); }
    std::shared_ptr<engine::Mesh> Build(const std::string& name) const { return builder_.Build(name); }

    // ---- Objects
    // A child object drawing `mesh` with `material` (smoothed between physics steps).
    static engine::GameObject* Part(engine::GameObject& parent, const std::string& name,
                                    const std::shared_ptr<engine::Mesh>& mesh,
                                    const std::shared_ptr<engine::Material>& material);
    // A child drawing a primitive of `size` (metres; a cylinder's height along its own Y) at `position`.
    static engine::GameObject* Primitive(engine::GameObject& parent, const std::string& name,
                                         engine::PrimitiveType type, const engine::Vector3& position,
                                         const engine::Vector3& size,
                                         const std::shared_ptr<engine::Material>& material,
                                         const engine::Quaternion& rotation = engine::kQuatIdentity);
    // Exhaust or thruster flames along the child's -Z (backwards), not playing until asked.
    static engine::ParticleSystem* Flames(engine::GameObject& parent, const engine::Vector3& position,
                                          const engine::Color& color, float size);

    // ---- Shared materials
    static const std::shared_ptr<engine::Material>& VertexColors();  // white Standard: shows vertex colours
    static std::shared_ptr<engine::Material> Glow(const std::string& name, const engine::Color& color);
    static std::shared_ptr<engine::Material> Paint(const std::string& name, const engine::Color& color);

private:
    void Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
              const engine::Vector3& d, const engine::Vector3& inside, const engine::Color& color);
    engine::MeshBuilder builder_;
};

}  // namespace pkg
