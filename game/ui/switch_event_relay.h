// SwitchEventRelay: raises scene-configured events when its object is switched on and off. Also
// EnableObjectAtCreation, which switches another object on when its own is created.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class SwitchEventRelay : public engine::Component {
public:
    engine::Event<> onSwitchedOn;  // listeners: scene set-up
    engine::Event<> onSwitchedOff;

    void OnEnable() override { onSwitchedOn(); }
    void OnDisable() override { onSwitchedOff(); }
};

REFLECT(SwitchEventRelay, PROP_RO(onSwitchedOn, [](Self& r) { return int(r.onSwitchedOn.size()); }),
        PROP_RO(onSwitchedOff, [](Self& r) { return int(r.onSwitchedOff.size()); }))

class EnableObjectAtCreation : public engine::Component {
public:
    engine::Ref<engine::GameObject> objectToEnable;  // scene set-up; none: nothing happens

    void Awake() override {
        if (objectToEnable) objectToEnable->SetActive(true);
    }
};

REFLECT(EnableObjectAtCreation, FIELD(objectToEnable))
