// LevelCompleteUI: the result screen of a level. It titles the screen for a win or a failure, shows the
// three stars of a win one by one, writes the coin award (time bonus, level bonus, reward) and adds it to
// the player's coins once per opening, and offers home, retry, continue and double coins. Every wait counts
// real time, so the screen runs while the game is paused.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

class LevelCompleteUI : public engine::Component {
public:
    engine::Ref<engine::Text> total;                     // reset to "0" at opening
    engine::Ref<engine::Text> titleBG;                   // title background; "LEVEL FAILED" on failure
    engine::Ref<engine::Text> titleText;                 // the title, shown by the award routine
    engine::Ref<engine::GameObject> doubleCoins;         // double-coins button (pulses once the award is in)
    engine::Ref<engine::GameObject> doubleCoinsPanel;    // hidden when the double-coins reward is paid
    engine::Ref<engine::GameObject> nextButton;          // continue; hidden on failure
    std::vector<engine::Ref<engine::GameObject>> stars;  // three, shown one by one for a win
    engine::Ref<engine::GameObject> buttons;             // shown when the award is done
    engine::Ref<engine::Text> time;                      // time bonus
    engine::Ref<engine::Text> totalCoins_C;              // total award
    engine::Ref<engine::Text> level;                     // level bonus
    engine::Ref<engine::Text> rewarde;                   // reward
    int totalCoins = 0;                                  // total award of this opening

    static constexpr int kCoinsPerSecond = 5;
    static constexpr int kLevelBonus = 500;
    static constexpr int kReward = 600;

    // Each opening: the failure title and time bonus at once, then the award routine.
    void OnEnable() override;

    void homeButtonPressed();  // the level manager's back: main menu
    void retryPressed();       // time scale 1, this scene again
    void continuePressed();    // the next career level
    // 5 s of real time later: hides doubleCoinsPanel and adds the total once more (each press pays).
    void DoubleCoinsViedoClick();

    // 5 coins per whole second played (never negative, never past the int range).
    static int TimeBonus(float playSeconds);

private:
    engine::Routine Award(bool failed);
    engine::Routine Stars();
    engine::Routine DoubleCoins();
    void WriteAward(int timeBonus, int levelBonus, int reward);
    static void AddCoins(int coins);
};

REFLECT_OUT_OF_LINE(LevelCompleteUI, FIELD(total), FIELD(titleBG), FIELD(titleText), FIELD(doubleCoins),
                    FIELD(doubleCoinsPanel), FIELD(nextButton), FIELD(stars), FIELD(buttons), FIELD(time),
                    FIELD(totalCoins_C), FIELD(level), FIELD(rewarde), FIELD(totalCoins),
                    OP(homeButtonPressed), OP(retryPressed), OP(continuePressed), OP(DoubleCoinsViedoClick))
