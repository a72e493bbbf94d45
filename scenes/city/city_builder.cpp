// BuildCity: the city layout as scene objects. Every piece is a shared mesh and material of its kind, so the
// city draws instanced and is culled piece by piece; colliders are static boxes on the layer of their kind.
//
// [SECTION] helpers
// [SECTION] ground: slab, sidewalks, lots, margins, quay, water, crossings, lane markings
// [SECTION] buildings and roofs
// [SECTION] street furniture
// [SECTION] traffic: road nodes, signal heads, junctions
// [SECTION] markers
// [SECTION] navigation sources
#include "scenes/city/city_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/nav/nav_mesh_source_tag.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/traffic_lights.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_junction.h"
#include "packages/traffic/traffic_signal.h"
#include "scenes/city/city_kit.h"
#include "scenes/city/signal_head_lamps.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace layers = city_layers;

// [SECTION] helpers ----------------------------------------------------------------------------------------

engine::Quaternion Yaw(float degrees) { return engine::Euler(0.0f, degrees, 0.0f); }

GameObject* Group(const char* name, GameObject* parent, int layer = layers::kDefault) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetLayer(layer);
    return g;
}

// An object drawing `mesh` with `material` at a world position and turn, scaled by `scale`.
GameObject* Shape(const char* name, GameObject* parent, const std::shared_ptr<engine::Mesh>& mesh,
                  const std::shared_ptr<engine::Material>& material, const Vector3& position,
                  const engine::Quaternion& rotation, const Vector3& scale, int layer,
                  bool castShadows = true) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetLayer(layer);
    g->transform()->SetPositionAndRotation(position, rotation);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(material);
    r->castShadows = castShadows;
    return g;
}

// A box filling rect between the heights bottom and top: the unit cube scaled, with a collider that follows
// the scale. Large rectangles are laid as tiles of at most kMaxTile metres a side (each its own collider and
// renderer, under a group of the same name): small pieces cull well and keep ray queries exact.
constexpr float kMaxTile = 32.0f;

GameObject* SlabPiece(const char* name, GameObject* parent, const CityKit& kit,
                      const std::shared_ptr<engine::Material>& material, const Rect& r, float bottom,
                      float height, int layer, const char* tag, bool collide) {
    GameObject* g = Shape(name, parent, kit.cube, material, r.Centre(bottom + height * 0.5f),
                          engine::kQuatIdentity, Vector3(r.Width(), height, r.Depth()), layer, false);
    if (tag) g->SetTag(tag);
    if (collide) g->AddComponent<engine::BoxCollider>();
    return g;
}

GameObject* Slab(const char* name, GameObject* parent, const CityKit& kit,
                 const std::shared_ptr<engine::Material>& material, const Rect& r, float bottom, float top,
                 int layer, const char* tag = nullptr, bool collide = true) {
    const float height = std::max(top - bottom, 0.02f);
    const int nx = std::max(1, static_cast<int>(std::ceil(r.Width() / kMaxTile - 1e-4f)));
    const int nz = std::max(1, static_cast<int>(std::ceil(r.Depth() / kMaxTile - 1e-4f)));
    if (nx == 1 && nz == 1)
        return SlabPiece(name, parent, kit, material, r, bottom, height, layer, tag, collide);
    GameObject* group = Group(name, parent, layer);
    if (tag) group->SetTag(tag);
    for (int z = 0; z < nz; ++z) {
        for (int x = 0; x < nx; ++x) {
            // Tile edges from the rectangle's own corners, so neighbours meet exactly.
            Rect t{r.minX + r.Width() * static_cast<float>(x) / static_cast<float>(nx),
                   r.minZ + r.Depth() * static_cast<float>(z) / static_cast<float>(nz),
                   x + 1 == nx ? r.maxX
                               : r.minX + r.Width() * static_cast<float>(x + 1) / static_cast<float>(nx),
                   z + 1 == nz ? r.maxZ
                               : r.minZ + r.Depth() * static_cast<float>(z + 1) / static_cast<float>(nz)};
            SlabPiece(name, group, kit, material, t, bottom, height, layer, tag, collide);
        }
    }
    return group;
}

