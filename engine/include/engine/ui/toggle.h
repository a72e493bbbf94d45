// Toggle: a Selectable with an on/off state flipped by clicks; its check graphic is shown while on.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark: enabled while on
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;

private:
    void UpdateGraphic();
    bool isOn_ = true;
};

REFLECT_OUT_OF_LINE(Toggle, BASE(Selectable), FIELD(graphic),
                    PROP(
                        isOn, [](Self& t) { return t.isOn(); }, [](Self& t, bool v) { t.SetIsOn(v); }))

}  // namespace engine
