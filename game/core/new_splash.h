// NewSplash: a text-only loading screen: "LOADING", "LOADING.", "LOADING.." for 2 s each and "LOADING..."
// for 1 s, then it stops. It loads no scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

class NewSplash : public engine::Component {
public:
    engine::Ref<engine::Text> timepassStrings;

    // Time scale 1, then LoadGame.
    void Start() override;
    engine::Routine LoadGame(std::string sceneName);
};

REFLECT_OUT_OF_LINE(NewSplash, FIELD(timepassStrings))
