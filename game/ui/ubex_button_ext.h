// UbexButtonExt: a button that also plays its click sound through the global sound manager's effects player.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "game/audio/sound_manager.h"

class UbexButtonExt : public engine::Button {
public:
    engine::AudioClipPtr btnSound;  // none: the button only clicks

    // The normal click, then the sound (only for a click that went through: a disabled button stays mute).
    void OnPointerClick(engine::PointerEventData& data) override;
};

REFLECT_OUT_OF_LINE(UbexButtonExt, BASE(engine::Button), SOUND_CLIP_FIELD(btnSound))
