// CopCarTarget: defaults the chase point to the form itself.
#include "game/police/cop_car_target.h"

void CopCarTarget::Awake() {
    if (!target) target = transform();
}

REFLECT_DEFINE(CopCarTarget)
