// Shared test helpers: a fresh temporary folder per test and a capture of the log lines a test produced.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A new empty folder under the system temp folder, removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Records every log line while alive (and silences the console echo).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool Has(const std::string& fragment) const;       // any line contains it
    bool HasError(const std::string& fragment) const;  // any error line contains it

private:
    int id_ = 0;
    std::vector<std::string> lines_, errors_;
};

}  // namespace testing_support
