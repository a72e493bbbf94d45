// The gift overlay: the pop-up before the offer, closing without a claim, a claim's countdown and its coins,
// a random gift kind, and a second opening while one is up.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../core/game_data_fixture.h"
#include "engine/ui/ui.h"
#include "game/pickups/global_gift_manager.h"

using namespace game_test;

namespace {

// Drives the gift overlay through its public calls and reads back its panels, its timer text and
// the player's coins. `SetUp` loads a run and wires a GlobalGiftManager to hidden parts, `Open`
// starts an offer whose callback lands in `results`, and `Frames` moves time on. An offer goes
// from pop-up to claim or close; a claim then runs a countdown, reports, and pays the coins later,
// so the tests check the report and the payment at separate moments.
constexpr float kFrame = 1.0f / 60.0f;

class GiftTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // A failed load ends SetUp here, and the test framework then skips the test body, so no
        // test goes on with `gifts` still null.
        ASSERT_TRUE(StartRunAndLoad());
        auto* root = engine::GameObject::Create("GlobalGiftManager");
        gifts = root->AddComponent<GlobalGiftManager>();
        auto part = [&](const char* name) {
            engine::GameObject* g = engine::CreateUIObject(name, root);
            // Parts begin hidden, so a part that a test finds shown was switched on by the
            // manager.
            g->SetActive(false);
            return g;
        };
        gifts->canvas = part("Canvas");
        gifts->giftImage = part("GiftImage")->AddComponent<engine::Image>();
        gifts->giftClaimText = part("ClaimText");
        gifts->giftClaimButton = part("ClaimButton");
        gifts->closeButton = part("CloseButton");
        gifts->timerPanel = part("TimerPanel");
        gifts->timerText = part("TimerText")->AddComponent<engine::Text>();
        for (int i = 0; i < 3; ++i) gifts->giftPanels.emplace_back(part("GiftPanel"));
        // Gives the manager one frame with its parts in place before a test opens an offer.
        engine().Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Step(kFrame);
    }
    // Looks at the object's own flag, not its parents', and counts an empty reference as hidden.
    bool Shown(const engine::Ref<engine::GameObject>& g) const { return g && g->activeSelf(); }
    // Each report appends one entry, so the size of `results` shows whether a caller was told
    // twice.
    void Open(int index = 0, bool random = false) {
        gifts->initGiftSystemAndGiveGift(index, random, [this](bool claimed) { results.push_back(claimed); });
    }

    GlobalGiftManager* gifts = nullptr;
    std::vector<bool> results;
};

TEST_F(GiftTest, TheBoxPopsUpForOneSecondBeforeTheOfferShows) {
    Open();
    EXPECT_TRUE(gifts->isOpen());
    EXPECT_TRUE(Shown(gifts->giftImage->gameObject()));
    EXPECT_NEAR(gifts->giftImage->transform()->localScale().x, 0.001f, 1e-4f);
    EXPECT_FALSE(Shown(gifts->giftClaimButton));
    Frames(30);
    EXPECT_FALSE(Shown(gifts->closeButton)) << "still popping up half way";
    // 62 frames in all, just over the one second of the pop-up.
    Frames(32);
    EXPECT_FALSE(Shown(gifts->giftImage->gameObject()));
    EXPECT_TRUE(Shown(gifts->giftClaimText));
    EXPECT_TRUE(Shown(gifts->giftClaimButton));
    EXPECT_TRUE(Shown(gifts->closeButton));
}

TEST_F(GiftTest, ClosingWithoutAClaimReportsFalseOnceAndAsksForNoVideo) {
    const int coins = state().getCurrentCoins();
    Open();
    Frames(70);
    gifts->closeButtonPressed();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(gifts->rewardedVideosRequested, 0);
    EXPECT_FALSE(gifts->isOpen());
    EXPECT_EQ(gifts->timerText->text, "-");
    gifts->closeButtonPressed();  // a stale press of the hidden button
    // Two seconds, longer than the delay before a claimed gift pays, so a late payment would show
    // up here.
    Frames(120);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(state().getCurrentCoins(), coins) << "nothing paid without a claim";
}

TEST_F(GiftTest, AClaimCountsThreeSecondsDownThenReportsTrueAndPaysTheGift) {
    const int coins = state().getCurrentCoins();
    Open(1);
    Frames(70);
    gifts->claimButtonPressed();
    gifts->claimButtonPressed();  // pressed twice before the button went: still one video
    EXPECT_EQ(gifts->rewardedVideosRequested, 1);
    EXPECT_TRUE(Shown(gifts->timerPanel));
    EXPECT_TRUE(Shown(gifts->giftPanels[1]));
    EXPECT_FALSE(Shown(gifts->giftClaimButton));
    std::vector<std::string> seen;
    int frames = 0;
    // Going one frame at a time catches each text as it changes. The limit of 400 frames, about
    // 6.7 s, ends the loop if the overlay fails to close.
    while (gifts->isOpen() && frames < 400) {
        Frames(1);
        ++frames;
        // Asks again whether it is open, because the closing frame has already put the text back
        // to "-".
        if (gifts->isOpen() && (seen.empty() || seen.back() != gifts->timerText->text))
            seen.push_back(gifts->timerText->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3s", "2s", "1s", "0s"}));
    // The tolerance accepts 178 to 182 frames around the ideal 180.
    EXPECT_NEAR(frames * kFrame, 3.0f, 2.5f * kFrame) << "closes 3 s after the claim";
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(Shown(gifts->giftPanels[1]));
    EXPECT_EQ(gifts->timerText->text, "-");
    EXPECT_FALSE(gifts->returnValue);

    Frames(50);
    EXPECT_EQ(state().getCurrentCoins(), coins) << "the coins come 1 s after the closing";
    // 65 frames since the closing, or 1.08 s; the 50 before were only 0.83 s.
    Frames(15);
    EXPECT_EQ(state().getCurrentCoins(), coins + 500);
}

TEST_F(GiftTest, ARandomGiftIsOneOfThePanelsWhateverIndexWasPassed) {
    std::set<int> offered;
    for (int i = 0; i < 30; ++i) {
        // Index 7 has no panel, so using it instead of the random pick would fail the range checks
        // below.
        Open(7, true);
        EXPECT_GE(gifts->currentGiftIndex, 0);
        EXPECT_LT(gifts->currentGiftIndex, 3);
        offered.insert(gifts->currentGiftIndex);
        // Each offer must be closed before the next, since an opening is refused while one is up.
        // No frame runs in between, so closing also has to work during the pop-up.
        gifts->closeButtonPressed();
    }
    // With even picks, 30 openings miss one of the three panels about once in 64,000 runs.
    EXPECT_EQ(offered.size(), 3u);
}

TEST_F(GiftTest, ASecondOpeningWhileOneIsUpIsRefusedAndTheFirstCallerStillHears) {
    Open(0);
    std::vector<bool> second;
    gifts->initGiftSystemAndGiveGift(1, false, [&](bool claimed) { second.push_back(claimed); });
    // The refused caller hears false at once, inside its own call, and the first offer keeps its
    // index and its callback.
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_EQ(gifts->currentGiftIndex, 0);
    Frames(70);
    gifts->closeButtonPressed();
    EXPECT_EQ(results, std::vector<bool>{false});
}

}  // namespace