// A static box collider of world `size`, its bottom on the object's origin.
void StandingCollider(GameObject* g, const Vector3& size) {
    auto* c = g->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    c->SetCenter(Vector3(0, size.y * 0.5f, 0));
}

GameObject* Marker(const char* name, GameObject* parent, const Pose& pose, int layer, float triggerRadius) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetLayer(layer);
    g->transform()->SetPositionAndRotation(pose.position, Yaw(pose.yaw));
    if (triggerRadius > 0) {
        auto* s = g->AddComponent<engine::SphereCollider>();
        s->SetRadius(triggerRadius);
        s->SetIsTrigger(true);
    }
    return g;
}

class CitySceneBuilder {
public:
    CitySceneBuilder(const CityLayout& layout, GameObject* parent)
        : c_(layout), kit_(CityKit::Make(layout)), parent_(parent) {}

    CityObjects Build() {
        root_ = GameObject::Create("City", parent_);
        out_.root = root_;
        BuildGround();
        BuildBuildings();
        BuildFurniture();
        BuildTraffic();
        BuildMarkers();
        BuildNavigation();
        return out_;
    }

private:
    // [SECTION] ground -------------------------------------------------------------------------------------

    void BuildGround() {
        const float kerb = c_.kerbHeight;
        // The land slab is the road surface too: everything else stands on it.
        GameObject* ground = Slab("Ground", root_, kit_, kit_.asphalt, c_.land, -1.0f, 0.0f, layers::kGround);
        out_.ground = ground;
        GameObject* walks = Group("Sidewalks", root_, layers::kGround);
        for (const Sidewalk& s : c_.sidewalks)
            Slab("Sidewalk", walks, kit_, kit_.sidewalk, s.rect, 0, kerb, layers::kGround);
        GameObject* lots = Group("Lots", root_, layers::kGround);
        for (const CityBlock& b : c_.blocks) {
            const auto& paint = b.kind == BlockKind::Park    ? kit_.grass
                                : b.kind == BlockKind::Plaza ? kit_.paving
                                                             : kit_.yard;
            const char* name = b.kind == BlockKind::Park    ? "Park"
                               : b.kind == BlockKind::Plaza ? "Plaza"
                                                            : "Yard";
            Slab(name, lots, kit_, paint, b.lot, 0, kerb, layers::kGround);
        }
        for (const Rect& m : c_.margins) Slab("Verge", lots, kit_, kit_.grass, m, 0, kerb, layers::kGround);
        if (c_.water.present) {
            // The quay reaches down to the river bed: its edge is the wall the water laps against.
            Slab("Quay", root_, kit_, kit_.quay, c_.water.quay, c_.water.bottom, kerb, layers::kGround);
            GameObject* water = Slab("Water", root_, kit_, kit_.water, c_.water.water, c_.water.bottom,
                                     c_.water.surface, layers::kWater, "water");
            out_.water = water;
        }
        BuildEdges();
        GameObject* marks = Group("Markings", root_, layers::kGround);
        for (const Crossing& x : c_.crossings) {
            bool alongX = c_.streets[c_.segments[x.segment].street].axis == StreetAxis::X;
            Shape("Crossing", marks, kit_.zebra, kit_.painted, x.rect.Centre(), Yaw(alongX ? 0.0f : 90.0f),
                  Vector3(1.0f), layers::kGround, false);
        }
        for (const RoadSegment& seg : c_.segments) {
            const Street& st = c_.streets[seg.street];
            Shape("LaneMarks", marks, st.twoWay ? kit_.marksTwoWay : kit_.marksOneWay, kit_.painted,
                  seg.rect.Centre(), Yaw(st.axis == StreetAxis::X ? 0.0f : 90.0f), Vector3(1.0f),
                  layers::kGround, false);
        }
    }

