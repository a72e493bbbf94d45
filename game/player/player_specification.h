// PlayerSpecification: the robot garage's rating display (power, damage, range, reload of the robot shown)
// and its unlock counter: each press of the ad button asks for a rewarded ad and counts one down; at zero
// the next press shows the congratulation panel and selects robot 1.
//
// Also the shared rating helpers of the three garage displays (robot, car, second car).
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "game/core/i_garage_selection.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace rating_display {

// A fraction 0..1 as the label shows it: × 100 in the general number format, then "%" (0.75 → "75%").
std::string Percent(float value);
// Tweens the bar's fill to `value` over kBarSeconds and writes the label (either may be missing).
void Show(engine::Image* bar, engine::Text* label, float value);
// The index the garage panel is browsing; `fallback` while there is no panel.
int BrowsedIndex(const engine::Ref<IGarageSelection>& panel, int fallback);

inline constexpr float kBarSeconds = 1.0f;

}  // namespace rating_display

class PlayerSpecification : public engine::Component {
public:
    struct Player {  // one robot's ratings, fractions 0..1
        float power = 0.0f;
        float damge = 0.0f;
        float range = 0.0f;
        float reload = 0.0f;
    };

    engine::Ref<IGarageSelection> garagePanelHandlerRobots;  // the robot garage panel (the robot it shows)
    int currentRobotIndex = 0;    // the robot shown, used while there is no garage panel
    std::vector<Player> players;  // per robot, in catalogue order (scene set-up)
    engine::Ref<engine::Image> powerBar, damageBar, rangeBar, reloadBar;     // filled images
    engine::Ref<engine::Text> powerText, damageText, rangeText, reloadText;  // "75%" labels
    int count = 5;                                  // ads left to watch before the unlock
    engine::Ref<engine::Text> countText;            // shows count
    engine::Ref<engine::GameObject> congratsPanel;  // shown once the ads are watched

    void OnEnable() override { UpdatePlayerSpecsValues(); }

    // Refreshes the counter and the four ratings of the robot shown (bars tween over 1 s).
    void UpdatePlayerSpecsValues();
    // The ad button: one rewarded ad and one count less, or, at zero, the congratulation and robot 1.
    void ShowRewardedVideoAdRobot();
};

REFLECT_OUT_OF_LINE(PlayerSpecification, FIELD(garagePanelHandlerRobots), FIELD(currentRobotIndex),
                    FIELD(players), FIELD(powerBar), FIELD(damageBar), FIELD(rangeBar), FIELD(reloadBar),
                    FIELD(powerText), FIELD(damageText), FIELD(rangeText), FIELD(reloadText), FIELD(count),
                    FIELD(countText), FIELD(congratsPanel), OP(UpdatePlayerSpecsValues),
                    OP(ShowRewardedVideoAdRobot))
