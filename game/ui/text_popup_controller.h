// TextPopupController: creates the floating score texts ("500+") over world positions, as copies of a
// popup template placed at the main camera's screen point under a parent in the screen canvas.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

class TextPopupController : public engine::Component {
public:
    engine::Prefab popupPrefab;                               // the template: a Text with a TextPopup
    engine::Ref<engine::GameObject> parentObject;             // under the screen canvas
    static inline engine::Ref<TextPopupController> instance;  // "_instance": found on first use

    // The scene's controller (found on first use and remembered); nullptr when the scene has none.
    static TextPopupController* Instance();

    // A popup showing `val` at the screen point of the world `position`. Points behind the camera show
    // nothing (they would come out mirrored).
    void CreatePopup(engine::Vector3 position, std::string val);

    void OnDestroy() override;
};

REFLECT_OUT_OF_LINE(TextPopupController, FIELD(parentObject),
                    ::engine::refl::MakeStaticField("_instance", &Self::instance), OP(CreatePopup))