    // The world ends at the land and the water: a low concrete barrier along each land edge that has no
    // quay, and beyond it and the water an unseen wall higher than any flight, so nothing drives, rides or
    // flies off into the void.
    void BuildEdges() {
        const Rect& land = c_.land;
        const Rect& all = c_.bounds;
        constexpr float kBarrier = 0.5f, kBarrierHeight = 1.1f, kWall = 2.0f, kWallTop = 400.0f;
        GameObject* edges = Group("WorldEdge", root_);
        const WaterSide water = c_.water.present ? c_.water.side : WaterSide::None;
        const struct {
            WaterSide side;
            Rect barrier;
        } sides[4] = {
            {WaterSide::North, {land.minX, land.maxZ - kBarrier, land.maxX, land.maxZ}},
            {WaterSide::South, {land.minX, land.minZ, land.maxX, land.minZ + kBarrier}},
            {WaterSide::West, {land.minX, land.minZ, land.minX + kBarrier, land.maxZ}},
            {WaterSide::East, {land.maxX - kBarrier, land.minZ, land.maxX, land.maxZ}},
        };
        for (const auto& s : sides)
            if (s.side != water)
                Slab("Barrier", edges, kit_, kit_.quay, s.barrier, c_.kerbHeight,
                     c_.kerbHeight + kBarrierHeight, layers::kDefault);
        const Rect walls[4] = {
            {all.minX - kWall, all.maxZ, all.maxX + kWall, all.maxZ + kWall},
            {all.minX - kWall, all.minZ - kWall, all.maxX + kWall, all.minZ},
            {all.minX - kWall, all.minZ, all.minX, all.maxZ},
            {all.maxX, all.minZ, all.maxX + kWall, all.maxZ},
        };
        const float bottom = c_.water.present ? c_.water.bottom - 1.0f : -2.0f;
        for (const Rect& r : walls) {
            GameObject* g = GameObject::Create("EdgeWall", edges);
            g->transform()->SetPosition(r.Centre(bottom));
            StandingCollider(g, Vector3(r.Width(), kWallTop - bottom, r.Depth()));
        }
    }

    // [SECTION] buildings and roofs ------------------------------------------------------------------------

    void BuildBuildings() {
        GameObject* group = Group("Buildings", root_, layers::kBuildings);
        for (size_t i = 0; i < c_.buildings.size(); ++i) {
            const Building& b = c_.buildings[i];
            const Roof& roof = c_.roofs[i];
            const float w = b.footprint.Width(), d = b.footprint.Depth(), h = b.height;
            // The building's own object carries the walls' collider (what the rope and the climbing sensors
            // hit) and stays unscaled, so its parts keep their own sizes.
            GameObject* g = GameObject::Create("Building", group);
            g->SetTag("Buildings");
            g->SetLayer(layers::kBuildings);
            g->transform()->SetPosition(b.footprint.Centre(0.0f));
            StandingCollider(g, Vector3(w, h, d));
            Shape("Body", g, kit_.cube, kit_.facades[b.palette], b.footprint.Centre(h * 0.5f),
                  engine::kQuatIdentity, Vector3(w, h, d), layers::kBuildings);
            int floors = static_cast<int>(h / CityKit::kStorey + 0.01f);
            if (floors > 0)
                Shape("Windows", g, kit_.WindowsFor(floors), kit_.glass, b.footprint.Centre(0.0f),
                      engine::kQuatIdentity, Vector3(w + 0.12f, 1.0f, d + 0.12f), layers::kBuildings, false);
            // The flat roof is ground to stand on once the robot has pulled itself up, and part of the
            // building to touch: a rope flight that reaches it lands the robot on top instead of ending there.
            GameObject* top =
                Shape("Roof", g, kit_.cube, kit_.roofs[roof.palette],
                      roof.rect.Centre((roof.bottom + roof.top) * 0.5f), engine::kQuatIdentity,
                      Vector3(roof.rect.Width(), roof.top - roof.bottom, roof.rect.Depth()), layers::kGround);
            top->SetTag("Buildings");
            top->AddComponent<engine::BoxCollider>();
            out_.buildings.emplace_back(g);
        }
    }

