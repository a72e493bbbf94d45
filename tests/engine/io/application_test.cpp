// Tests of the application services: folders, reachability, opening links safely, quit and its listeners.
#include "engine/io/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using engine::Application;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // A null value means unset the variable. The old value is copied into a string because setenv
    // may invalidate the pointer from getenv, and an empty old_ records that the variable was not
    // set. Only the pointer to the name is kept, so the name must outlive the object; the tests
    // pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Nested scopes on one variable unwind correctly because locals are destroyed in reverse
    // order.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override {
        // Waits first, so that no opener is still writing into dir_ when the folder goes away
        // after TearDown.
        Application::WaitForOpenersForTest();
        Application::Reset();
        // Closed before DeleteAll, so that the values are dropped from memory without an open
        // store behind them.
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
    }

    // An opener that writes its argument count and arguments, one a line, to `out`.
    fs::path RecordingOpener(const fs::path& out) {
        const fs::path script = dir_.path() / "opener.sh";
        // The script prints $# and then each argument, so one argument "x" gives "1\nx\n". The
        // temporary stream closes at the end of the statement, so the script is complete before it
        // is made executable and run. The output path stands in single quotes and must not contain
        // one.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << "'\n";
        ::chmod(script.c_str(), 0755);
        return script;
    }

    testing_support::TempDir dir_;
};

}  // namespace

// The order of choice is a configured savePath, then an absolute XDG_DATA_HOME, then .local/share
// under HOME.
TEST_F(ApplicationTest, FoldersFollowTheConfigurationAndTheDesktopDefaults) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(Application::persistentDataPath(), "/xdg/data/robocity");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/robocity");
        ScopedEnv relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
        EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/robocity");
    }
    EXPECT_EQ(Application::streamingAssetsPath(), "data");

    Application::Configure({.dataPath = "/opt/robocity/data", .savePath = dir_.path()});
    // A configured save path is used as it is, without the "robocity" folder that the defaults
    // append.
    EXPECT_EQ(Application::persistentDataPath(), dir_.str());
    EXPECT_EQ(Application::streamingAssetsPath(), "/opt/robocity/data");
}

TEST_F(ApplicationTest, ReachabilityPlatformAndVersion) {
    using R = Application::NetworkReachability;
    EXPECT_EQ(Application::internetReachability(), R::ReachableViaLocalAreaNetwork);
    Application::Configure({.offline = true});
    EXPECT_EQ(Application::internetReachability(), R::NotReachable);
    // Lifts the offline state that Configure set, without configuring again.
    Application::SetOffline(false);
    EXPECT_EQ(Application::internetReachability(), R::ReachableViaLocalAreaNetwork);

    EXPECT_EQ(Application::platform(), "LinuxPlayer");
    EXPECT_EQ(Application::version(), "1.0");
    // Nothing in this test sets headless, so the tests that need a real opener have to pass false.
    EXPECT_TRUE(Application::isHeadless());
}

TEST_F(ApplicationTest, OpenURLRefusesLinksThatAreNotWebOrMail) {
    const fs::path out = dir_.path() / "args.txt";
    // Not headless and with a working opener, so a link let through by mistake would leave
    // args.txt behind.
    Application::Configure({.headless = false, .urlOpener = RecordingOpener(out).string()});
    const char* refused[] = {"",          "ftp://host/file", "file:///etc/passwd", "javascript:alert(1)",
                             "no scheme", "-https://host",   "https://host/a\nb",  "https://host/\x1b[2J"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        testing_support::LogCapture log;
        Application::OpenURL(url);
        EXPECT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(log.HasError("OpenURL"));
        // "OpenURL: " with the colon is the line the headless mode logs for an accepted link, so a
        // refusal must not contain it.
        EXPECT_FALSE(log.Has("OpenURL: "));
    }
    // Waiting comes before the file check; a late opener could otherwise write after the test had
    // looked.
    EXPECT_EQ(Application::WaitForOpenersForTest(), 0);
    EXPECT_FALSE(engine::Files::Exists(out));
}

