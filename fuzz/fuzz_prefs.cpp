// The settings store's file, prefs.json, as any bytes: opening it never crashes or hangs, and after one save
// the file is clean (no error on the next open) and holds exactly the values the store kept.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "fuzz_support.h"

namespace {

std::filesystem::path folder;

std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> out;
    for (const std::string& key : engine::Prefs::Keys())
        out[key] = std::to_string(engine::Prefs::GetInt(key, -7)) + "|" +
                   std::to_string(engine::Prefs::GetFloat(key, -7.5f)) + "|" +
                   engine::Prefs::GetString(key, "-");
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::Files::SetDurableWritesForTest(false);  // thousands of saves a second; atomicity is kept
    char pattern[] = "/tmp/robocity-fuzz-prefs-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    folder = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    std::filesystem::remove(folder / "prefs.json.damaged", ec);
    {
        std::ofstream out(folder / "prefs.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Prefs::Open(folder);
    const auto kept = Snapshot();
    engine::Prefs::SetInt("FuzzRuns", 1);  // a change, so the close always writes
    engine::Prefs::Close();
    engine::Prefs::DeleteAll();
    engine::Debug::ClearHistory();

    engine::Prefs::Open(folder);
    FUZZ_CHECK(engine::Debug::Errors().empty(), "a saved prefs.json opens without an error");
    engine::Prefs::DeleteKey("FuzzRuns");
    auto again = Snapshot();
    FUZZ_CHECK(
        again ==
            [&] {
                auto k = kept;
                k.erase("FuzzRuns");
                return k;
            }(),
        "every kept value survives the save");
    engine::Prefs::Close();
    engine::Prefs::DeleteAll();
    fuzz::EndOfInput();
    return 0;
}
