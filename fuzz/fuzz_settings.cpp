// settings.json as any bytes: loading never crashes or hangs, every getter gives a value, and the text of
// the document (and of its "tuning" section, which the game parses again) is JSON that reads back the same.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/io/settings.h"
#include "fuzz_support.h"

using engine::Settings;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (Settings::LoadFromString(text)) {
        (void)Settings::GetBool("accessibility.invertY", false);
        (void)Settings::GetFloat("accessibility.hudScale", 1.0f);
        (void)Settings::GetInt("window.width", 1280);
        (void)Settings::GetString("links.rate", "");
        (void)Settings::GetStringList("ads.first.rewarded", {});
        (void)Settings::GetFloatList("ads.first.smartBanner", {});
        (void)Settings::GetInt("ads.first.rewarded.1.x", 0);
        for (const char* path : {"", "tuning"}) {
            const std::string json = Settings::GetJsonText(path);
            if (json.empty()) continue;
            nlohmann::json back = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
            FUZZ_CHECK(!back.is_discarded(), "the text of a section is JSON");
            FUZZ_CHECK(back.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) == json,
                       "the text of a section reads back the same");
        }
    }
    Settings::Reset();
    fuzz::EndOfInput();
    return 0;
}
