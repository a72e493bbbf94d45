// Scenarios: a JSON file of steps (waits, input, calls, checks) run against the game from its first frame.
// The format is documented with examples in docs/scenarios.md.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace app {

struct ScenarioFile;

class ScenarioRunner {
public:
    enum class Status { Running, Passed, Failed };

    // Reads and checks a scenario file; nullptr with `error` set when it cannot be used.
    static std::unique_ptr<ScenarioRunner> Load(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<ScenarioRunner> FromText(const std::string& text, const std::string& nameForErrors,
                                                    std::string& error);
    ~ScenarioRunner();

    const std::string& name() const;
    std::optional<unsigned> seed() const;
    std::string startScene() const;  // "" = the default
    std::optional<bool> offline() const;

    // Before the first frame: presets the settings store and writes the files into the save folder.
    bool ApplyPresets(const std::filesystem::path& saveDir, const std::filesystem::path& dataDir);
    // Before each frame (input steps feed the input state) and after each frame (steps run).
    void BeforeFrame(float unscaledDeltaTime);
    Status AfterFrame();
    // The run ended (time or frame limit) while steps were left: reports the failure.
    void RunEnded(const std::string& limit);

    Status status() const { return status_; }
    const std::string& failure() const { return failure_; }

private:
    explicit ScenarioRunner(std::unique_ptr<ScenarioFile> file);
    struct StepState;
    enum class StepResult { Done, Wait, Fail };
    StepResult RunStep(size_t index);
    void PlayTouches(float unscaledDeltaTime);  // the fingers of a running touch step, before a frame
    void Fail(size_t index, const std::string& what);

    std::unique_ptr<ScenarioFile> file_;
    std::unique_ptr<StepState> state_;
    size_t current_ = 0;
    Status status_ = Status::Running;
    std::string failure_;
};

}  // namespace app
