// StateMachineBehaviour: code attached to an animator state, told when the state is entered, on each
// animator pass while it plays, and when it is left. Each animator has its own instances.
#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // The state begins: at the start of the transition into it, or at once for Play. The animator may be
    // changed from here (parameters, Play, root motion); its state changes take effect right away.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layerIndex*/) {}
    // Each later animator pass while the state plays (also while it fades in or out).
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                               int /*layerIndex*/) {}
    // The state is left: at the end of the transition out of it, or at once for Play.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
    }
};

}  // namespace engine
