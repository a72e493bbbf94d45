// CharacterItems: the robot's carried items and what is equipped in each equip area (area 0 is the hands).
// Equipping only records the choice and tells the listeners; what an item does when equipped is theirs.
#pragma once

#include <vector>

#include "engine/core.h"

namespace pkg {

class CharacterItems : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> items;  // the carried items, numbered from 0
    int areaCount = 2;                                   // equip areas (0 hands, 1 back)

    // Puts item `index` into equip area `area`. A bad index or area logs one error and changes nothing.
    void EquipItem(int index, int area);
    // Makes item `index` the one in use in `area` (-1: none); an item not equipped there changes nothing.
    void SetCurrentItem(int area, int index);
    int equippedItem(int area) const;  // -1 when none or a bad area
    int currentItem(int area) const;   // -1 when none or a bad area

    engine::Event<int, int> onEquipped;  // item, area

private:
    bool ValidArea(int area) const { return area >= 0 && area < areaCount; }
    void EnsureAreas();
    std::vector<int> equipped_, current_;
};
REFLECT_OUT_OF_LINE(CharacterItems, FIELD(items), FIELD(areaCount), OP(EquipItem), OP(SetCurrentItem),
                    OP(equippedItem), OP(currentItem))

}  // namespace pkg
