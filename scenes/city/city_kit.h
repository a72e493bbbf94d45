// CityKit: the shared meshes and materials a city is built from — one mesh and one material per kind of
// piece (a colour palette entry counts as a kind), so every piece of a kind draws in one instanced call.
// Compound props (lamp posts, trees, benches, signal heads) are single flat-shaded meshes painted with
// vertex colours over one white material.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "scenes/city/city_layout.h"

namespace scenes {

struct CityKit {
    // ---- meshes
    std::shared_ptr<engine::Mesh> cube;   // 1 m, centred (scaled per piece)
    std::shared_ptr<engine::Mesh> zebra;  // a crossing across an X street, centred, stripes on top
    std::shared_ptr<engine::Mesh> marksTwoWay, marksOneWay;        // lane markings of one X segment, centred
    std::shared_ptr<engine::Mesh> stopLineTwoWay, stopLineOneWay;  // across the incoming lanes of an X street
    std::shared_ptr<engine::Mesh> lampPost;    // pole and arm, origin at the foot, the arm reaching +Z
    std::shared_ptr<engine::Mesh> lampHead;    // the glowing lamp at the end of the arm
    std::shared_ptr<engine::Mesh> signalHead;  // pole and housing with dim lamps, facing +Z
    std::shared_ptr<engine::Mesh> signalLamp;  // the lit lamp placed over the dim one of the signal's state
    std::map<PropKind, std::shared_ptr<engine::Mesh>> props;  // bench, bin, tree, ... origin at the foot

    // ---- materials
    std::shared_ptr<engine::Material> asphalt, sidewalk, yard, grass, paving, quay, water;
    std::shared_ptr<engine::Material> painted;  // white: vertex colours show (markings, props, poles)
    std::shared_ptr<engine::Material> glass, lampGlow;
    std::shared_ptr<engine::Material> signalLit[3];  // red, yellow, green (pkg::SignalState order)
    std::vector<std::shared_ptr<engine::Material>> facades, roofs;  // by palette index

    // Window bands of a building `floors` storeys high (unit footprint, real heights): built on first use
    // and shared by every building of that height.
    const std::shared_ptr<engine::Mesh>& WindowsFor(int floors);

    // Facade and roof materials for every palette index the layout uses; meshes sized to its streets.
    static CityKit Make(const CityLayout& layout);

    static constexpr float kStorey = 3.0f;  // metres per floor, as the generator rounds heights

private:
    std::map<int, std::shared_ptr<engine::Mesh>> windows_;
};

}  // namespace scenes
