// The beat-'em-up kit's fighters: a blow lands once, half-way through the move, only on the other team in
// front within reach, staggers and pushes the one hit away; a fighter dies once; walking stays inside the
// arena and stops while busy; only `maxAttackers` enemies take their turn, the rest wait off; the fader
// works on real time while the game is paused; the input manager follows the device used last.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "packages/beatemup/fighter_brains.h"
#include "packages/beatemup/fighter_unit.h"
#include "packages/beatemup/input_manager.h"
#include "packages/beatemup/ui_fader.h"

namespace pkg {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
// Plays short fights, a screen fade and a few device events through an engine stepped in frames of
// 1/60 s. Tests set up their objects, run a frame so that the components are live, act on them,
// then let simulated time pass and read back health, position, facing or alpha. Input, the time
// scale and the attacker limit are static state that outlives a single test, so the fixture puts
// them back afterwards.
constexpr float kFrame = 1.0f / 60.0f;

class FighterTest : public ::testing::Test {
protected:
    // Input is cleared before it is installed, so keys or touches queued by an earlier test cannot
    // reach this engine.
    FighterTest() {
        engine::Input::Reset();
        engine::InstallInput(engine);
    }
    // The fader test leaves the time scale at 0 and the turn test writes the static attacker
    // limit; without these resets the next test could run frozen or with another number of
    // attackers.
    ~FighterTest() override {
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
        EnemyFighterAI::maxAttackers = 2;
    }

    // Builds a fighter on the ground plane with the layer and the team set from the same argument,
    // so the two agree. The body is kinematic and without gravity, which leaves its position to
    // the fighter code: no floor is needed and nobody falls during a test.
    static FighterUnit* Fighter(const char* name, FighterTeam team, float x, float z = 0.0f) {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(team == FighterTeam::Player ? FighterUnit::kPlayerLayer : FighterUnit::kEnemyLayer);
        g->transform()->SetPosition(Vector3(x, 0.0f, z));
        auto* body = g->AddComponent<engine::CapsuleCollider>();
        body->SetRadius(0.4f);
        body->SetHeight(1.8f);
        body->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
        auto* rigid = g->AddComponent<engine::Rigidbody>();
        rigid->SetIsKinematic(true);
        rigid->SetUseGravity(false);
        g->AddComponent<engine::Animator>()->SetController(FighterAnimatorController());
        auto* unit = g->AddComponent<FighterUnit>();
        unit->team = team;
        return unit;
    }

