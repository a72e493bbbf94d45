// The police car templates.
#include "scenes/city/police_car_prefab.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/ismart.h"
#include "game/police/ai_car_script.h"
#include "game/police/cop_mini_map_item_color.h"
#include "game/police/cop_vehicle.h"
#include "game/police/police_lights.h"
#include "packages/minimap/minimap_icon.h"
#include "scenes/city/chase_car_prefab.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

struct LevelLook {
    float maxSpeed;      // m/s, the driver's limit
    Color body, stripe;  // paint
};

// Level 1 a patrol car; higher levels faster, the last two in the dark interceptor paint.
constexpr LevelLook kLooks[kPoliceCarLevels] = {
    {16.0f, Color(0.92f, 0.93f, 0.95f, 1), Color(0.10f, 0.18f, 0.45f, 1)},
    {18.0f, Color(0.92f, 0.93f, 0.95f, 1), Color(0.05f, 0.05f, 0.08f, 1)},
    {20.0f, Color(0.10f, 0.16f, 0.38f, 1), Color(0.92f, 0.93f, 0.95f, 1)},
    {22.0f, Color(0.06f, 0.07f, 0.09f, 1), Color(0.92f, 0.93f, 0.95f, 1)},
    {25.0f, Color(0.06f, 0.07f, 0.09f, 1), Color(0.85f, 0.10f, 0.10f, 1)},
};

std::shared_ptr<engine::Material> Paint(const std::string& name, const Color& c) {
    auto m = engine::Material::Create(engine::Material::kStandard, c);
    m->name = name;
    return m;
}

void Repaint(GameObject& root, const char* part, const std::shared_ptr<engine::Material>& paint) {
    if (engine::Transform* t = root.transform()->Find(part))
        if (auto* r = t->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(paint);
}

// A flash lamp's light on the street round the car: a point light above the lamp, off until it flashes.
engine::Light* FlashLight(GameObject& bar, const GameObject& lamp, const Color& c) {
    GameObject* g = GameObject::Create(lamp.name() + "Light", &bar);
    g->transform()->SetLocalPosition(lamp.transform()->localPosition() + Vector3(0, 0.6f, 0));
    auto* light = g->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = c;
    light->intensity = 4.0f;
    light->range = 14.0f;
    light->shadows = engine::LightShadows::None;
    light->SetEnabled(false);
    return light;
}

// A dark housing under the two lamps, so the bar reads as a bar between flashes.
void AddBarHousing(GameObject& bar) {
    static const auto housing = Paint("BarHousing", Color(0.55f, 0.57f, 0.6f, 1));
    GameObject* g = GameObject::Create("Housing", &bar);
    g->SetLayer(bar.layer());
    g->transform()->SetLocalPosition(Vector3(0, 0.02f, 0));
    g->transform()->SetLocalScale(Vector3(1.36f, 0.1f, 0.4f));
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    r->SetSharedMaterial(housing);
}

}  // namespace

engine::Prefab MakePoliceCarPrefab(int level, const engine::Prefab& policeman) {
    const int index = std::clamp(level, 1, kPoliceCarLevels) - 1;
    const LevelLook look = kLooks[index];
    const std::string name = "PoliceCar" + std::to_string(index + 1);
    const auto body = Paint(name + "Body", look.body);
    const auto stripe = Paint(name + "Stripe", look.stripe);
    const engine::Prefab chase = MakeChaseCarPrefab();
    return engine::Prefab(name, [=](GameObject& root) {
        chase.BuildInto(root);
        root.SetName(name);
        root.SetTag("Police");
        Repaint(root, "Body", body);
        Repaint(root, "Stripe", stripe);
        auto* driver = root.GetComponent<ISMART>();
        driver->customMaxSpeed = look.maxSpeed;

        // The light bar: the lamps flash, the bar's audio source is the siren.
        GameObject* bar = driver->policeAddons.PoliceLights.get();
        auto* lights = bar->AddComponent<PoliceLights>();
        // The lights hang on the bar, not on the lamps, so a lamp switched off does not take its light along.
        // Lamps a little larger than the chase car's, so the flashes read from a street away.
        for (const char* lamp : {"Red", "Blue"})
            if (engine::Transform* t = bar->transform()->Find(lamp)) {
                t->SetLocalScale(Vector3(0.64f, 0.2f, 0.36f));
                t->SetLocalPosition(t->localPosition() + Vector3(0, 0.06f, 0));
            }
        if (engine::Transform* red = bar->transform()->Find("Red")) {
            lights->RedLamps.emplace_back(red->gameObject());
            lights->RedLights.emplace_back(
                FlashLight(*bar, *red->gameObject(), Color(1.0f, 0.08f, 0.05f, 1)));
        }
        if (engine::Transform* blue = bar->transform()->Find("Blue")) {
            lights->BlueLamps.emplace_back(blue->gameObject());
            lights->BlueLights.emplace_back(
                FlashLight(*bar, *blue->gameObject(), Color(0.1f, 0.3f, 1.0f, 1)));
        }
        AddBarHousing(*bar);

        // The policeman gets out by the driver's door.
        GameObject* door = GameObject::Create("CopInstantiatePoint", &root);
        door->transform()->SetLocalPosition(Vector3(-1.6f, 0.1f, 0.3f));
        auto* script = root.AddComponent<AICarScript>();
        script->copPrefab = policeman;
        script->copInstantiatePoint = door->transform();
        root.AddComponent<CopVehicle>();

        auto* icon = root.AddComponent<pkg::MinimapIcon>();
        icon->ApplyKind(pkg::MinimapIconKind::Police);
        root.AddComponent<CopMiniMapItemColor>()->m_mapItem = icon;
    });
}

std::vector<engine::Prefab> MakePoliceCarPrefabs(const engine::Prefab& policeman) {
    std::vector<engine::Prefab> cars;
    for (int level = 1; level <= kPoliceCarLevels; ++level)
        cars.push_back(MakePoliceCarPrefab(level, policeman));
    return cars;
}

}  // namespace scenes
