// RobotModelController: price and rating queries of one robot, and its purchase record (the caller checks
// and spends the coins).
#pragma once

#include "engine/core/reflection.h"
#include "game/core/robot_model.h"
#include "game/core/robot_specs.h"

class RobotModelController {
public:
    RobotModel robotModel;
    RobotSpecs robotSpecs;  // the ratings last read by getRobotSpecsStruct

    bool getIfBought();
    // Marks the robot bought and records its key in the progress file ("isBought", saved); spends nothing.
    void buyThisRobot();
    // The dict's "price" integer.
    int getPrice();
    // energy, ammo, fireRate, speed; also stored in robotSpecs.
    RobotSpecs getRobotSpecsStruct();
};

REFLECT_OUT_OF_LINE(RobotModelController, FIELD(robotModel), FIELD(robotSpecs), OP(getIfBought),
                    OP(buyThisRobot), OP(getPrice), OP(getRobotSpecsStruct))
