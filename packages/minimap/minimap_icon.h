// MinimapIcon and MinimapPlayerMarker: what an object shows on the minimap (a coloured dot, square, diamond
// or arrow) and the player's heading arrow. Icons put themselves in the minimap registry while enabled and
// active, so the map never searches the scene for them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace pkg {

enum class MinimapIconShape { Circle, Square, Diamond, Arrow };
REFLECT_ENUM(MinimapIconShape, Circle, Square, Diamond, Arrow)

// Ready-made looks for the usual kinds of objects (ApplyKind). Custom leaves the fields as they are.
enum class MinimapIconKind { Custom, Player, Police, Enemy, Pickup, Quest, Mission, Vehicle };
REFLECT_ENUM(MinimapIconKind, Custom, Player, Police, Enemy, Pickup, Quest, Mission, Vehicle)

class MinimapIcon : public engine::Component {
public:
    engine::Color color{1.0f, 0.85f, 0.1f, 1.0f};  // fill colour; alpha 0 hides the icon
    float size = 10.0f;                            // canvas units across
    MinimapIconShape shape = MinimapIconShape::Circle;
    bool rotateWithObject = false;  // turns with the object's heading (arrows, cars)
    bool visible = true;            // false: stays registered but is not drawn
    bool clampToEdge = false;       // true: a far icon waits on the map's edge in its direction
    bool outline = true;            // a thin dark rim so the icon reads on any ground
    // Draw order among icons, low first. Read when the icon is enabled (re-enable it after a change).
    int order = 0;

    // Colour, shape, size, rotation and edge clamping of a kind: police blue, enemies red, pickups yellow,
    // quests green (clamped), missions orange (clamped), vehicles small grey boxes, the player a white arrow.
    void ApplyKind(MinimapIconKind kind);
    void SetColor(engine::Color c) { color = c; }

    // The player's heading arrow: the map follows it when no other target is set.
    bool isPlayerMarker() const { return playerMarker_; }
    bool registered() const { return registered_; }

    MinimapIcon();
    MinimapIcon(const MinimapIcon& other);
    ~MinimapIcon() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool playerMarker_ = false;

private:
    friend class MinimapRegistry;
    bool registered_ = false;
};

REFLECT_OUT_OF_LINE(MinimapIcon, FIELD(color), FIELD(size), FIELD(shape), FIELD(rotateWithObject),
                    FIELD(visible), FIELD(clampToEdge), FIELD(outline), FIELD(order), OP(ApplyKind),
                    OP(SetColor), PROP_RO(registered, [](Self& i) { return i.registered(); }))

// The player marker: an arrow pointing the way its object faces, drawn over every other icon. It sits on an
// object of its own ("MinimapPlayer") that the game keeps as a child of whichever form the player is in.
class MinimapPlayerMarker : public MinimapIcon {
public:
    MinimapPlayerMarker();
};

REFLECT_OUT_OF_LINE(MinimapPlayerMarker, BASE(MinimapIcon),
                    PROP_RO(isPlayerMarker, [](Self& m) { return m.isPlayerMarker(); }))

}  // namespace pkg
