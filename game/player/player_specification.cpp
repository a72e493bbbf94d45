// PlayerSpecification: the robot ratings, the ad counter and the shared rating helpers.
#include "game/player/player_specification.h"

#include <fmt/format.h>

#include "engine/ui/ui.h"
#include "game/ads/custom_admanager.h"
#include "game/core/global_game_manager.h"
#include "packages/tween/shortcuts.h"

using namespace engine;

namespace rating_display {

// Seven significant digits with trailing zeros dropped, so 0.125 reads "12.5%". Nothing is
// clamped: 1.2 would read "120%".
std::string Percent(float value) { return fmt::format("{:.7g}%", value * 100.0f); }

// The label gets its final figure at once, while the bar is still filling towards it.
void Show(Image* bar, Text* label, float value) {
    if (bar) {
        pkg::Tween::Kill(bar);  // a quick browse must not leave an older fill running
        pkg::DOFillAmount(bar, value, kBarSeconds);
    }
    if (label) label->text = Percent(value);
}

// The panel's index is passed on unchecked, so the caller must test it against its own list.
int BrowsedIndex(const Ref<IGarageSelection>& panel, int fallback) {
    const IGarageSelection* handler = panel.get();
    return handler ? handler->BrowsedIndex() : fallback;
}

}  // namespace rating_display

void PlayerSpecification::UpdatePlayerSpecsValues() {
    // Written before the early returns below, so the counter is right even when no ratings can be
    // shown.
    if (Text* label = countText.get()) label->text = std::to_string(count);
    if (players.empty()) return;  // ratings not set up yet
    const int i = rating_display::BrowsedIndex(garagePanelHandlerRobots, currentRobotIndex);
    // With four ratings set up, index 4 ends here and the bars and labels keep their previous
    // values.
    if (i < 0 || i >= static_cast<int>(players.size())) {
        Debug::LogError("PlayerSpecification on '{}': no ratings for robot {} ({} set up)", name(), i,
                        players.size());
        return;
    }
    const Player& p = players[static_cast<size_t>(i)];
    rating_display::Show(powerBar.get(), powerText.get(), p.power);
    rating_display::Show(damageBar.get(), damageText.get(), p.damge);
    rating_display::Show(rangeBar.get(), rangeText.get(), p.range);
    rating_display::Show(reloadBar.get(), reloadText.get(), p.reload);
}

// From a count of 5, presses one to five bring it to 0 and the sixth unlocks. The count then stays
// 0, so later presses repeat the unlock.
void PlayerSpecification::ShowRewardedVideoAdRobot() {
    if (count > 0) {
        --count;  // counted on the press, watched to the end or not
        if (CustomAdmanager* ads = CustomAdmanager::instance.get())
            ads->ShowAvailableRewardAds();
        else
            Debug::LogWarning("PlayerSpecification: no ad manager, the rewarded ad is skipped");
        if (Text* label = countText.get()) label->text = std::to_string(count);
        return;
    }
    if (GameObject* panel = congratsPanel.get()) panel->SetActive(true);
    // Set even when there is no panel to show.
    GlobalGameManager::RobotIndex = 1;
}

REFLECT_DEFINE(PlayerSpecification)