    // [SECTION] street furniture ---------------------------------------------------------------------------

    void BuildFurniture() {
        GameObject* lamps = Group("LampPosts", root_);
        for (const LampPost& l : c_.lamps) {
            GameObject* g = Shape("LampPost", lamps, kit_.lampPost, kit_.painted, l.pose.position,
                                  Yaw(l.pose.yaw), Vector3(1.0f), layers::kDefault);
            StandingCollider(g, Vector3(0.2f, l.height, 0.2f));
            Shape("LampHead", g, kit_.lampHead, kit_.lampGlow, l.pose.position, Yaw(l.pose.yaw),
                  Vector3(1.0f), layers::kDefault, false);
        }
        GameObject* props = Group("StreetProps", root_);
        for (const StreetProp& p : c_.props) {
            GameObject* g = Shape(PropKindName(p.kind), props, kit_.props.at(p.kind), kit_.painted,
                                  p.pose.position, Yaw(p.pose.yaw), Vector3(1.0f), layers::kDefault);
            StandingCollider(g, PropBox(p));
        }
    }

    // The solid part of a prop, in its own axes (the trunk of a tree, the basin of a fountain).
    static Vector3 PropBox(const StreetProp& p) {
        switch (p.kind) {
            case PropKind::Bench:
                return {1.6f, 0.95f, 0.5f};
            case PropKind::Bin:
                return {0.5f, 0.9f, 0.5f};
            case PropKind::Hydrant:
                return {0.3f, 0.75f, 0.3f};
            case PropKind::Tree:
                return {0.4f, 2.5f, 0.4f};
            case PropKind::Planter:
                return {1.0f, 0.7f, 1.0f};
            case PropKind::Fountain:
                return {6.0f, 0.6f, 6.0f};
            case PropKind::Bollard:
                return {0.24f, 0.8f, 0.24f};
        }
        return Vector3(p.radius * 2.0f);
    }

    // [SECTION] traffic ------------------------------------------------------------------------------------

    void BuildTraffic() {
        GameObject* group = Group("RoadNodes", root_);
        std::vector<pkg::RoadNode*> nodes;
        nodes.reserve(c_.nodes.size());
        for (const RoadGraphNode& n : c_.nodes) {
            GameObject* g = GameObject::Create("RoadNode", group);
            g->transform()->SetPosition(n.position);
            auto* rn = g->AddComponent<pkg::RoadNode>();
            rn->widthDistance = n.widthDistance;
            rn->mode = n.mode == NodeMode::TwoWay ? pkg::RoadMode::TwoWay : pkg::RoadMode::OneWay;
            nodes.push_back(rn);
            out_.nodes.emplace_back(rn);
        }
        for (size_t i = 0; i < c_.nodes.size(); ++i)
            for (int m : c_.nodes[i].next) pkg::RoadNode::Connect(*nodes[i], *nodes[m]);

        // One junction controller per signalled junction; its phases are the north-south and the east-west
        // traffic, numbered from 0 among the groups it really has.
        GameObject* heads = Group("SignalHeads", root_);
        std::vector<std::vector<const SignalHead*>> byJunction(c_.junctions.size());
        for (const SignalHead& s : c_.signals) byJunction[s.junction].push_back(&s);
        for (size_t j = 0; j < c_.junctions.size(); ++j) {
            if (byJunction[j].empty()) continue;
            const Junction& jn = c_.junctions[j];
            GameObject* jg = GameObject::Create("Junction", heads);
            jg->transform()->SetPosition(jn.centre);
            auto* junction = jg->AddComponent<pkg::TrafficJunction>();
            bool hasGroup[2] = {false, false};
            for (const SignalHead* s : byJunction[j]) hasGroup[s->phaseGroup] = true;
            for (const SignalHead* s : byJunction[j]) {
                int phase = hasGroup[0] && hasGroup[1] ? s->phaseGroup : 0;
                pkg::TrafficSignal* signal = BuildSignalHead(*s, heads, phase);
                junction->signals.emplace_back(signal);
                // The stop node holds the signal for traffic heading into the junction: forward when the
                // junction is its next node, backward when traffic reaches it from its next node.
                pkg::RoadNode* stop = nodes[s->stopNode];
                const auto& next = c_.nodes[s->stopNode].next;
                if (std::find(next.begin(), next.end(), jn.node) != next.end())
                    stop->signalForward = signal;
                else
                    stop->signalBackward = signal;
            }
            // Junctions do not run in step: each starts at its own phase and keeps its own green time.
            junction->greenTime = 9.0f + 3.0f * jn.signalPhase;
            junction->currentPhase = jn.signalPhase < 0.5f ? 0 : 1;
            out_.junctions.emplace_back(junction);
        }
        // The decorative heads of the mid-block crossings cycle by themselves; the heads of one crossing
        // show the same colour, and crossings keep red for different times so they are not all in step.
        GameObject* crossingHeads = Group("CrossingSignals", root_);
        for (const CrossingSignal& s : c_.crossingSignals)
            out_.crossingSignals.emplace_back(BuildCrossingSignal(s, crossingHeads));
    }

