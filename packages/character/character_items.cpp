// The robot's equip areas.
#include "packages/character/character_items.h"

namespace pkg {

// Holds two index lists, one slot per equip area with -1 for empty, that grow when first written.
// Equipping fills the first list and raises the event; the second accepts only what the first
// holds for that area.
void CharacterItems::EnsureAreas() {
    if (static_cast<int>(equipped_.size()) < areaCount) {
        equipped_.resize(static_cast<size_t>(areaCount), -1);
        current_.resize(static_cast<size_t>(areaCount), -1);
    }
}

void CharacterItems::EquipItem(int index, int area) {
    if (index < 0 || index >= static_cast<int>(items.size()) || !ValidArea(area)) {
        engine::Debug::LogError("CharacterItems on '{}': no item {} or equip area {}", name(), index, area);
        return;
    }
    EnsureAreas();
    equipped_[static_cast<size_t>(area)] = index;
    onEquipped(index, area);
}

void CharacterItems::SetCurrentItem(int area, int index) {
    if (!ValidArea(area)) return;
    EnsureAreas();
    // -1 passes even when something is equipped, so an area can put its item out of use and still
    // keep it equipped.
    if (index != -1 && index != equipped_[static_cast<size_t>(area)]) return;  // not equipped there
    current_[static_cast<size_t>(area)] = index;
}

// The size check covers reads before the first write, when the list is shorter than areaCount.
int CharacterItems::equippedItem(int area) const {
    return ValidArea(area) && area < static_cast<int>(equipped_.size()) ? equipped_[static_cast<size_t>(area)]
                                                                        : -1;
}

int CharacterItems::currentItem(int area) const {
    return ValidArea(area) && area < static_cast<int>(current_.size()) ? current_[static_cast<size_t>(area)]
                                                                       : -1;
}

REFLECT_DEFINE(CharacterItems)

}  // namespace pkg
