// UILevelSelectThumb: a career level's button picture: its highlight and its lock (pictures only).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class UILevelSelectThumb : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectedImage;  // the highlight of the chosen level
    engine::Ref<engine::GameObject> lockImage;      // the lock of a level not open yet
};

REFLECT(UILevelSelectThumb, FIELD(selectedImage), FIELD(lockImage))