    GameObject* BuildCrossingSignal(const CrossingSignal& s, GameObject* parent) {
        GameObject* g = Shape("CrossingSignal", parent, kit_.signalHead, kit_.painted, s.pose.position,
                              Yaw(s.pose.yaw), Vector3(1.0f), layers::kDefault);
        StandingCollider(g, Vector3(0.2f, 3.4f, 0.2f));
        auto* lights = g->AddComponent<TrafficLights>();
        engine::Ref<GameObject>* lamps[3] = {&lights->Red, &lights->Yellow, &lights->Green};
        const char* names[3] = {"Red", "Yellow", "Green"};
        for (int i = 0; i < 3; ++i) {
            GameObject* lamp = Shape(names[i], g, kit_.signalLamp, kit_.signalLit[i], s.pose.position,
                                     Yaw(s.pose.yaw), Vector3(1.0f), layers::kDefault, false);
            lamp->transform()->SetLocalPosition(
                Vector3(0.0f, SignalHeadLamps::kLampHeight[i], SignalHeadLamps::kLampFront));
            lamp->SetActive(i == 0);
            *lamps[i] = lamp;
        }
        lights->RedTime = 8.0f + static_cast<float>(s.crossing % 5);
        return g;
    }

    pkg::TrafficSignal* BuildSignalHead(const SignalHead& s, GameObject* parent, int phase) {
        const Street& st = c_.streets[c_.segments[c_.nodes[s.stopNode].segment].street];
        Shape("StopLine", parent, st.twoWay ? kit_.stopLineTwoWay : kit_.stopLineOneWay, kit_.painted,
              s.stopLine, Yaw(st.axis == StreetAxis::X ? 0.0f : 90.0f), Vector3(1.0f), layers::kGround,
              false);
        GameObject* g = Shape("SignalHead", parent, kit_.signalHead, kit_.painted, s.pose.position,
                              Yaw(s.pose.yaw), Vector3(1.0f), layers::kDefault);
        StandingCollider(g, Vector3(0.2f, 3.4f, 0.2f));
        auto* signal = g->AddComponent<pkg::TrafficSignal>();
        signal->phase = phase;
        GameObject* lamp = Shape("Lamp", g, kit_.signalLamp, kit_.signalLit[0], s.pose.position,
                                 Yaw(s.pose.yaw), Vector3(1.0f), layers::kDefault, false);
        auto* lamps = g->AddComponent<SignalHeadLamps>();
        lamps->signal = signal;
        lamps->lamp = lamp->GetComponent<engine::MeshRenderer>();
        for (int i = 0; i < 3; ++i) lamps->lit[i] = kit_.signalLit[i];
        lamps->Show();
        return signal;
    }

    // [SECTION] markers ------------------------------------------------------------------------------------

