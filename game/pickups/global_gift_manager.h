// GlobalGiftManager: the gift overlay, a cross-scene manager. A gift box pops up on the overlay's own canvas
// (a 1 s scale-up), then the player claims it by watching a rewarded video or closes it; a claim shows the
// gift's panel under a 3 s countdown before the overlay closes. The caller hears once per opening whether the
// gift was claimed. A claimed gift of a paying kind adds its coins 1 s of real time after the overlay closed.
//
// Callers (the garage's "not enough money" answer, the shop's double-or-nothing, the game-play HUD's gift
// button) open it with
//     if (GlobalGiftManager* gifts = GlobalGiftManager::Instance())
//         gifts->initGiftSystemAndGiveGift(0, false, [](bool claimed) { ... });   // callback may be empty
#pragma once

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/util/singleton.h"

class GlobalGiftManager : public Singleton<GlobalGiftManager> {
public:
    engine::Ref<engine::Text> timerText;     // the countdown label ("3s" .. "0s", "-" when closed)
    engine::Ref<engine::Image> giftImage;    // the gift box that pops up
    engine::Ref<engine::GameObject> canvas;  // the overlay canvas
    std::vector<engine::Ref<engine::GameObject>> giftPanels;  // one panel per gift kind
    engine::Ref<engine::GameObject> giftClaimText;            // the claim invitation
    engine::Ref<engine::GameObject> giftClaimButton;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> timerPanel;  // the countdown panel
    int currentGiftIndex = 0;                    // the gift kind being offered
    bool startTimer = false;                     // the countdown runs
    float timerValue = 3.0f;                     // seconds left on the countdown
    bool returnValue = false;                    // what the caller hears: claimed
    std::function<void(bool)> returnAction;      // the caller's result callback (may be empty)

    std::vector<int> giftCoins{100, 500};  // coins a claimed gift pays, by gift kind (none past the list)
    int rewardedVideosRequested = 0;       // rewarded videos this manager asked for (claims)

    static constexpr float kPopUpSeconds = 1.0f;  // game time of the box's scale-up
    static constexpr float kCountdownSeconds = 3.0f;
    static constexpr double kPayDelaySeconds = 1.0;  // real time between the closing and the coins

    // Opens the overlay and pops the gift up. With `randomGift` the kind is drawn from the panels instead of
    // `giftIndex`. `returnFunc` (may be empty) runs once when the overlay closes, true after a claim.
    void initGiftSystemAndGiveGift(int giftIndex, bool randomGift, std::function<void(bool)> returnFunc);
    // The same without a callback (buttons, scenarios).
    void initGiftSystemAndGiveGift(int giftIndex, bool randomGift);
    // The claim button: asks for a rewarded video, shows the gift's panel and starts the countdown.
    void claimButtonPressed();
    // The close button: closes without a gift.
    void closeButtonPressed();
    // The overlay is up (popping up, offering or counting down).
    bool isOpen() const;

    void Start() override;   // the overlay starts closed
    void Update() override;  // the countdown, on game time

protected:
    void OnActivatedCallback() override {}
    void OnQuitCallback() override {}

private:
    void PopUp();
    void ShowOffer();
    void CloseGift();
    engine::Routine PayGift(int giftIndex);
};

REFLECT_OUT_OF_LINE(GlobalGiftManager, FIELD(timerText), FIELD(giftImage), FIELD(canvas), FIELD(giftPanels),
                    FIELD(giftClaimText), FIELD(giftClaimButton), FIELD(closeButton), FIELD(timerPanel),
                    FIELD(currentGiftIndex), FIELD(startTimer), FIELD(timerValue), FIELD(returnValue),
                    FIELD(giftCoins), FIELD(rewardedVideosRequested),
                    OP_OVERLOAD(initGiftSystemAndGiveGift, void, int, bool), OP(claimButtonPressed),
                    OP(closeButtonPressed), PROP_RO(isOpen, [](Self& s) { return s.isOpen(); }))
