// MinimapIcon: joining and leaving the registry, and the looks of the usual kinds.
#include "packages/minimap/minimap_icon.h"

#include "packages/minimap/minimap_registry.h"

namespace pkg {

// Ties an icon's life to the registry and fills in its look by kind. Enabling puts the icon in one
// of the registry's lists and disabling takes it out, with registered_ recording which holds, so a
// repeated call changes nothing. Enabling may create the registry, while disabling and destruction
// only look for an existing one. The lists hold bare pointers, so an icon has to leave them before
// its memory goes.
MinimapIcon::MinimapIcon() = default;

// A copy (a cloned object) joins the registry on its own when it is enabled.
MinimapIcon::MinimapIcon(const MinimapIcon& other)
    : engine::Component(other),
      color(other.color),
      size(other.size),
      shape(other.shape),
      rotateWithObject(other.rotateWithObject),
      visible(other.visible),
      clampToEdge(other.clampToEdge),
      outline(other.outline),
      order(other.order),
      playerMarker_(other.playerMarker_) {}

MinimapIcon::~MinimapIcon() {
    // Normally gone already (OnDisable runs before destruction); this covers an engine torn down mid-frame.
    if (registered_)
        if (MinimapRegistry* r = MinimapRegistry::Find()) r->Remove(*this);
}

void MinimapIcon::OnEnable() { MinimapRegistry::Get().Add(*this); }

void MinimapIcon::OnDisable() {
    // Find does not install a registry as Get would, so disabling an icon while the engine goes
    // away creates nothing.
    if (MinimapRegistry* r = MinimapRegistry::Find()) r->Remove(*this);
    // Remove clears the flag itself; this covers the case where no registry was found, so that Add
    // does not turn away a later OnEnable.
    registered_ = false;
}

// Writes plain fields and does not touch the registry. Add places by order once: a Police icon
// (30) joining icons of order 0, 30 and 40 lands between the 30 and the 40.
void MinimapIcon::ApplyKind(MinimapIconKind kind) {
    switch (kind) {
        case MinimapIconKind::Custom:
            return;
        case MinimapIconKind::Player:
            color = {1.0f, 1.0f, 1.0f, 1.0f};
            size = 18.0f;
            shape = MinimapIconShape::Arrow;
            rotateWithObject = true;
            clampToEdge = true;
            order = 100;
            return;
        case MinimapIconKind::Police:
            color = {0.15f, 0.35f, 1.0f, 1.0f};
            size = 10.0f;
            shape = MinimapIconShape::Circle;
            rotateWithObject = false;
            clampToEdge = false;
            order = 30;
            return;
        case MinimapIconKind::Enemy:
            color = {0.95f, 0.15f, 0.12f, 1.0f};
            size = 9.0f;
            shape = MinimapIconShape::Circle;
            rotateWithObject = false;
            clampToEdge = false;
            order = 30;
            return;
        case MinimapIconKind::Pickup:
            color = {1.0f, 0.85f, 0.1f, 1.0f};
            size = 9.0f;
            shape = MinimapIconShape::Diamond;
            rotateWithObject = false;
            clampToEdge = false;
            order = 20;
            return;
        case MinimapIconKind::Quest:
            color = {0.2f, 0.9f, 0.3f, 1.0f};
            size = 12.0f;
            shape = MinimapIconShape::Square;
            rotateWithObject = false;
            clampToEdge = true;
            order = 40;
            return;
        case MinimapIconKind::Mission:
            color = {1.0f, 0.55f, 0.1f, 1.0f};
            size = 12.0f;
            shape = MinimapIconShape::Diamond;
            rotateWithObject = false;
            clampToEdge = true;
            order = 40;
            return;
        case MinimapIconKind::Vehicle:
            color = {0.55f, 0.58f, 0.62f, 1.0f};
            size = 5.0f;
            shape = MinimapIconShape::Square;
            rotateWithObject = true;
            clampToEdge = false;
            outline = false;
            order = 0;
            return;
    }
}

MinimapPlayerMarker::MinimapPlayerMarker() {
    // Set before the icon can be enabled, because Add and Remove both choose the list by this
    // flag. ApplyKind(Player) on a plain icon gives the look without it.
    playerMarker_ = true;
    ApplyKind(MinimapIconKind::Player);
}

REFLECT_DEFINE(MinimapIcon)
REFLECT_DEFINE(MinimapPlayerMarker)

}  // namespace pkg
