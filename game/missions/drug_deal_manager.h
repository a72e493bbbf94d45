// DrugDealManager: the props of a mission set-piece (a deal in a back street: a van, crates, a table). Init
// puts a copy of each template at its place; Reset takes them all away again.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

class DrugDealManager : public engine::Component {
public:
    std::vector<engine::Prefab> gm;                     // prop templates
    std::vector<engine::Ref<engine::Transform>> lm;     // one place per template
    std::vector<engine::Ref<engine::GameObject>> temp;  // not used
    std::vector<engine::Ref<engine::GameObject>> list;  // the props made by Init

    void Init();   // a copy of template i at place i, for each template
    void Reset();  // destroys every prop of `list`
};

REFLECT_OUT_OF_LINE(DrugDealManager, FIELD(lm), FIELD(temp), FIELD(list), OP(Init), OP(Reset))
