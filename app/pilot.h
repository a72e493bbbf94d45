// The demo pilot: plays the game through the same input a person uses (pointer clicks on buttons, named
// controls and axes), so a headless run walks through the game's flow by itself. It accepts the consent,
// starts a game from the menu, and in a game-play scene tours the player's forms: walks the robot, rides the
// bike and drives the car along the streets (following the lanes of the road graph as a person follows the
// road they see, easing off behind traffic, backing out when stuck), boosts, flies the flying car over the
// roofs and lands, drives the tank, returns to the robot, and then keeps driving. It takes the revive offer
// when the level fails and waits while an ad shows.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"

#include "engine/math/vector.h"

namespace pkg {
class RoadNode;
}

namespace app {

class FormLog;

class DemoPilot {
public:
    // After each frame: looks at the active scene and acts when it is time to.
    void AfterFrame(const FormLog& forms);

private:
    // Clicks the button at `path` (a scene path, ** allowed) if it is there and clickable.
    bool Click(const std::string& path);
    void PlayLevel(const FormLog& forms, double inScene);
    void Drive(const FormLog& forms, bool flying, bool boost);
    void Walk(const FormLog& forms);
    void LetGo();
    // The point `lookahead` metres on along the lanes of the road graph to steer at, and the speed the road
    // ahead allows (m/s).
    bool NextWaypoint(const engine::Vector3& position, float lookahead, engine::Vector3& aim,
                      float& turnSpeed);
    void ExtendRoute();  // releases every control the pilot holds

    std::string scene_;
    double sceneStart_ = 0;  // real seconds when the pilot first saw the scene
    int done_ = 0;           // steps done in this scene
    int source_ = -1;        // the pilot's own input source

    // The tour through the forms.
    int leg_ = -1;            // index into the tour
    double legStart_ = 0;     // game seconds when the leg began
    std::string pressedFor_;  // the form whose control was last pressed (pressed once per leg)
    double pressedAt_ = -10;

    // Street driving.
    float heading_ = 0;  // the wanted heading, degrees about +Y (0 faces +Z)
    bool headingSet_ = false;
    double slowSince_ = -1;     // game seconds since the vehicle crawls while it should drive
    double reverseUntil_ = -1;  // backing out of a dead end until then
    // The road followed: the nodes planned ahead, the first two the stretch driven now.
    std::vector<engine::Ref<pkg::RoadNode>> nodes_;
    bool nodesFound_ = false;
    std::vector<engine::Ref<pkg::RoadNode>> route_;
    std::vector<engine::Vector3> lanePath_;  // the lanes along route_, as a line on the ground
    int turns_ = 0;
    int corner_ = 0;  // flying: the corner of the square flown to

    double lastLook_ = -1;    // real seconds of the last look for panels
    bool adShowing_ = false;  // a full-screen ad covered the screen at that look
};

}  // namespace app
