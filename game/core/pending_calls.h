// pending_calls: the game's one by-name bridge, to the classes that are not part of the game yet. Everywhere
// else game code calls game code by type. Each class listed below is reached here by its registered name
// until the change that builds it replaces the entry with a typed call (a header and a reference the scene
// builder sets, the callee's published `instance`, or an interface declared low) and deletes the entry.
//
// Remaining uses (class.member(arguments)                       caller):
//   HumanoidAi.TakeDamage(int), HumanoidAi.isDead                playercollision (an enemy run into)
//   WantedLevelManager.UpdateCopVehicleTargets(Transform)        PlayerManager (police re-pointed)
//   UnlockItemManager.setCamera(Camera)                          PlayerManager (the unlock panel's camera)
//   MegaMissionManager.SetPlayerInitialPosition()                LocalGameManager (career start)
//   TutorialManager.StartTutorialSeq()                           LocalGameManager (StartTutorial)
//   <mission>.totalPointToCollect, <mission>.OnCompleteCurrentMission()   LocalGameManager (the mission
//                                                                 that registered itself)
//   <garage panel>.currentRobotIndex, <garage panel>.currentIndex        PlayerSpecification,
//                                          VehicleSpecification and SpiderSpecification (the browsed model;
//                                          the garage sits in menus, above player, so its typed form is an
//                                          interface declared low)
//
// A class that is not built in this run is simply not there (the caller skips it). A class that is there but
// lacks the member, or takes other arguments, logs one error line naming class, member and argument count
// the first time, and the call does nothing.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace pending_calls {

// One remaining use: the class (empty: whatever component the caller was handed), the member and its
// argument count (-1 for a field read or written).
struct Entry {
    std::string_view type;
    std::string_view member;
    int argc;
};
// Every remaining use, as listed above.
std::span<const Entry> Entries();

// The component of `object` whose type (or a base) is registered as `typeName`; nullptr without one.
engine::Component* ComponentOn(const engine::GameObject& object, std::string_view typeName);
// The first active component of that type in the loaded scenes, else the first inactive one; nullptr when
// the class is not built or the scene has none. Walks every object: call it on events, never per frame.
engine::Component* FindInScene(std::string_view typeName);

// Calls `op` on `target` with `args`; false when there is no target, or (with one error line the first
// time) when the target has no such operation taking that many arguments.
bool Call(engine::Component* target, std::string_view op, const std::vector<engine::Value>& args = {});
// Reads `member` of `target`; nullopt without a target, or (with one error line) without the member.
std::optional<engine::Value> Get(engine::Component* target, std::string_view member);
// Writes `member` of `target`; false without a target, or (with one error line) when the member is missing
// or does not take the value.
bool Set(engine::Component* target, std::string_view member, const engine::Value& value);

}  // namespace pending_calls
