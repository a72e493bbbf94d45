// Ties the static, per-type state of the singleton bases to the engine that is running: when that engine
// ends, every registered reset runs, so the next engine (the next test, a second run in one process) starts
// with empty registries and no quit flag.
#pragma once

namespace SingletonLifetime {

// Registers `reset` (a plain function, registered once however often this is called) to run when the current
// engine is destroyed. Call it whenever static singleton state is written; without an engine it does nothing.
void ResetWhenEngineEnds(void (*reset)());

}  // namespace SingletonLifetime
