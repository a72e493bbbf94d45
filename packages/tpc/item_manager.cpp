// Equipping items into equip areas and handing their weapons to the shooter and melee managers.
#include "packages/tpc/item_manager.h"

#include "packages/tpc/melee_manager.h"
#include "packages/tpc/shooter_manager.h"

namespace pkg {

// Keeps a character's items and equip areas in step with the weapons its managers hold. Areas
// refer to items by index, and equipping runs in a fixed order: check the request, free the item's
// old area, empty the target area, attach and show the item, hand over its weapon, then raise the
// event. References set beforehand are kept at start-up, and a default area is added when there is
// none.
void ItemManager::Awake() {
    if (!shooter) shooter = GetComponent<ShooterManager>();
    if (!melee) melee = GetComponent<MeleeManager>();
    if (equipAreas.empty()) equipAreas.push_back(EquipArea{"RightHand", nullptr, -1});
}

// The returned number is the position in items, and areas store it, so removing or reordering
// entries would make areas point at other items.
int ItemManager::AddItem(engine::GameObject* item) {
    items.emplace_back(item);
    return static_cast<int>(items.size()) - 1;
}

int ItemManager::AddEquipArea(const std::string& areaName, engine::Transform* holder) {
    equipAreas.push_back(EquipArea{areaName, holder, -1});
    return static_cast<int>(equipAreas.size()) - 1;
}

// Both numbers are checked before anything changes. If item 2 moves from area 1 to area 0, which
// holds item 5, area 1 becomes -1, item 5 is hidden and its weapon released, then item 2 is
// attached and area 0 becomes 2.
bool ItemManager::EquipItemToArea(int index, int area) {
    if (area < 0 || area >= static_cast<int>(equipAreas.size())) {
        engine::Debug::LogError("ItemManager on '{}': no equip area {} (it has {})", name(), area,
                                equipAreas.size());
        return false;
    }
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[static_cast<size_t>(index)]) {
        engine::Debug::LogError("ItemManager on '{}': no item {} to equip (it carries {})", name(), index,
                                items.size());
        return false;
    }
    EquipArea& slot = equipAreas[static_cast<size_t>(area)];
    engine::GameObject* item = items[static_cast<size_t>(index)].get();
    // An item that is current here but was hidden elsewhere goes on, so it is shown and handed
    // over again.
    if (slot.currentItem == index && item->activeSelf()) return true;
    // An item moves: it leaves any other area it was in.
    for (size_t a = 0; a < equipAreas.size(); ++a)
        if (static_cast<int>(a) != area && equipAreas[a].currentItem == index) equipAreas[a].currentItem = -1;
    // Runs before the new item is shown, since it clears the slot's index and hides whatever the
    // slot held.
    UnequipArea(area);

    engine::Transform* holder = slot.holder ? slot.holder.get() : transform();
    item->transform()->SetParent(holder, false);
    item->transform()->SetLocalPosition(engine::kVec3Zero);
    item->transform()->SetLocalRotation(engine::kQuatIdentity);
    item->SetActive(true);
    slot.currentItem = index;
    // Comes before the event, so listeners find the managers already updated.
    HandOver(item, true);
    onItemEquipped(area, index);
    return true;
}

void ItemManager::UnequipArea(int area) {
    if (area < 0 || area >= static_cast<int>(equipAreas.size())) return;
    EquipArea& slot = equipAreas[static_cast<size_t>(area)];
    // A destroyed item gives nullptr here, and then just the index is cleared.
    if (engine::GameObject* old = CurrentItem(area)) {
        HandOver(old, false);
        old->SetActive(false);
    }
    slot.currentItem = -1;
}

engine::GameObject* ItemManager::CurrentItem(int area) const {
    const int index = CurrentItemIndex(area);
    return index < 0 || index >= static_cast<int>(items.size()) ? nullptr
                                                                : items[static_cast<size_t>(index)].get();
}

int ItemManager::CurrentItemIndex(int area) const {
    if (area < 0 || area >= static_cast<int>(equipAreas.size())) return -1;
    return equipAreas[static_cast<size_t>(area)].currentItem;
}

// Taking back releases a weapon only while the manager still holds that very one. If gun A in area
// 0 was followed by gun B in area 1, emptying area 0 leaves B current. An item carrying both
// weapon types is handed to both managers.
void ItemManager::HandOver(engine::GameObject* item, bool equip) {
    if (auto* gun = item->GetComponentInChildren<ShooterWeapon>(true)) {
        if (ShooterManager* s = shooter.get()) {
            if (equip)
                s->SetCurrentWeapon(gun);
            else if (s->currentWeapon.get() == gun)
                s->UnEquipWeapon();
        }
    }
    if (auto* blade = item->GetComponentInChildren<MeleeWeapon>(true)) {
        if (MeleeManager* m = melee.get()) {
            if (equip)
                m->SetCurrentWeapon(blade);
            else if (m->currentWeapon.get() == blade)
                m->UnEquipWeapon();
        }
    }
}

REFLECT_DEFINE(EquipArea)
REFLECT_DEFINE(ItemManager)

}  // namespace pkg
