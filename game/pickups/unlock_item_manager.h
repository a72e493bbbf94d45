// UnlockItemManager: the unlock-offer panel. It presents one car of the catalogue (its picture alone among
// the display models, its name as the title, four bars for engine, speed, grip and acceleration filling over
// 2 s of real time) and, when the player unlocks it, equips the car, spends its price and marks it bought.
// The panel lives with the cross-scene managers and is held by the permanent UI's panel holder.
//
// Callers (the garage, the game-play HUD's new-car button) open it with
//     if (UnlockItemManager* offer = UnlockItemManager::instance.get())
//         offer->showCarPanelWithModel("car_2", [](bool unlocked) { ... });   // callback may be empty
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/i_unlock_panel.h"

class UnlockItemManager : public engine::Component, public IUnlockPanel {
public:
    // How the offered model is shown (the garage's panel states).
    enum class PanelState { bike = 0, stickman = 1, mainMenu = 2, spider = 3 };

    static inline engine::Ref<UnlockItemManager> instance;  // the first manager awake (null once it is gone)

    std::vector<int> maxNumbers{100, 100, 100, 100, 100};  // the full-bar value of each rating
    engine::Ref<engine::GameObject> carPanel, robotPanel;
    std::vector<engine::Ref<engine::GameObject>> allCars;    // display models, by catalogue index
    std::vector<engine::Ref<engine::GameObject>> allRobots;  // display models, by catalogue index
    engine::Ref<engine::Text> windowTitle;
    engine::Ref<engine::Image> carFillBarA, carFillBarB, carFillBarC, carFillBarD;
    engine::Ref<engine::Image> robotFillBarA, robotFillBarB, robotFillBarC, robotFillBarD;
    PanelState panelState = PanelState::bike;
    std::string currentItemKey;                  // the offered item's catalogue key ("car_2"); "" when closed
    std::function<void(bool)> popupCloseAction;  // the caller's callback: true after an unlock
    engine::Ref<engine::GameObject> rootPanel, allItemsPanel;
    engine::Ref<engine::Camera> panelCamera;  // the camera the panel's canvas renders with (setCamera)

    static constexpr float kBarSeconds = 2.0f;  // real time the bars take to fill

    // Shows the car under `carKey` (a car catalogue key) with its bars; `actionClose` (may be empty) runs
    // once when the panel closes, true after an unlock. An unknown key logs one line and opens nothing
    // (the callback hears false).
    void showCarPanelWithModel(const std::string& carKey, std::function<void(bool)> actionClose);
    void showCarPanelWithModel(const std::string& carKey);  // without a callback (buttons, scenarios)
    // The unlock button: equips the offered item, spends its price (without checking the coins; the
    // opener checks) and marks it bought, then closes.
    void unlockButtonPressed();
    // The back button: closes without buying.
    void backButtonPressed();
    // The camera the panel renders with (the player manager hands over the active camera).
    void setCamera(engine::Camera* cam) override;
    // Shows car model `carNum` alone (every robot model hidden).
    void turnOnCar(int carNum);
    // Shows robot model `robotNum` alone (every car model hidden).
    void turnOnRobot(int robotNum);
    // Hides the panels and models, empties the bars, forgets the key and the callback.
    void cleanup();
    // The panel is up.
    bool isOpen() const;

    void Awake() override;      // becomes `instance` when none is set
    void Start() override;      // cleanup
    void OnDisable() override;  // cleanup
    void OnDestroy() override;

private:
    void FillBars(const std::vector<engine::Ref<engine::Image>>& bars, const std::vector<float>& values);
    void Close(bool unlocked);
};

REFLECT_ENUM(UnlockItemManager::PanelState, bike, stickman, mainMenu, spider)

REFLECT_OUT_OF_LINE(UnlockItemManager, STATIC_FIELD(instance), FIELD(maxNumbers), FIELD(carPanel),
                    FIELD(robotPanel), FIELD(allCars), FIELD(allRobots), FIELD(windowTitle),
                    FIELD(carFillBarA), FIELD(carFillBarB), FIELD(carFillBarC), FIELD(carFillBarD),
                    FIELD(robotFillBarA), FIELD(robotFillBarB), FIELD(robotFillBarC), FIELD(robotFillBarD),
                    FIELD(panelState), FIELD(currentItemKey), FIELD(rootPanel), FIELD(allItemsPanel),
                    FIELD(panelCamera), OP_OVERLOAD(showCarPanelWithModel, void, const std::string&),
                    OP(unlockButtonPressed), OP(backButtonPressed), OP(setCamera), OP(turnOnCar),
                    OP(turnOnRobot), OP(cleanup), PROP_RO(isOpen, [](Self& s) { return s.isOpen(); }))
