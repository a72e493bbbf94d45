// CarModelController: price and rating queries of one car or bike, and its purchase record (the caller
// checks and spends the coins).
#pragma once

#include "engine/core/reflection.h"
#include "game/core/car_model.h"
#include "game/core/car_specs.h"

class CarModelController {
public:
    CarModel carModel;
    CarSpecs carSpecs;  // the ratings last read by getCarSpecsStruct

    bool getIfBought();
    // Marks the car bought and records its key in the progress file ("isBought", saved); spends nothing.
    void buyThisCar();
    // The dict's "price" integer.
    int getPrice();
    // engine = "speed", speed = "speed", grip, acceleration; also stored in carSpecs.
    CarSpecs getCarSpecsStruct();
};

REFLECT_OUT_OF_LINE(CarModelController, FIELD(carModel), FIELD(carSpecs), OP(getIfBought), OP(buyThisCar),
                    OP(getPrice), OP(getCarSpecsStruct))
