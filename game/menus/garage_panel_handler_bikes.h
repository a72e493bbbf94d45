// GaragePanelHandlerBikes: the car and bike garage. As the robot garage, one vehicle at a time (the first
// three), its name and price or owned state; buying needs the coins (with fewer nothing happens) and says
// "GOOD JOB!"; select equips it and goes on to the mode selection, next to the career level list.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "game/core/i_garage_selection.h"
#include "game/player/vehicle_specification.h"

class CarModelController;

class GaragePanelHandlerBikes : public IGarageSelection {
public:
    CarModelController* currentModel = nullptr;  // the vehicle shown (catalogue entry)
    engine::Ref<engine::GameObject> lockedImage, selectButton, buyButton;
    engine::Ref<engine::Text> price, name;
    engine::Ref<VehicleSpecification> vehicleSpecification;  // the vehicle's ratings
    int currentIndex = 0;

    int BrowsedIndex() const override { return currentIndex; }

    // Opened by the menu: hides the bottom bar and shows the equipped car.
    void panelEnabled();
    void navigationButotnClicked(int incrementalNumber);
    // With the coins: buys, spends, refreshes and says "GOOD JOB!"; with fewer, nothing.
    void buyButtonPressed();
    // Equips the vehicle shown when it is bought and goes on to the mode selection.
    void selectButtonPressed();
    void nextButtonPressed();  // the career level list
    void UpdataOnlyUI();
    void actionResult(bool value);  // yes opens the gift overlay
    void equipButtonPressed() {}    // does nothing
    // The rewarded-video unlock's congratulation: the vehicle shown counts as bought for this visit.
    void vehicleBught();

private:
    void setApproproateButton();
};

REFLECT_OUT_OF_LINE(GaragePanelHandlerBikes, BASE(IGarageSelection), FIELD(lockedImage), FIELD(selectButton),
                    FIELD(buyButton), FIELD(price), FIELD(name), FIELD(vehicleSpecification),
                    FIELD(currentIndex), OP(panelEnabled), OP(navigationButotnClicked), OP(buyButtonPressed),
                    OP(selectButtonPressed), OP(nextButtonPressed), OP(UpdataOnlyUI), OP(actionResult),
                    OP(equipButtonPressed), OP(vehicleBught))
