// RootMotionOff on an animator state: root motion is off while the state plays and on again once it is left.
// AnimationEventReciever: the animation event "EnableCollider" switches on the box collider above it.
#include "game/player/root_motion_off.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator_controller.h"
#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "game/player/animation_event_reciever.h"
#include "support/test_support.h"

namespace {

using namespace engine;

class AnimationAidsTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(AnimationAidsTest, RootMotionIsOffOnlyWhileTheStatePlays) {
    auto c = std::make_shared<AnimatorController>("Fighter");
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Walk", 1.0f).RootVelocity({0, 0, 1});
    base.AddState("Block", 0.5f, false).AddStateMachineBehaviour<RootMotionOff>();
    Animator* anim = GameObject::Create("Fighter")->AddComponent<Animator>();
    anim->SetController(c);
    anim->applyRootMotion = true;
    engine.Step(1.0f / 60.0f);

    anim->Play("Block");
    EXPECT_FALSE(anim->applyRootMotion);
    anim->Play("Walk");
    EXPECT_TRUE(anim->applyRootMotion);
    EXPECT_EQ(TypeOf<RootMotionOff>().FindField("ColliderTestTime")->name, "ColliderTestTime");
}

TEST_F(AnimationAidsTest, EnableColliderSwitchesOnTheBoxColliderAbove) {
    GameObject* arm = GameObject::Create("Arm");
    auto* box = arm->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetEnabled(false);
    GameObject* hand = GameObject::Create("Hand", arm);
    hand->AddComponent<AnimationEventReciever>();
    engine.Step(1.0f / 60.0f);
    hand->GetComponent<AnimationEventReciever>()->SendMessage("EnableCollider");
    EXPECT_TRUE(box->enabled());
}

}  // namespace
