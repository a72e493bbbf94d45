// ItemManager: what a character carries and where it holds it. Items are objects (weapons and the like) in a
// numbered list; equip areas are named places on the body (the right hand, the back) that each hold at most
// one item. Equipping an item into an area shows it there (attached to the area's holder at zero local
// pose), hides the area's previous item, makes it the area's current item and hands a weapon on it to the
// character's ShooterManager (a ShooterWeapon) or MeleeManager (a MeleeWeapon).
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "packages/tpc/melee_manager.h"
#include "packages/tpc/shooter_manager.h"

namespace pkg {

struct EquipArea {
    std::string name;                       // "RightHand", "Back", ...
    engine::Ref<engine::Transform> holder;  // where its item is attached; empty: the character itself
    int currentItem = -1;                   // index into ItemManager::items, -1 when empty
};
REFLECT_OUT_OF_LINE(EquipArea, FIELD(name), FIELD(holder), FIELD(currentItem))

class ItemManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> items;  // the carried items, by item number
    std::vector<EquipArea> equipAreas;                   // at least one: area 0 is the main hand
    engine::Ref<ShooterManager> shooter;                 // empty: the one on this object, if any
    engine::Ref<MeleeManager> melee;                     // likewise

    // Equips item `index` into equip area `area` and makes it that area's current item. An unknown index or
    // area logs one error and changes nothing (false). Equipping the item already there does nothing.
    bool EquipItemToArea(int index, int area);
    // Hides the area's item and takes its weapon back from the managers.
    void UnequipArea(int area);
    // The area's current item (nullptr when empty, destroyed or the area is unknown) and its index.
    engine::GameObject* CurrentItem(int area) const;
    int CurrentItemIndex(int area) const;
    int AddItem(engine::GameObject* item);                                     // appends; returns its index
    int AddEquipArea(const std::string& areaName, engine::Transform* holder);  // returns its index

    engine::Event<int, int> onItemEquipped;  // (area, item index)

    void Awake() override;

private:
    void HandOver(engine::GameObject* item, bool equip);
};
REFLECT_OUT_OF_LINE(ItemManager, FIELD(items), FIELD(equipAreas), FIELD(shooter), FIELD(melee),
                    OP(EquipItemToArea), OP(UnequipArea), OP(CurrentItemIndex))

}  // namespace pkg
