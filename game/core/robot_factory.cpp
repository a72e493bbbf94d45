// The robot catalogue.
#include "game/core/robot_factory.h"

#include <iterator>

#include "engine/core/debug.h"
#include "game/core/car_factory.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"

namespace {
// Answers questions about the robot catalogue by looking up or walking a map sorted by key text,
// so "first" and "index" mean key order, not price order. Look-ups return pointers into the map,
// which stay valid until Init clears it, and the bought flag and price are asked of the controller
// found there. The two price queries compare against the saved coins, which count as 0 when there
// is no global game manager.
int CurrentCoins() {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    return manager ? manager->gameStateController->getCurrentCoins() : 0;
}
}  // namespace

void RobotFactory::Init() { allRobotsModelControllers.clear(); }

bool RobotFactory::addRobotModelController(const std::string& key, const RobotModelController& controller) {
    // emplace leaves the map unchanged when the key is taken, so the first entry under a key wins.
    if (!allRobotsModelControllers.emplace(key, controller).second) {
        engine::Debug::LogError("Robot catalogue: duplicate robot key '{}'; the later entry is skipped", key);
        return false;
    }
    return true;
}

RobotModelController* RobotFactory::getRobotModelByIndex(int index) {
    // With 3 robots the valid indices are 0 to 2; index 3 would reach end(), which must not be
    // dereferenced.
    if (index < 0 || static_cast<size_t>(index) >= allRobotsModelControllers.size()) return nullptr;
    return &std::next(allRobotsModelControllers.begin(), index)->second;
}

int RobotFactory::getIndex(const std::string& key) { return CatalogueIndexOfKey(key); }

RobotModelController* RobotFactory::getRobotModelControllerForKey(const std::string& key) {
    auto it = allRobotsModelControllers.find(key);
    return it == allRobotsModelControllers.end() ? nullptr : &it->second;
}

bool RobotFactory::getIfRobotIsBought(const std::string& robotKey) {
    RobotModelController* robot = getRobotModelControllerForKey(robotKey);
    return robot && robot->getIfBought();
}

void RobotFactory::buyThisRobot(const std::string& robotKey) {
    if (RobotModelController* robot = getRobotModelControllerForKey(robotKey)) robot->buyThisRobot();
}

bool RobotFactory::isTereAnyThingToBuy() {
    for (auto& [key, robot] : allRobotsModelControllers)
        if (!robot.getIfBought()) return true;
    return false;
}

// A price equal to the coins is affordable. With 500 coins and unbought prices 800, 500, 100 in
// key order, the 500 robot is returned although a cheaper one follows.
std::optional<std::string> RobotFactory::isThereARobotThatCanBeBought(bool returnKey) {
    const int coins = CurrentCoins();
    for (auto& [key, robot] : allRobotsModelControllers)
        if (!robot.getIfBought() && robot.getPrice() <= coins)
            return returnKey ? robot.robotModel.key : robot.robotModel.name;
    return std::nullopt;
}

// A price equal to the coins counts here too, so one robot can answer both this query and the one
// above.
RobotModelController* RobotFactory::getNextLockedRobot() {
    const int coins = CurrentCoins();
    for (auto& [key, robot] : allRobotsModelControllers)
        if (!robot.getIfBought() && robot.getPrice() >= coins) return &robot;
    return nullptr;
}

REFLECT_DEFINE(RobotFactory)
