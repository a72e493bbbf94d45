// The scenario parser through its public entry: any text gives either a runner or an error line, never a
// crash or a hang; a runner answers its header questions. An exception escaping the parser is a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenario.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto runner = app::ScenarioRunner::FromText(text, "fuzz.json", error)) {
        (void)runner->name();
        (void)runner->seed();
        (void)runner->startScene();
        (void)runner->offline();
    } else {
        FUZZ_CHECK(!error.empty(), "a refused scenario says why");
    }
    fuzz::EndOfInput();
    return 0;
}