TEST_F(ApplicationTest, HeadlessOpenURLOnlyLogs) {
    const fs::path out = dir_.path() / "args.txt";
    Application::Configure({.headless = true, .urlOpener = RecordingOpener(out).string()});
    // The scheme is matched in any case, and mailto needs no slashes.
    for (const char* url : {"https://host/rate", "HTTP://host", "mailto:support"}) {
        testing_support::LogCapture log;
        Application::OpenURL(url);
        EXPECT_TRUE(log.Has(std::string("OpenURL: ") + url));
        EXPECT_TRUE(log.errors().empty());
    }
    EXPECT_EQ(Application::WaitForOpenersForTest(), 0);
    EXPECT_FALSE(engine::Files::Exists(out));
}

// With a display the opener gets the link as one argument, untouched by any shell.
TEST_F(ApplicationTest, OpenURLPassesTheLinkAsOneArgumentWithoutAShell) {
    const fs::path out = dir_.path() / "args.txt";
    const fs::path marker = dir_.path() / "shell-ran";
    Application::Configure({.headless = false, .urlOpener = RecordingOpener(out).string()});
    // Holds a blank, an ampersand, a command substitution, backticks, both kinds of quotes and a
    // pipe. A shell would run the touch and create the marker, or split the link into several
    // arguments.
    const std::string url = "https://host/a b?x=1&y=$(touch " + marker.string() + ");`id` 'q' \"r\"|s";

    testing_support::LogCapture log;
    Application::OpenURL(url);
    ASSERT_EQ(Application::WaitForOpenersForTest(), 1);
    EXPECT_TRUE(log.errors().empty());
    // The leading 1 is the argument count: the link arrived in one piece with every character
    // kept.
    EXPECT_EQ(engine::Files::ReadAll(out), "1\n" + url + "\n");
    EXPECT_FALSE(engine::Files::Exists(marker));
}

TEST_F(ApplicationTest, MissingOpenerIsAnError) {
    Application::Configure({.headless = false, .urlOpener = "robocity-no-such-opener"});
    testing_support::LogCapture log;
    Application::OpenURL("https://host/store");
    // There is no wait here: the failed start is already logged when OpenURL returns.
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.HasError("robocity-no-such-opener"));
}

TEST_F(ApplicationTest, QuitOnlyRaisesAFlag) {
    int calls = 0;
    Application::AddQuitListener([&] { ++calls; });
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(calls, 0);  // listeners wait for the main loop's NotifyQuit
    Application::ResetQuit();
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, NotifyQuitRunsListenersInOrderThenClosesPrefs) {
    engine::Prefs::Open(dir_.path());
    std::vector<std::string> order;
    // Captured by reference because the id is known only once the second listener is added, after
    // the first lambda is built.
    int second = 0;
    Application::AddQuitListener([&] {
        order.push_back("first");
        Application::RemoveQuitListener(second);  // removing a later one skips it
        engine::Prefs::SetInt("SavedAtQuit", 1);
    });
    second = Application::AddQuitListener([&] { order.push_back("second"); });
    // The exception must stay inside NotifyQuit: it becomes one logged error and "last" still
    // runs.
    Application::AddQuitListener([&] { throw std::runtime_error("broken listener"); });
    int removed = Application::AddQuitListener([&] { order.push_back("removed"); });
    Application::AddQuitListener([&] { order.push_back("last"); });
    Application::RemoveQuitListener(removed);

    testing_support::LogCapture log;
    Application::NotifyQuit();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.HasError("broken listener"));

    EXPECT_FALSE(engine::Prefs::IsOpen());
    // Clears the values in memory, so the 1 read after reopening can only come from disk. That
    // shows the listener's SetInt was saved before Prefs closed.
    engine::Prefs::DeleteAll();
    engine::Prefs::Open(dir_.path());
    EXPECT_EQ(engine::Prefs::GetInt("SavedAtQuit"), 0 + 1);
}
