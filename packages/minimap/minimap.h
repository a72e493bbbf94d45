// Minimap: a small top-down map in a corner of the HUD. It shows a texture painted once from a plan of the
// world, centred on the followed object (and turned with it when asked), with the registered icons on top:
// far icons that ask for it wait on the edge in their direction, the player's arrow is drawn last.
//
// Put it on a UI object under a canvas (its RectTransform is the map's frame). It is a Graphic that builds
// its quads in the UI step from the registry's lists: nothing is searched and nothing is allocated per frame.
//
// Map space: canvas units from the centre of the map's inner rectangle, +x right, +y up. Without rotation
// north (+Z) is up; with rotateWithTarget the target's heading is up.
#pragma once

#include <memory>

#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "engine/ui/graphic.h"
#include "packages/minimap/minimap_plan.h"

namespace engine {
class Texture2D;
class Transform;
}  // namespace engine

namespace pkg {

class MinimapIcon;

class Minimap : public engine::Graphic {
public:
    Minimap();

    // The followed object. None: the first player marker, else the main camera.
    engine::Ref<engine::Transform> target;
    bool rotateWithTarget = false;  // the target's heading points up instead of north
    float viewSize = 180.0f;        // metres of world across the inner width of the map (the zoom)
    float minViewSize = 40.0f;      // metres, the closest zoom
    float maxViewSize = 900.0f;     // metres, the widest zoom
    float zoomStep = 1.5f;          // ZoomIn divides viewSize by it, ZoomOut multiplies
    float frameWidth = 4.0f;        // canvas units of frame round the map
    engine::Color frameColor{0.06f, 0.07f, 0.09f, 0.85f};
    engine::Color emptyColor{0.13f, 0.15f, 0.17f, 1.0f};  // the map without a texture
    float edgeInset = 2.0f;                               // canvas units between a clamped icon and the frame
    bool showIcons = true;
    // The arrow at the centre when the map follows something that is not a player marker (a free camera).
    engine::Color centreArrowColor{1.0f, 1.0f, 1.0f, 1.0f};
    float centreArrowSize = 16.0f;  // canvas units

    // ---- the map picture
    // Paints the plan into the map texture (once; call again only when the world changes).
    void SetPlan(const MinimapPlan& plan);
    // A texture painted elsewhere, covering the world rectangle minX..maxX, minZ..maxZ (metres).
    void SetMapTexture(std::shared_ptr<engine::Texture2D> texture, float minX, float minZ, float maxX,
                       float maxZ);
    const std::shared_ptr<engine::Texture2D>& mapTexture() const { return texture_; }

    // ---- zoom
    void ZoomIn() { SetViewSize(viewSize / zoomStep); }
    void ZoomOut() { SetViewSize(viewSize * zoomStep); }
    void SetViewSize(float metres);  // clamped to minViewSize..maxViewSize

    // ---- geometry, from the followed object's pose now
    // What the map follows now (nullptr: nothing to follow; the map then centres on the world origin).
    engine::Transform* followed() const;
    engine::Vector3 viewCentre() const;     // the world point at the map's centre
    float viewHeading() const;              // degrees the map is turned (0: north up; 90: east up)
    float unitsPerMetre() const;            // canvas units per metre at the current zoom
    engine::Vector2 innerHalfSize() const;  // half the size of the map inside the frame, canvas units
    // A world point in map space, whether or not it is on the map.
    engine::Vector2 WorldToMap(const engine::Vector3& world) const;
    // The world point (y = 0) under a map-space point.
    engine::Vector3 MapToWorld(const engine::Vector2& map) const;
    // A world direction as a map-space direction (unit length; up for a vertical direction).
    engine::Vector2 DirectionToMap(const engine::Vector3& worldDirection) const;
    // Where something `size` units across at `world` is drawn. On the map: the point itself. Off it: with
    // clampToEdge the point pulled in towards the centre until it lies `edgeInset` inside the frame
    // (clamped = true), without it false (not drawn).
    bool PlaceOnMap(const engine::Vector3& world, float size, bool clampToEdge, engine::Vector2& at,
                    bool* clamped = nullptr) const;
    // Where an icon is drawn and which way it points (map-space unit vector); false when it is not drawn.
    bool PlaceIcon(const MinimapIcon& icon, engine::Vector2& at, engine::Vector2& pointing,
                   bool* clamped = nullptr) const;

    void PopulateMesh(std::vector<engine::UIVertexQuad>& out) const override;

private:
    struct View {
        engine::Vector3 centre{0.0f};
        float cosH = 1.0f, sinH = 0.0f;  // of the heading
        float scale = 1.0f;              // canvas units per metre
        engine::Vector2 half{0.0f};      // inner half size
        engine::Vector2 mid{0.0f};       // centre of the inner rectangle in local space
    };
    View CurrentView() const;
    static engine::Vector2 ToMap(const View& v, const engine::Vector3& world);
    bool Place(const View& v, const engine::Vector3& world, float size, bool clampToEdge, engine::Vector2& at,
               bool* clamped) const;
    void AddIcon(std::vector<engine::UIVertexQuad>& out, const View& v, const MinimapIcon& icon,
                 bool atCentre) const;

    std::shared_ptr<engine::Texture2D> texture_;
    float mapMinX_ = 0, mapMinZ_ = 0, mapMaxX_ = 1, mapMaxZ_ = 1;
};

REFLECT_OUT_OF_LINE(Minimap, BASE(engine::Graphic), FIELD(target), FIELD(rotateWithTarget), FIELD(viewSize),
                    FIELD(minViewSize), FIELD(maxViewSize), FIELD(zoomStep), FIELD(frameWidth),
                    FIELD(frameColor), FIELD(emptyColor), FIELD(edgeInset), FIELD(showIcons),
                    FIELD(centreArrowColor), FIELD(centreArrowSize), OP(ZoomIn), OP(ZoomOut), OP(SetViewSize),
                    PROP_RO(viewHeading, [](Self& m) { return m.viewHeading(); }),
                    PROP_RO(viewCentre, [](Self& m) { return m.viewCentre(); }))

}  // namespace pkg
