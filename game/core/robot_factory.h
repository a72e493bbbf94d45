// RobotFactory: the robot catalogue, robot key -> controller in ascending order of the key text; the twin of
// CarFactory (a robot's index is its position in that order).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/reflection.h"
#include "game/core/robot_model_controller.h"
#include "game/util/optional_ops.h"

class RobotFactory {
public:
    std::map<std::string, RobotModelController> allRobotsModelControllers;

    // An empty catalogue.
    void Init();
    // Inserts under `key`; a duplicate key is logged and not added (false).
    bool addRobotModelController(const std::string& key, const RobotModelController& controller);
    // The controller at `index` of the key order; nullptr when index is negative or past the end.
    RobotModelController* getRobotModelByIndex(int index);
    static int getIndex(const std::string& key);
    RobotModelController* getRobotModelControllerForKey(const std::string& key);
    // True when the key is present and its robot is bought.
    bool getIfRobotIsBought(const std::string& robotKey);
    // buyThisRobot() of the robot under robotKey; nothing when absent.
    void buyThisRobot(const std::string& robotKey);
    // True when at least one robot is not bought.
    bool isTereAnyThingToBuy();
    // In key order, the first robot not bought whose price is at most the coins: its key when returnKey,
    // else its name; none when there is none.
    std::optional<std::string> isThereARobotThatCanBeBought(bool returnKey);
    // In key order, the first robot not bought whose price is at least the coins; nullptr when there is none.
    RobotModelController* getNextLockedRobot();
};

[[maybe_unused]] inline void ReflectType(engine::TypeBuilder<RobotFactory>& builder, RobotFactory*) {
    using Self = RobotFactory;
    builder.SetName("RobotFactory");
    builder.Add(FIELD(allRobotsModelControllers), OP(getRobotModelByIndex), OP(getIndex),
                OP(getRobotModelControllerForKey), OP(getIfRobotIsBought), OP(buyThisRobot),
                OP(isTereAnyThingToBuy), OP(getNextLockedRobot));
    AddOptionalOp(builder, "isThereARobotThatCanBeBought", &Self::isThereARobotThatCanBeBought);
}
REFLECT_DECLARE(RobotFactory)
