// A small yard for the traversal tests: a floor, the robot character (motor, input, animator) with its
// rope, climbing, sensors and web thrower wired as the game-play scene wires them, a camera behind it, a
// stand-in level that counts points, and helpers to put buildings, cars and people around it.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/core/stats.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui.h"
#include "game/core/i_level_flow.h"
#include "game/traversal/climbing.h"
#include "game/traversal/climbing_sensors.h"
#include "game/traversal/rope.h"
#include "game/traversal/rope_manager.h"
#include "game/traversal/web_throw.h"
#include "game/ui/text_popup.h"
#include "game/ui/text_popup_controller.h"
#include "packages/character/character_setup.h"
#include "packages/character/robot_animator.h"
#include "support/test_support.h"

namespace traversal_test {

using engine::GameObject;
using engine::Vector3;

// Run and Step both advance the engine by this step, so Step(2) is about 33 ms of play and
// Run(0.5f) about 30 frames.
inline constexpr float kFrame = 1.0f / 60.0f;

// The running level as the moves see it: counts the points it is given.
class PointsLevel : public engine::Component, public ILevelFlow {
public:
    int points = 0;
    int violence = 0;  // violence reported (a pedestrian's ordinary death)
    // Paired with Withdraw in OnDestroy, so the level is on offer only while this component
    // exists.
    void Awake() override { Publish(this, this); }
    void InvokeplayerVoilenceEvent(VictimType) override { ++violence; }
    void OnDestroy() override { Withdraw(this); }
    void Fail(LevelFailReason) override {}
    // Sums the amounts, so one award of 20 and two of 10 both read 20; the number of entries in
    // Popups() tells them apart.
    void AddPoints(int i) override { points += i; }
    // Stays false even after Fail, which does nothing here, so a move never finds the level lost.
    bool IsLevelFailed() const override { return false; }
    float GetTime() override { return 0.0f; }
    void OnBack() override {}
    void Reset() override {}
    void ChangeCurrentSelectedLevel() override {}
    void ShowQuestManager(bool) override {}
};

// A derived fixture that overrides SetUp must call this one first: web, robot and the other
// pointers are null until it has run. WebTest, for example, sets web->projectileTemplate straight
// after that call.
class TraversalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input and the stats are reached through static calls and are not part of the fixture, so
        // a held button or a count such as "traversal.webs" could otherwise carry over from an
        // earlier test.
        engine::Input::Reset();
        engine::Stats::Reset();
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(13);
        // The box is 1 m high and centred at -0.5, so its top lies at y = 0, the height that
        // Building and the robot's start position count from. It reaches 200 m from the origin
        // each way along X and Z.
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(400, 1, 400));

        level = GameObject::Create("Level")->AddComponent<PointsLevel>();
        popups = GameObject::Create("Popups")->AddComponent<TextPopupController>();
        popups->popupPrefab = engine::Prefab("TextPopup", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            // The right side of the assignment is evaluated first, so the Text exists before the
            // TextPopup that points to it. Without this link Popups() would skip the popup.
            root.AddComponent<TextPopup>()->textMeshPro = root.AddComponent<engine::Text>();
        });

        cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();

        // The feet start 2 cm above the floor's top, and the half second run at the end of SetUp
        // gives the body time to settle.
        robot = pkg::BuildCharacter(pkg::CharacterDef{}, Vector3(0, 0.02f, 0));
        robot.root->AddComponent<engine::Animator>()->SetController(pkg::MakeRobotAnimatorController());
        body = robot.root->GetComponent<engine::Rigidbody>();

        GameObject* ropeObject = GameObject::Create("Rope", robot.root);
        line = ropeObject->AddComponent<engine::LineRenderer>();
        rope = ropeObject->AddComponent<Rope>();
        hand = GameObject::Create("Hand", robot.root);
        // A local position, so the hand moves and turns with the robot. The rope's hook
        // placeholder and the web's throw point are this same transform.
        hand->transform()->SetLocalPosition(Vector3(0.3f, 1.4f, 0.2f));
        rope->HookPlaceholder = hand->transform();
        rope->lr = line;

        GameObject* top = GameObject::Create("Top", robot.root);
        // The two sensor points sit 1.6 m and 0.9 m above the robot's root, 0.7 m apart, and
        // follow it as its children.
        top->transform()->SetLocalPosition(Vector3(0, 1.6f, 0));
        GameObject* bottom = GameObject::Create("Bottom", robot.root);
        bottom->transform()->SetLocalPosition(Vector3(0, 0.9f, 0));
        sensors = robot.root->AddComponent<ClimbingSensors>();
        sensors->TopPoint = top->transform();
        sensors->BottomPoint = bottom->transform();
        sensors->playerTransform = robot.root->transform();
        climbing = robot.root->AddComponent<Climbing>();
        climbing->climbingSensors = sensors;
        // The buttons are bare objects, enough for tests that look at whether they are active. The
        // climbing and the rope manager share this one, so a change made by either is seen by
        // both.
        transformButton = GameObject::Create("TransformButtons");
        jumpButton = GameObject::Create("JumpButton");
        dropButton = GameObject::Create("DropButton");
        dropButton->SetActive(false);
        climbing->transformationButton = transformButton;
        climbing->jumpButton = jumpButton;
        climbing->dropButton = dropButton;

        manager = robot.root->AddComponent<RopeManager>();
        manager->kivoCamera = camera;
        manager->rope = rope;
        manager->transformationButton = transformButton;
        liveButton = GameObject::Create("RopeButton");
        dimButton = GameObject::Create("RopeButtonDim");
        manager->button = liveButton;
        manager->staticButton = dimButton;

        web = robot.root->AddComponent<WebThrow>();
        web->webThrowPoint = hand->transform();
        web->camera = camera;
        web->manager = manager;
        web->climbing = climbing;
        // The thrower and the manager point at each other, so this link has to wait until both
        // exist.
        manager->web = web;

        // No frame has been stepped before this point, so the wiring above is complete and the
        // camera is placed when the first one runs.
        AimFrom(Vector3(0, 0, 1));
        Run(0.5f);
    }
    void TearDown() override {
        // A static flag outlives the robot, so a test that ends in mid-flight would leave it set
        // for the next one.
        RopeManager::isFlying = false;
        engine::Input::Reset();
    }

    // The camera 3 m behind and 1.8 m above the robot's feet, looking at `point`.
    void AimAt(const Vector3& point) {
        const Vector3 feet = robot.root->transform()->position();
        Vector3 flat = point - feet;
        flat.y = 0;
        // Despite its name this points from the feet towards the target, and the eye goes 3 m the
        // other way. With feet at the origin and a target at (0, 1, 30) it is (0, 0, 1) and the
        // eye is (0, 1.8, -3). A target straight above or below the feet leaves no flat direction
        // to normalise, so +Z is used. The camera is placed once and does not follow the robot.
        const Vector3 back = engine::SqrMagnitude(flat) > 1e-6f ? engine::Normalized(flat) : Vector3(0, 0, 1);
        const Vector3 eye = feet - back * 3.0f + Vector3(0, 1.8f, 0);
        cameraObject->transform()->SetPositionAndRotation(eye,
                                                          engine::LookRotation(point - eye, engine::kVec3Up));
    }
    // The direction is where the camera looks, not where it stands. A level direction aims at foot
    // height 10 m ahead, so the view tilts slightly down.
    void AimFrom(const Vector3& direction) { AimAt(robot.root->transform()->position() + direction * 10.0f); }

    // A building: a box tagged "Buildings" on the buildings' layer, `size` wide, deep and high, standing on
    // the floor with its near face `distance` metres out along +Z.
    GameObject* Building(float distance, Vector3 size, float x = 0.0f) {
        GameObject* g = GameObject::Create("Building");
        g->SetTag("Buildings");
        g->SetLayer(12);
        // A size of (4, 20, 6) at distance 10 gives the centre (0, 10, 13): the base is at y = 0
        // and the near face at z = 10. The x argument is the middle of the building, not an edge.
        g->transform()->SetPosition(Vector3(x, size.y * 0.5f, distance + size.z * 0.5f));
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        return g;
    }
    // A movable object with a body: a car-sized box by default.
    GameObject* Movable(const std::string& tag, int layer, Vector3 at, Vector3 size = Vector3(2, 1.5f, 4)) {
        GameObject* g = GameObject::Create(tag + "Object");
        g->SetTag(tag);
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        // Raising the box by half its height makes `at` the middle of its underside. The default
        // size placed at (0, 0, 10) fills y from 0 to 1.5 and z from 8 to 12.
        box->SetCenter(Vector3(0, size.y * 0.5f, 0));
        // The mass is the same for every size, and the body is left dynamic; tests that need the
        // target to stay put make it kinematic themselves.
        g->AddComponent<engine::Rigidbody>()->SetMass(1000.0f);
        return g;
    }
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    void PressRope() {
        // The press is queued before the single frame, so that frame is the one that sees it.
        engine::Input::PressButtonOnce("Rope");
        Step();
    }
    // The floating texts shown so far.
    std::vector<std::string> Popups() const {
        std::vector<std::string> texts;
        for (TextPopup* p : GameObject::FindObjectsOfType<TextPopup>(true))
            if (p->textMeshPro) texts.push_back(p->textMeshPro->text);
        return texts;
    }
    Vector3 Feet() const { return robot.root->transform()->position(); }

    // Declared before the engine, so it is built first and destroyed last and still exists while
    // the engine shuts down.
    testing_support::LogCapture log;
    engine::Engine engine;
    PointsLevel* level = nullptr;
    TextPopupController* popups = nullptr;
    GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    pkg::CharacterParts robot;
    engine::Rigidbody* body = nullptr;
    engine::LineRenderer* line = nullptr;
    Rope* rope = nullptr;
    GameObject* hand = nullptr;
    ClimbingSensors* sensors = nullptr;
    Climbing* climbing = nullptr;
    RopeManager* manager = nullptr;
    WebThrow* web = nullptr;
    GameObject* transformButton = nullptr;
    GameObject* jumpButton = nullptr;
    GameObject* dropButton = nullptr;
    GameObject* liveButton = nullptr;
    GameObject* dimButton = nullptr;
};

}  // namespace traversal_test
