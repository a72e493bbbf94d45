// GaragePanelHandlerRobots: the robot garage. It shows one robot at a time on the plate (only the first
// three are offered: moving right from the third comes back to the first), with its name and its price or
// owned state, and buys, selects (then the car garage) or plays. Too few coins ask "NOT ENOUGH MONEY" and a
// yes opens the gift overlay. The bonus robot (the second) can be granted for free once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "game/core/i_garage_selection.h"
#include "game/player/player_specification.h"

class RobotModelController;

class GaragePanelHandlerRobots : public IGarageSelection {
public:
    RobotModelController* currentRobotModel = nullptr;  // the robot shown (catalogue entry)
    engine::Ref<engine::GameObject> lockedImage, selectButton, buyButton;
    engine::Ref<engine::Text> robotPrice, robotName;
    engine::Ref<engine::GameObject> HUDBarCanvas;  // looked up by name at creation when not set
    engine::Ref<engine::GameObject> BonusCharacter, BonusCanvas;  // the bonus-robot offer
    engine::Ref<PlayerSpecification> playerSpecification;         // the robot's ratings
    int currentRobotIndex = 0;
    bool RobotPlayer = false;  // set by RobotPlayerCash_Panel, not read

    int BrowsedIndex() const override { return currentRobotIndex; }

    void Awake() override;

    // Opened by the menu: hides the bottom bar and shows the equipped robot.
    void panelEnabled();
    // Moves by `incrementalNumber` robots (0 refreshes).
    void navigationButotnClicked(int incrementalNumber);
    // Buys the robot shown when the coins reach its price; else the "NOT ENOUGH MONEY" question.
    void buyButtonPressed();
    // Equips the robot shown when it is bought and goes on to the car garage.
    void selectButtonPressed();
    // The loading screen and "GamePlay".
    void nextButtonPressed();
    void UpdataOnlyUI();  // re-reads the robot shown and refreshes
    // The answer to "NOT ENOUGH MONEY": yes opens the gift overlay.
    void actionResult(bool value);
    void equipButtonPressed() {}  // does nothing
    void ShowBonusCharacterPanel();
    // Grants the second robot without spending coins, once ("BonusUnlock").
    void UnlockBonusCharacter();
    // The rewarded-video unlock's congratulation: the robot shown counts as bought for this visit.
    void CharacterBught();
    void RobotPlayerCash_Panel() { RobotPlayer = true; }

private:
    void setApproproateButton();
};

REFLECT_OUT_OF_LINE(GaragePanelHandlerRobots, BASE(IGarageSelection), FIELD(lockedImage), FIELD(selectButton),
                    FIELD(buyButton), FIELD(robotPrice), FIELD(robotName), FIELD(HUDBarCanvas),
                    FIELD(BonusCharacter), FIELD(BonusCanvas), FIELD(playerSpecification),
                    FIELD(currentRobotIndex), FIELD(RobotPlayer), OP(panelEnabled),
                    OP(navigationButotnClicked), OP(buyButtonPressed), OP(selectButtonPressed),
                    OP(nextButtonPressed), OP(UpdataOnlyUI), OP(actionResult), OP(equipButtonPressed),
                    OP(ShowBonusCharacterPanel), OP(UnlockBonusCharacter), OP(CharacterBught),
                    OP(RobotPlayerCash_Panel))
