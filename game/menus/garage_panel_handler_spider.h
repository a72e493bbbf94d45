// GaragePanelHandlerSpider: the second car garage. It browses the same car catalogue as the car garage and
// buys and selects the same way, but shows no model of its own and leaves the shown-car index alone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "game/core/i_garage_selection.h"
#include "game/player/spider_specification.h"

class CarModelController;

class GaragePanelHandlerSpider : public IGarageSelection {
public:
    CarModelController* currentModel = nullptr;
    engine::Ref<engine::GameObject> lockedImage, selectButton, buyButton;
    engine::Ref<engine::Text> price, name;
    engine::Ref<SpiderSpecification> spiderSpecification;
    int currentIndex = 0;

    int BrowsedIndex() const override { return currentIndex; }

    void panelEnabled();
    void navigationButotnClicked(int incrementalNumber);
    void buyButtonPressed();
    void selectButtonPressed();
    void nextButtonPressed();
    void UpdataOnlyUI();
    void actionResult(bool value);
    void equipButtonPressed() {}

private:
    void setApproproateButton();
};

REFLECT_OUT_OF_LINE(GaragePanelHandlerSpider, BASE(IGarageSelection), FIELD(lockedImage), FIELD(selectButton),
                    FIELD(buyButton), FIELD(price), FIELD(name), FIELD(spiderSpecification),
                    FIELD(currentIndex), OP(panelEnabled), OP(navigationButotnClicked), OP(buyButtonPressed),
                    OP(selectButtonPressed), OP(nextButtonPressed), OP(UpdataOnlyUI), OP(actionResult),
                    OP(equipButtonPressed))
