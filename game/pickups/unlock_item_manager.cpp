// UnlockItemManager: showing a car offer, the unlock purchase, the back button and the cleanup.
#include "game/pickups/unlock_item_manager.h"

#include <utility>

#include "engine/core/debug.h"
#include "game/core/car_factory.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"
#include "game/core/robot_factory.h"
#include "packages/tween/shortcuts.h"

namespace {

// Carries an offer from opening to closing. showCarPanelWithModel looks the key up, shows the
// panels and the model, starts the bars and stores the key and the callback. The unlock button
// acts on that stored key, and both buttons finish in Close, which runs the callback and then
// cleanup. An empty currentItemKey means nothing is on offer, and cleanup restores that state at
// start, on disable and after each close.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.get()) g->SetActive(shown);
}

// The part of a catalogue key after its first "_" (the whole key without one): the equip index.
std::string IndexPart(const std::string& key) {
    // "car_2" gives "2". Only the first underscore cuts, so "car_2_b" would give "2_b".
    const size_t cut = key.find('_');
    return cut == std::string::npos ? key : key.substr(cut + 1);
}

}  // namespace

void UnlockItemManager::Awake() {
    if (!instance) instance = this;
    // A panel that is already published keeps its place; a later manager does not displace it.
    if (!IUnlockPanel::Current()) Publish(this, this);
}

void UnlockItemManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    Withdraw(this);
}

void UnlockItemManager::Start() { cleanup(); }

void UnlockItemManager::OnDisable() { cleanup(); }

bool UnlockItemManager::isOpen() const {
    const engine::GameObject* root = rootPanel.get();
    // A visible root is not enough: a key must be on offer too, and a hidden ancestor makes the
    // panel count as closed.
    return root && root->activeInHierarchy() && !currentItemKey.empty();
}

void UnlockItemManager::showCarPanelWithModel(const std::string& carKey) {
    showCarPanelWithModel(carKey, nullptr);
}

void UnlockItemManager::showCarPanelWithModel(const std::string& carKey,
                                              std::function<void(bool)> actionClose) {
    GlobalGameManager* global = GlobalGameManager::Instance();
    CarModelController* car =
        global && global->carFactory ? global->carFactory->getCarModelControllerForKey(carKey) : nullptr;
    // Tested before anything is shown or stored, so an unknown key leaves an offer that is already
    // open as it was.
    if (!car) {
        engine::Debug::LogError("UnlockItemManager: no car '{}' in the catalogue; the offer is not shown",
                                carKey);
        if (actionClose) actionClose(false);
        return;
    }
    Show(allItemsPanel, true);
    Show(rootPanel, true);
    Show(carPanel, true);
    Show(robotPanel, false);
    panelState = PanelState::bike;
    turnOnCar(CarFactory::getIndex(carKey));
    const CarSpecs specs = car->getCarSpecsStruct();
    // Gives the divisor for one rating. A speed of 80 with maxNumbers[1] at 200 fills 0.4 of the
    // bar; if that entry is missing or not positive, 100 is used and the bar fills to 0.8.
    auto full = [this](size_t i) {
        return i < maxNumbers.size() && maxNumbers[i] > 0 ? float(maxNumbers[i]) : 100.0f;
    };
    FillBars(
        {carFillBarA, carFillBarB, carFillBarC, carFillBarD},
        {specs.engine / full(0), specs.speed / full(1), specs.grip / full(2), specs.acceleration / full(3)});
    currentItemKey = carKey;
    popupCloseAction = std::move(actionClose);
    if (engine::Text* title = windowTitle.get()) title->text = car->carModel.carName;
}

void UnlockItemManager::FillBars(const std::vector<engine::Ref<engine::Image>>& bars,
                                 const std::vector<float>& values) {
    for (size_t i = 0; i < bars.size() && i < values.size(); ++i) {
        engine::Image* bar = bars[i].get();
        if (!bar) continue;
        // Stops a fill left over from an earlier offer, which would otherwise write to the same
        // bar as the new one.
        pkg::Tween::Kill(bar);
        bar->fillAmount = 0.0f;
        // SetUpdate(true) puts the tween on real time, so the bars fill even while game time is
        // stopped.
        pkg::DOFillAmount(bar, values[i], kBarSeconds).SetUpdate(true);
    }
}

void UnlockItemManager::unlockButtonPressed() {
    if (currentItemKey.empty()) return;  // nothing on offer: a stale press buys nothing
    GlobalGameManager* global = GlobalGameManager::Instance();
    GameStateController* state = global ? global->gameStateController.get() : nullptr;
    if (!state) {
        engine::Debug::LogError("UnlockItemManager: no GlobalGameManager; '{}' is not unlocked",
                                currentItemKey);
        Close(false);
        return;
    }
    // Every state other than bike takes the robot branch, and the key is then looked up in the
    // robot catalogue.
    if (panelState == PanelState::bike) {
        CarModelController* car =
            global->carFactory ? global->carFactory->getCarModelControllerForKey(currentItemKey) : nullptr;
        state->setEquippedCar(IndexPart(currentItemKey));
        if (car) {
            // The price is spent as a negative addition: a price of 500 adds -500.
            state->addToCoins(-car->getPrice());
            car->buyThisCar();
        }
    } else {
        RobotModelController* robot =
            global->robotFactory ? global->robotFactory->getRobotModelControllerForKey(currentItemKey)
                                 : nullptr;
        state->setEquippedRobot(IndexPart(currentItemKey));
        if (robot) {
            state->addToCoins(-robot->getPrice());
            robot->buyThisRobot();
        }
    }
    Close(true);
}

void UnlockItemManager::backButtonPressed() { Close(false); }

void UnlockItemManager::Close(bool unlocked) {
    // The callback is moved out before it runs, so a nested Close from inside it finds none and
    // cannot run it twice.
    std::function<void(bool)> action = std::move(popupCloseAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    popupCloseAction = nullptr;
    // Runs before cleanup, so the callback can still read currentItemKey. An offer opened from
    // inside it would be closed again by the cleanup that follows.
    if (action) action(unlocked);
    cleanup();
}

void UnlockItemManager::setCamera(engine::Camera* cam) { panelCamera = cam; }

void UnlockItemManager::turnOnCar(int carNum) {
    for (auto& robot : allRobots) Show(robot, false);
    // An index outside the list, such as -1, matches no entry and hides every car.
    for (size_t i = 0; i < allCars.size(); ++i) Show(allCars[i], static_cast<int>(i) == carNum);
}

void UnlockItemManager::turnOnRobot(int robotNum) {
    for (auto& car : allCars) Show(car, false);
    for (size_t i = 0; i < allRobots.size(); ++i) Show(allRobots[i], static_cast<int>(i) == robotNum);
}

// Can be repeated without harm, and null panels, models or bars are skipped.
void UnlockItemManager::cleanup() {
    Show(carPanel, false);
    Show(robotPanel, false);
    Show(allItemsPanel, false);
    Show(rootPanel, false);
    for (auto& car : allCars) Show(car, false);
    for (auto& robot : allRobots) Show(robot, false);
    for (const auto& bar : {carFillBarA, carFillBarB, carFillBarC, carFillBarD, robotFillBarA, robotFillBarB,
                            robotFillBarC, robotFillBarD})
        if (engine::Image* image = bar.get()) {
            // The tween must end before the bar is emptied, or its next step would fill the bar
            // again.
            pkg::Tween::Kill(image);
            image->fillAmount = 0.0f;
        }
    currentItemKey.clear();
    popupCloseAction = nullptr;
}

REFLECT_DEFINE(UnlockItemManager)
