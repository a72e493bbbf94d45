// Vehicle health: damage shows "Taking Damage!" at the top, the last of the health fails the level once,
// the HUD power bar follows the health while the form is active, and the self-filling variant starts full.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/player_car_health.h"
#include "game/ui/hud_panel_handler.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "player_forms_fixture.h"
#include "scenes/messaging/messaging_canvas.h"

namespace player_test {
namespace {

class VehicleHealthTest : public PlayerFormsTest {
protected:
    // The level with the message panels and a vehicle form carrying `health` of 100 total.
    PlayerHealth* Build(float health, bool selfFilling = false) {
        BuildLevel(1);
        engine().BeginBatch();
        messages = scenes::CreateMessagingCanvas();
        GameObject* form = GameObject::Create("Car");
        PlayerHealth* h =
            selfFilling ? form->AddComponent<PlayerCarHealth>() : form->AddComponent<PlayerHealth>();
        h->totalHealth = 100.0f;
        h->currentHealth = health;
        engine().EndBatch();
        engine().Step(kFrame);
        return h;
    }
    // The heading shown on the top message panel ("" while it shows nothing).
    std::string TopHeading() const {
        GameObject* panel = GameObject::Find("OnScreenMessageTop");
        if (!panel || !panel->activeInHierarchy()) return "";
        for (engine::Text* t : panel->GetComponentsInChildren<engine::Text>())
            if (t->gameObject()->name() == "heading") return t->text;
        return "";
    }
    GameObject* messages = nullptr;
};

TEST_F(VehicleHealthTest, TheLastDamageFailsTheLevelOnceAndShowsTheWarning) {
    PlayerHealth* health = Build(20.0f);
    health->TakeDamage(30);
    EXPECT_FLOAT_EQ(health->currentHealth, -10.0f);
    EXPECT_TRUE(manager->isLevelFailed);
    EXPECT_EQ(manager->levelFail, LevelFailReason::healthDown);
    engine().Step(kFrame);
    EXPECT_EQ(TopHeading(), "Taking Damage!");

    // Dead: a second hit changes nothing and fails nothing.
    manager->isLevelFailed = false;
    health->ApplyDamage(30);
    EXPECT_FLOAT_EQ(health->currentHealth, -10.0f);
    EXPECT_FALSE(manager->isLevelFailed);
}

TEST_F(VehicleHealthTest, DamageWhileAliveOnlyLowersTheHealthAndArrivesAsAMessage) {
    PlayerHealth* health = Build(100.0f);
    health->gameObject()->SendMessage("TakeDamage", 40);
    health->ApplyDamage(25);
    EXPECT_FLOAT_EQ(health->currentHealth, 35.0f);
    EXPECT_FALSE(manager->isLevelFailed);
    health->ApplyDamage(35);  // exactly to zero is dead
    EXPECT_TRUE(manager->isLevelFailed);
}

TEST_F(VehicleHealthTest, ThePowerBarDriftsTowardsTheHealthFraction) {
    PlayerHealth* health = Build(50.0f);
    engine().BeginBatch();
    GameObject* permanent = GameObject::Create("PermanentUI");
    auto* handler = permanent->AddComponent<PermenentUIPanelHandler>();
    auto* hud = GameObject::Create("HUD", permanent)->AddComponent<HudPanelHandler>();
    engine::Image* bar = engine::CreateUIObject("PowerFill", nullptr)->AddComponent<engine::Image>();
    bar->fillAmount = 1.0f;
    hud->powerPanelFiller = bar;
    handler->hud = hud;
    engine().EndBatch();
    ASSERT_EQ(PermenentUIPanelHandler::Instance.get(), handler);

    engine().Step(kFrame);
    EXPECT_NEAR(bar->fillAmount, 1.0f + (0.5f - 1.0f) * 0.04f, 1e-5f);  // 2 x the 0.02 s step of the gap
    engine().RunFor(5.0f, kFrame);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.01f);

    // Damage moves the bar's target through the health's change, and the bar eases after it.
    EXPECT_FLOAT_EQ(hud->powerTarget(), 0.5f);
    health->ApplyDamage(30);
    EXPECT_FLOAT_EQ(hud->powerTarget(), 0.2f);
    engine().RunFor(5.0f, kFrame);
    EXPECT_NEAR(bar->fillAmount, 0.2f, 0.01f);

    // A hidden form leaves the bar to the active one.
    health->gameObject()->SetActive(false);
    health->currentHealth = 0.0f;
    engine().RunFor(1.0f, kFrame);
    EXPECT_NEAR(bar->fillAmount, 0.2f, 0.01f);
}

TEST_F(VehicleHealthTest, TheSelfFillingHealthStartsFull) {
    PlayerHealth* health = Build(3.0f, true);
    EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
}

}  // namespace
}  // namespace player_test
