// Logging for engine and game: debug, info, warning and error lines, echoed to the console through spdlog
// and kept in memory so the run report can list every error and scenarios can check that a line was logged.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are kept in the history but echoed only when the console asks for debug output.
enum class LogLevel { Info, Warning, Error, Debug };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Debug {
public:
    using Listener = std::function<void(const LogLine&)>;

    static void LogDebug(const std::string& message) { Write(LogLevel::Debug, message); }
    static void Log(const std::string& message) { Write(LogLevel::Info, message); }
    static void LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void LogError(const std::string& message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void Log(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void LogWarning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void LogError(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);

    // Every line logged since start (or the last ClearHistory), oldest first. The history keeps at most
    // kMaxHistory lines; errors are always kept.
    static const std::vector<LogLine>& History();
    static const std::vector<std::string>& Errors();
    static bool Contains(std::string_view fragment);  // any kept line contains the fragment
    static void ClearHistory();

    // Console echo (on by default; tests may switch it off to keep their output short).
    static void SetEcho(bool echo);

    // Listeners see every line as it is logged; the id removes them again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static constexpr size_t kMaxHistory = 200000;
};

}  // namespace engine
