// IActivePlayer: the hero's current form as the folders below the player (city life, combat, police) see it:
// the form's object, the point police cars drive at and the camera that renders the game. The player manager
// implements it and publishes itself while it lives; `formChanged` is raised after every transformation
// with the new form, so a spawner or a chasing car re-targets on the event instead of polling.
#pragma once

#include "engine/core/event.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/core/published_interface.h"

class IActivePlayer : public PublishedInterface<IActivePlayer> {
public:
    // The current form's object (robot, bike, car, flying car or tank); nullptr before the level starts.
    virtual engine::Transform* CurrentForm() const = 0;
    // Where police cars drive: the current chase point (a child of the form, or the form itself).
    virtual engine::Transform* ChasePoint() const = 0;
    // The camera that renders the game now.
    virtual engine::Camera* ActiveCamera() const = 0;

    // Raised after a transformation placed the new form, with that form's transform.
    static inline engine::Event<engine::Transform*> formChanged;

protected:
    ~IActivePlayer() = default;
};
