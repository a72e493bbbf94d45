// GunsChildManager: the garage's gun rack; hides whichever guns are shown before another is picked.
#pragma once

#include "engine/core.h"

class GunsChildManager : public engine::Component {
public:
    engine::Ref<engine::Transform> GunsParent;  // its children are the guns

    void DeactiveActiveChild();  // hides every gun that is shown
};

REFLECT_OUT_OF_LINE(GunsChildManager, FIELD(GunsParent), OP(DeactiveActiveChild))