    void BuildMarkers() {
        GameObject* slots = Group("SpawnSlots", root_, layers::kSpawnSlot);
        for (const SpawnSlot& s : c_.spawnSlots)
            out_.spawnSlots.emplace_back(Marker("SpawnSlot", slots, s.pose, layers::kSpawnSlot, 0.5f));
        GameObject* pickups = Group("PickupSpawnPoints", root_, layers::kSpawnSlot);
        for (const Pose& p : c_.pickupPoints)
            out_.pickupPoints.emplace_back(Marker("PickupSpawnPoint", pickups, p, layers::kSpawnSlot, 0.5f));
        GameObject* props = Group("StreetPropPoints", root_);
        for (const Pose& p : c_.propPoints)
            out_.propPoints.emplace_back(Marker("StreetPropPoint", props, p, layers::kDefault, 0));
        GameObject* quests = Group("QuestPoints", root_);
        for (const Pose& p : c_.questPoints)
            out_.questPoints.emplace_back(Marker("QuestPoint", quests, p, layers::kDefault, 0));
        GameObject* missions = Group("Missions", root_);
        for (const MissionSite& m : c_.missions) {
            GameObject* site = Group("Mission", missions);
            Marker("PlayerPosition", site, m.start, layers::kDefault, 0);
            for (const Pose& s : m.spawns) Marker("EnemySpawn", site, s, layers::kDefault, 0);
            out_.missions.emplace_back(site);
        }
        out_.playerStart = Marker("PlayerStart", root_, c_.playerStart, layers::kDefault, 0);
    }

    // [SECTION] navigation sources -------------------------------------------------------------------------

    void BuildNavigation() {
        GameObject* nav = Group("Navigation", root_);
        // Walkable surfaces: one source per area holding the top of every rectangle of that area.
        for (NavArea area : {NavArea::Road, NavArea::Pedestrian, NavArea::Walkable}) {
            std::vector<Vector3> v;
            std::vector<int> idx;
            for (const NavSource& s : c_.navSources) {
                if (s.area != area) continue;
                const Rect& r = s.rect;
                const int base = static_cast<int>(v.size());
                v.insert(v.end(), {Vector3(r.minX, s.top, r.minZ), Vector3(r.minX, s.top, r.maxZ),
                                   Vector3(r.maxX, s.top, r.maxZ), Vector3(r.maxX, s.top, r.minZ)});
                // Wound so each triangle faces up.
                idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            GameObject* g = GameObject::Create(std::string("NavSurface.") + NavAreaName(area), nav);
            auto* tag = g->AddComponent<engine::NavMeshSourceTag>();
            tag->area = static_cast<int>(area);
            tag->SetTriangles(std::move(v), std::move(idx));
        }
        // Solids: buildings and the water from the layout, and the larger street props.
        auto blocker = [&](const Rect& r, float bottom, float top) {
            GameObject* g = GameObject::Create("NavBlocker", nav);
            g->transform()->SetPosition(r.Centre(bottom));
            auto* tag = g->AddComponent<engine::NavMeshSourceTag>();
            tag->area = static_cast<int>(NavArea::NotWalkable);
            tag->SetBox(Vector3(r.Width(), top - bottom, r.Depth()), Vector3(0, (top - bottom) * 0.5f, 0));
        };
        for (const NavSource& s : c_.navSources)
            if (s.area == NavArea::NotWalkable) blocker(s.rect, s.bottom, s.top);
        for (const StreetProp& p : c_.props) {
            if (p.kind == PropKind::Bollard || p.kind == PropKind::Hydrant) continue;
            const Vector3 size = PropBox(p);
            const float half = std::max(size.x, size.z) * 0.5f;  // turned props: the square round them
            const Vector3& at = p.pose.position;
            blocker(Rect{at.x - half, at.z - half, at.x + half, at.z + half}, at.y, at.y + size.y);
        }
    }

    const CityLayout& c_;
    CityKit kit_;
    GameObject* parent_ = nullptr;
    GameObject* root_ = nullptr;
    CityObjects out_;
};

}  // namespace

CityObjects BuildCity(const CityLayout& layout, engine::GameObject* parent) {
    return CitySceneBuilder(layout, parent).Build();
}

}  // namespace scenes
