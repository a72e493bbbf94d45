// Shared test helpers (see test_support.h).
#include "support/test_support.h"

#include <atomic>
#include <random>

#include "engine/core/debug.h"

namespace testing_support {

TempDir::TempDir() {
    // The random number keeps parallel test processes apart and the counter keeps directories
    // within one process apart; it is atomic so that threads can create them together.
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("robocity-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor,
    // which would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
    engine::Debug::SetEcho(false);
    // The listener holds this object's address, so the destructor must remove it. Error lines go
    // into both lists.
    id_ = engine::Debug::AddListener([this](const engine::LogLine& line) {
        lines_.push_back(line.text);
        if (line.level == engine::LogLevel::Error) errors_.push_back(line.text);
    });
}

LogCapture::~LogCapture() {
    engine::Debug::RemoveListener(id_);
    engine::Debug::SetEcho(true);
}

bool LogCapture::Has(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::HasError(const std::string& fragment) const {
    for (auto& l : errors_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
