// Pulsator: the pulse tween.
#include "game/ui/pulsator.h"

#include "packages/tween/shortcuts.h"

void Pulsator::Awake() {
    myTransfrom = transform();
    restScale_ = transform()->localScale();
}

void Pulsator::OnEnable() { pulseScale(1.2f, 1.0f); }

void Pulsator::OnDisable() {
    stopPulsing();
    // Switched on again later, it pulses from its own scale, not from wherever this pulse stopped.
    if (myTransfrom) myTransfrom->SetLocalScale(restScale_);
}

void Pulsator::pulseScale(float scale, float pulsingFrequency) {
    myTween.Kill();
    if (!myTransfrom) return;
    myTween = pkg::DOScale(myTransfrom.get(), scale, pulsingFrequency)
                  .SetLoops(-1, pkg::LoopType::Yoyo)
                  .SetEase(pkg::Ease::InOutSine)
                  .SetUpdate(true);
}

void Pulsator::stopPulsing() { myTween.Kill(); }

REFLECT_DEFINE(Pulsator)
