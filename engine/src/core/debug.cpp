// Log sink: console echo through spdlog plus the in-memory history the run report and scenarios read.
#include "engine/core/debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// Everything the static Debug functions share. History and errors are separate lists, so an error
// is kept in `errors` even when the history is full. Listener ids start at 1 and are not reused.
struct LogState {
    std::vector<LogLine> history;
    std::vector<std::string> errors;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextListener = 1;
    bool echo = true;
    std::shared_ptr<spdlog::logger> console;
};

// Built on first use, so logging works from any point of startup. The logger is created only once
// because spdlog refuses a second one with the same name.
LogState& State() {
    static LogState state;
    if (!state.console) {
        state.console = spdlog::stderr_color_mt("robocity");
        state.console->set_pattern("%^[%l]%$ %v");
    }
    return state;
}

}  // namespace

// Echo affects the console alone; storing and notifying happen either way. The line is stored
// before listeners run, so they can already find it in the history.
void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.echo) {
        switch (level) {
            case LogLevel::Debug: s.console->debug(text); break;
            case LogLevel::Info: s.console->info(text); break;
            case LogLevel::Warning: s.console->warn(text); break;
            case LogLevel::Error: s.console->error(text); break;
        }
    }
    LogLine line{level, std::string(text)};
    if (level == LogLevel::Error) s.errors.push_back(line.text);
    // A full history drops new lines and keeps the oldest, so Contains cannot find text written
    // after that point.
    if (s.history.size() < kMaxHistory) s.history.push_back(line);
    if (!s.listeners.empty()) {
        auto snapshot = s.listeners;  // a listener may remove itself
        for (auto& [id, fn] : snapshot) fn(line);
    }
}

const std::vector<LogLine>& Debug::History() { return State().history; }
const std::vector<std::string>& Debug::Errors() { return State().errors; }

bool Debug::Contains(std::string_view fragment) {
    const auto& h = State().history;
    return std::any_of(h.begin(), h.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

// Makes room for new lines again, while listeners and the echo setting stay.
void Debug::ClearHistory() {
    State().history.clear();
    State().errors.clear();
}

void Debug::SetEcho(bool echo) { State().echo = echo; }

int Debug::AddListener(Listener listener) {
    LogState& s = State();
    int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

// An unknown id changes nothing. A listener removed during a Write may still get that line from
// the snapshot.
void Debug::RemoveListener(int id) {
    auto& l = State().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

}  // namespace engine