    // As a member it exists before the constructor body hands it to InstallInput, and it outlives
    // the resets in the destructor body.
    engine::Engine engine;
};

TEST_F(FighterTest, APunchLandsOnceHalfWayOnTheOtherTeamInFrontOnly) {
    FighterUnit* hero = Fighter("Hero", FighterTeam::Player, 0.0f);
    // Each bystander fails one condition: Behind is as near as Front but on the wrong side, Mate
    // is in front and near but on the hero's team, Far is an enemy in front but 3.5 away.
    FighterUnit* front = Fighter("Front", FighterTeam::Enemy, 1.0f);
    FighterUnit* behind = Fighter("Behind", FighterTeam::Enemy, -1.0f);
    FighterUnit* mate = Fighter("Mate", FighterTeam::Player, 1.1f, 0.3f);
    FighterUnit* far = Fighter("Far", FighterTeam::Enemy, 3.5f);
    engine.Step(kFrame);
    int landed = 0;
    hero->hit += [&](FighterUnit&, FighterUnit&) { ++landed; };

    ASSERT_TRUE(hero->Punch());
    EXPECT_FALSE(hero->Kick()) << "a second blow while the first plays";
    // Stops at 40% of the move, short of the half-way point; the next run takes the total to 140%,
    // past the blow and the end of the move, so busy() must be false by then.
    engine.RunFor(hero->punchSeconds * 0.4f, kFrame);
    EXPECT_EQ(front->health, front->maxHealth) << "nothing lands before half-way";
    engine.RunFor(hero->punchSeconds, kFrame);

    EXPECT_EQ(landed, 1);
    EXPECT_EQ(front->health, front->maxHealth - hero->punchDamage);
    EXPECT_GT(front->transform()->position().x, 1.0f) << "pushed away from the hero";
    EXPECT_FLOAT_EQ(front->facing, -1.0f) << "turned to face who hit it";
    for (FighterUnit* untouched : {behind, mate, far}) EXPECT_EQ(untouched->health, untouched->maxHealth);
    EXPECT_FALSE(hero->busy());
}

TEST_F(FighterTest, AFighterDiesOnceAndTakesNoMoreBlows) {
    FighterUnit* enemy = Fighter("Enemy", FighterTeam::Enemy, 0.0f);
    engine.Step(kFrame);
    int deaths = 0, blows = 0;
    enemy->died += [&](FighterUnit&) { ++deaths; };
    enemy->damaged += [&](FighterUnit&, int) { ++blows; };
    // The first two blows add up to 120 and empty the health, which stops at 0 instead of going
    // negative; the third meets a dead fighter and must raise neither event, hence two blows and
    // one death.
    for (int damage : {60, 60, 30}) enemy->TakeHit(damage, -1.0f);
    EXPECT_EQ(enemy->health, 0);
    EXPECT_TRUE(enemy->isDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(blows, 2);
    EXPECT_FALSE(enemy->GetComponent<engine::Collider>()->enabled()) << "the body no longer takes blows";
    EXPECT_FALSE(enemy->Punch());
    enemy->Heal(50);
    EXPECT_EQ(enemy->health, 0) << "no healing the dead";
}

TEST_F(FighterTest, WalkingStaysInTheArenaAndWaitsWhileBusy) {
    FighterUnit* hero = Fighter("Hero", FighterTeam::Player, 0.0f);
    hero->boundsX = Vector2(-2.0f, 2.0f);
    hero->boundsZ = Vector2(-1.0f, 1.0f);
    // Two seconds of diagonal walking is enough to reach both limits, so x ends at 2 and z at 1,
    // each axis held by its own bound.
    for (int i = 0; i < 120; ++i) {
        hero->Move(Vector2(1.0f, 1.0f));
        engine.Step(kFrame);
    }
    EXPECT_NEAR(hero->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(hero->transform()->position().z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hero->facing, 1.0f);

    // The blow comes from x = 10 while the hero stands near x = 2, so away from it means towards
    // -x.
    hero->TakeHit(1, 10.0f);  // a stagger, pushed towards -x
    const float staggered = hero->transform()->position().x;
    for (int i = 0; i < 10; ++i) {
        hero->Move(Vector2(1.0f, 0.0f));
        engine.Step(kFrame);
    }
    // The push may still carry the hero back during these 10 frames, so x may fall or stay equal;
    // a rise would mean that Move had worked during the stagger.
    EXPECT_LE(hero->transform()->position().x, staggered) << "no walking while staggered";
}

TEST_F(FighterTest, OnlyMaxAttackersEnemiesTakeTheirTurnTheOthersWaitOff) {
    EnemyFighterAI::maxAttackers = 2;
    FighterUnit* hero = Fighter("Hero", FighterTeam::Player, 0.0f);
    // Far more health than six seconds of blows can take, so the hero lives and the enemies keep a
    // target until the check.
    hero->maxHealth = hero->health = 10000;
    hero->gameObject()->AddComponent<PlayerFighterMarker>();
    std::vector<EnemyFighterAI*> ais;
    for (float x : {5.0f, -6.0f, 8.0f, -9.0f})
        ais.push_back(Fighter("Enemy", FighterTeam::Enemy, x)->gameObject()->AddComponent<EnemyFighterAI>());
    engine.RunFor(6.0f, kFrame);

    int turns = 0;
    for (EnemyFighterAI* ai : ais) {
        // Enemies start on both sides of the hero, so the distance is taken without its sign.
        const float gap = std::fabs(ai->transform()->position().x - hero->transform()->position().x);
        if (ai->hasTurn()) {
            ++turns;
            EXPECT_NEAR(gap, ai->attackDistance, 0.4f);
        } else {
            EXPECT_NEAR(gap, ai->waitDistance, 0.4f);
        }
    }
    EXPECT_EQ(turns, 2);
    EXPECT_LT(hero->health, hero->maxHealth) << "the enemies with a turn strike";
}

TEST_F(FighterTest, TheFaderRunsOnRealTimeWhilePausedAndSwitchesOffWhenClear) {
    engine::Canvas::SetScreenSize(1280, 720);
    GameObject* canvas = engine::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GameObject* g = engine::CreateUIObject("Fader", canvas);
    g->AddComponent<engine::Image>();
    auto* group = g->AddComponent<engine::CanvasGroup>();
    auto* fader = g->AddComponent<UIFader>();
    engine.Step(kFrame);
    engine::Time::SetTimeScale(0.0f);
    fader->FadeIn(0.5f, 0.2f);
    // The first argument is the fade's length and the second its delay: at 0.1 s the 0.2 s delay
    // still holds alpha at 1, at 0.45 s the fade is about half done, and at 0.95 s it is well past
    // its end at 0.7 s.
    engine.RunFor(0.1f, kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "waits out its delay first";
    engine.RunFor(0.35f, kFrame);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    engine.RunFor(0.5f, kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(FighterTest, TheInputManagerFollowsTheDeviceUsedLast) {
    auto* manager = GameObject::Create("InputManager")->AddComponent<InputManager>();
    engine.Step(kFrame);
    EXPECT_FALSE(InputManager::UsesTouchScreen());
    engine::Input::QueueTouch(1, engine::TouchPhase::Began, Vector2(100.0f, 100.0f));
    engine.Step(kFrame);
    EXPECT_TRUE(InputManager::UsesTouchScreen());
    // The finger is lifted and two frames pass before the button press, so the touch answer below
    // has to be remembered and cannot come from a touch still on the screen.
    engine::Input::QueueTouch(1, engine::TouchPhase::Ended, Vector2(100.0f, 100.0f));
    engine.Step(kFrame);
    engine.Step(kFrame);
    engine::Input::PressButtonOnce("Fire");  // an on-screen button says nothing of the device
    engine.Step(kFrame);
    EXPECT_TRUE(InputManager::UsesTouchScreen());
    engine::Input::QueueKey(engine::KeyCode::D, true);
    engine.Step(kFrame);
    EXPECT_EQ(manager->inputType, InputType::KEYBOARD);
}

}  // namespace
}  // namespace pkg
