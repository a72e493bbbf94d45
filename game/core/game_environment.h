// GameEnvironment: registers the scene's baked walkable-area data with the navigation system while the
// component is enabled, so the scene's pedestrians, enemies and police find paths on it.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"

class GameEnvironment : public engine::Component {
public:
    engine::NavMeshData envNavigationData;                 // the scene's baked data (empty: none)
    std::array<engine::NavMeshDataInstance, 2> instances;  // registration handles; only the first is used

    void Start() override;      // adds the data and keeps the handle in instances[0]
    void OnEnable() override;   // re-adds it when the component comes back after a disable
    void OnDisable() override;  // removes the registration

    void SetNavigationData();
    bool isRegistered() const { return instances[0].valid(); }
};

REFLECT_OUT_OF_LINE(GameEnvironment, OP(SetNavigationData),
                    PROP_RO(isRegistered, [](Self& s) { return s.isRegistered(); }))
