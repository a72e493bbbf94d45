// Tests of the app's life-cycle entry points: each event reaches the listeners once per change, the settings
// store is on the disk after the background and terminating, also when a listener fails, and a low-memory
// warning gathers what every holder freed into one log line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "support/test_support.h"

using engine::Application;
using engine::AppLifeEvent;
using engine::MemoryRelease;
using engine::Prefs;

namespace {

class ApplicationLifeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Prefs::Open(dir_.path());
        Application::lifeEvent() += [this](AppLifeEvent e) { heard_.push_back(e); };
    }
    void TearDown() override {
        Application::Reset();
        Prefs::Close();
    }
    // The settings store as it is on the disk now.
    std::string OnDisk() { return engine::Files::Read(dir_.path() / "prefs.json").bytes.value_or(""); }

    testing_support::TempDir dir_;
    std::vector<AppLifeEvent> heard_;
};

}  // namespace

TEST_F(ApplicationLifeTest, BackgroundAndForegroundAreHeardOncePerChange) {
    Application::OnForeground();  // not in the background: nothing happens
    EXPECT_TRUE(heard_.empty());
    Application::OnBackground();
    Application::OnBackground();  // SDL's "will" and a minimized window can both say it
    EXPECT_TRUE(Application::inBackground());
    Application::OnForeground();
    Application::OnForeground();
    Application::OnLowMemory();
    Application::OnLowMemory();  // every warning counts
    EXPECT_FALSE(Application::inBackground());
    EXPECT_EQ(heard_, (std::vector<AppLifeEvent>{AppLifeEvent::Background, AppLifeEvent::Foreground,
                                                 AppLifeEvent::LowMemory, AppLifeEvent::LowMemory}));
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationLifeTest, ANewRunStartsInTheForeground) {
    Application::OnBackground();  // an earlier run in this process ended in the background
    Application::Configure(Application::Config{});
    EXPECT_FALSE(Application::inBackground());
    Application::OnBackground();  // so the next run's first trip is heard
    EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(ApplicationLifeTest, BackgroundSavesTheSettingsStoreWithWhatTheListenersSet) {
    Prefs::SetInt("Before", 1);
    Application::lifeEvent() += [](AppLifeEvent e) {
        if (e == AppLifeEvent::Background) Prefs::SetInt("SetByListener", 7);
    };
    EXPECT_EQ(OnDisk().find("Before"), std::string::npos);  // not flushed yet
    Application::OnBackground();
    const std::string saved = OnDisk();
    EXPECT_NE(saved.find("Before"), std::string::npos) << saved;
    EXPECT_NE(saved.find("SetByListener"), std::string::npos) << saved;
}

TEST_F(ApplicationLifeTest, TerminatingSavesAndAsksToQuit) {
    Prefs::SetInt("Kept", 3);
    Application::OnTerminating();
    EXPECT_NE(OnDisk().find("Kept"), std::string::npos);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(heard_, std::vector<AppLifeEvent>{AppLifeEvent::Terminating});
}

TEST_F(ApplicationLifeTest, AFailingListenerIsLoggedAndTheStoreIsStillSaved) {
    testing_support::LogCapture log;
    Prefs::SetInt("Coins", 5);
    Application::lifeEvent() += [](AppLifeEvent) { throw std::runtime_error("disk full"); };
    Application::OnBackground();
    EXPECT_TRUE(log.HasError("disk full"));
    EXPECT_TRUE(Application::inBackground());
    EXPECT_NE(OnDisk().find("Coins"), std::string::npos);  // the store was still saved
}

TEST_F(ApplicationLifeTest, EventsHaveTheScenarioStepsNames) {
    EXPECT_STREQ(Application::LifeEventName(AppLifeEvent::Background), "background");
    EXPECT_STREQ(Application::LifeEventName(AppLifeEvent::LowMemory), "low_memory");
}

TEST_F(ApplicationLifeTest, LowMemoryGathersWhatEveryHolderFreedIntoOneLine) {
    testing_support::LogCapture log;
    constexpr size_t kMB = 1024 * 1024;
    std::vector<engine::EventHandle> holders = {
        Application::lowMemory() += [](MemoryRelease& r) { r.Add("font atlases", 2, 2 * kMB); },
        Application::lowMemory() +=
        [](MemoryRelease& r) {
            r.Add("inactive traffic cars", 5);
            r.Add("font atlases", 1, kMB);  // a second font: the same kind adds up
        },
        Application::lowMemory() += [](MemoryRelease& r) { r.Add("inactive pedestrians", 0); },  // had none
    };
    const MemoryRelease freed = Application::OnLowMemory();
    EXPECT_EQ(freed.count("font atlases"), 3);
    EXPECT_EQ(freed.count("inactive traffic cars"), 5);
    EXPECT_EQ(freed.count("inactive pedestrians"), 0);
    EXPECT_EQ(freed.bytes(), 3 * kMB);
    EXPECT_TRUE(log.Has("Application: low_memory: freed 3 font atlases (3.0 MB), 5 inactive traffic cars"));
    EXPECT_EQ(heard_, std::vector<AppLifeEvent>{AppLifeEvent::LowMemory});  // the game heard it first

    // The engine's caches subscribe once for the program: a reset between runs keeps them.
    Application::Reset();
    EXPECT_EQ(Application::OnLowMemory().count("inactive traffic cars"), 5);

    for (engine::EventHandle h : holders) Application::lowMemory() -= h;
    EXPECT_EQ(Application::OnLowMemory().Summary(), "nothing");
    EXPECT_TRUE(log.Has("Application: low_memory: freed nothing"));
}

TEST_F(ApplicationLifeTest, AFailingReleaseIsLoggedAndTheLineStillSaysWhatWasFreed) {
    testing_support::LogCapture log;
    auto fails = Application::lowMemory() += [](MemoryRelease&) { throw std::runtime_error("bad pool"); };
    const MemoryRelease freed = Application::OnLowMemory();
    Application::lowMemory() -= fails;
    EXPECT_TRUE(log.HasError("bad pool"));
    EXPECT_TRUE(log.Has("Application: low_memory: freed nothing"));
    EXPECT_EQ(freed.bytes(), 0u);
}
