// Shared pieces of the fuzz targets: a quiet log that does not grow across runs, and a check that stops the
// run with a message, so a broken promise counts as a crash the fuzzer keeps as an input.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/core/debug.h"

namespace fuzz {

// Called once: the log goes nowhere (a bad input may log a line per run).
inline void Quiet() { engine::Debug::SetEcho(false); }

// Called after each input: the log history keeps every error line, which would fill memory over millions of
// runs.
inline void EndOfInput() { engine::Debug::ClearHistory(); }

[[noreturn]] inline void Broken(const char* promise) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

#define FUZZ_CHECK(condition, promise)             \
    do {                                           \
        if (!(condition)) ::fuzz::Broken(promise); \
    } while (0)

}  // namespace fuzz
