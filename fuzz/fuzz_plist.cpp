// The property-list reader on any bytes: never crashes or hangs, and a tree it accepts is written as text it
// reads back to the same tree (what every save of the progress file relies on).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/plist.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<engine::PlistValue> tree = engine::Plist::Parse(text, "fuzz.plist")) {
        const std::string xml = engine::Plist::ToXml(*tree);
        std::optional<engine::PlistValue> back = engine::Plist::Parse(xml, "written.plist");
        FUZZ_CHECK(back.has_value(), "an accepted tree, once written, reads back");
        FUZZ_CHECK(engine::Plist::ToXml(*back) == xml, "writing the read-back tree gives the same text");
    }
    fuzz::EndOfInput();
    return 0;
}
