// DemoTrigger: a trigger volume for demonstration scenes. The player entering raises onEnter (once, unless
// triggeredOnce is off, when each new entry after a leave raises it again); leaving raises onExit.
#pragma once

#include "engine/core.h"

class DemoTrigger : public engine::Component {
public:
    engine::Event<> onEnter;    // listeners: scene set-up
    engine::Event<> onExit;     // listeners: scene set-up
    bool triggeredOnce = true;  // a leave does not re-arm the trigger
    bool triggered = false;     // onEnter was raised (and not re-armed)

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

REFLECT_OUT_OF_LINE(DemoTrigger, PROP_RO(onEnter, [](Self& t) { return int(t.onEnter.size()); }),
                    PROP_RO(onExit, [](Self& t) { return int(t.onExit.size()); }), FIELD(triggeredOnce),
                    FIELD(triggered))
