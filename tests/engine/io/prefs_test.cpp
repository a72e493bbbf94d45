// Tests of the settings store: persistence across reopen, defaults, deletes, damaged files, failed writes.
#include "engine/io/prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// Drives the static Prefs store against a prefs.json in a temporary folder and checks both what
// the getters return and what reaches the disk. Open binds the store to a folder, setters change
// memory, and Save or Close writes the file. Tests then read the file directly or load it back
// through Reopen. The store is shared by the whole process, so the fixture unbinds and empties it
// around each test. Tests that never call Open use it purely in memory.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Values stay readable after Close, so closing alone would leave an earlier test's keys
        // behind; DeleteAll removes them.
        Prefs::Close();
        Prefs::DeleteAll();
    }
    void TearDown() override {
        Prefs::Close();
        Prefs::DeleteAll();
    }

    fs::path File() const { return dir_.path() / "prefs.json"; }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it. Binary mode keeps the bytes as given.
    void WriteRaw(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    nlohmann::json OnDisk() const {
        // When ReadAll gives no value the text "null" is parsed instead, so the caller gets a JSON
        // null and a failed check. Malformed text still throws.
        return nlohmann::json::parse(engine::Files::ReadAll(File()).value_or("null"));
    }

    // Closes and reopens the store, proving the values come from the file.
    void Reopen() {
        // Close has to come first: it writes pending changes and unbinds the store, so DeleteAll
        // then empties memory alone. In the other order Close would write the emptied store over
        // the file.
        Prefs::Close();
        Prefs::DeleteAll();
        Prefs::Open(dir_.path());
    }

    testing_support::TempDir dir_;
};

}  // namespace

TEST_F(PrefsTest, ValuesOfEveryTypeSurviveSaveAndReopen) {
    Prefs::Open(dir_.path());
    EXPECT_EQ(Prefs::FilePath(), File());
    Prefs::SetInt("Coins", 1905);
    Prefs::SetInt("Negative", -7);
    Prefs::SetFloat("Volume", 0.1f);
    Prefs::SetString("Name", "Robo \"Ünit\" \\ 7");
    Prefs::Save();

    Reopen();
    EXPECT_EQ(Prefs::GetInt("Coins"), 1905);
    EXPECT_EQ(Prefs::GetInt("Negative"), -7);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(Prefs::GetString("Name"), "Robo \"Ünit\" \\ 7");
    // Keys come back sorted, not in the order they were set: Name was set last but is listed
    // second.
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"Coins", "Name", "Negative", "Volume"}));

    // The file is a plain object, floats in their short form.
    const nlohmann::json disk = OnDisk();
    ASSERT_TRUE(disk.is_object());
    EXPECT_EQ(disk["Coins"], 1905);
    // 0.1f widened to double is about 0.100000001490116, which differs from 0.1. The check passes
    // only if the file holds the short text 0.1.
    EXPECT_EQ(disk["Volume"].get<double>(), 0.1);
}

TEST_F(PrefsTest, GettersGiveTheDefaultForMissingKeysAndOtherTypes) {
    // No Open here: setters and getters work on an unbound store.
    Prefs::SetInt("Level", 3);
    Prefs::SetFloat("Sensitivity", 2.5f);
    Prefs::SetString("Mode", "career");

    EXPECT_EQ(Prefs::GetInt("Missing"), 0);
    EXPECT_EQ(Prefs::GetInt("Missing", 42), 42);
    EXPECT_EQ(Prefs::GetFloat("Missing", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("Missing", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("Missing"));

    EXPECT_EQ(Prefs::GetInt("Sensitivity", -1), -1);  // a float is not an int
    EXPECT_EQ(Prefs::GetInt("Mode", -1), -1);
    EXPECT_EQ(Prefs::GetString("Level", "x"), "x");
    EXPECT_EQ(Prefs::GetFloat("Level", 0.0f), 3.0f);  // an int reads as a float
    EXPECT_EQ(Prefs::GetFloat("Mode", 9.0f), 9.0f);

    Prefs::SetString("Level", "four");  // a setter replaces any type
    EXPECT_EQ(Prefs::GetInt("Level", -1), -1);
    EXPECT_EQ(Prefs::GetString("Level"), "four");
}

TEST_F(PrefsTest, DeletesReachTheFile) {
    Prefs::Open(dir_.path());
    Prefs::SetInt("A", 1);
    Prefs::SetInt("B", 2);
    Prefs::Save();

    Prefs::DeleteKey("A");
    // Deleting a key that does not exist must leave the other keys as they were.
    Prefs::DeleteKey("NeverThere");
    EXPECT_FALSE(Prefs::HasKey("A"));
    // There was no Save after the deletion, so the Close inside Reopen is what writes it.
    Reopen();
    EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"B"});

    // Emptying an open store counts as a change. If it did not, Close would skip the write and B
    // would come back.
    Prefs::DeleteAll();
    Reopen();
    EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(PrefsTest, WritesReachTheDiskOnlyAtSaveOrClose) {
    Prefs::Open(dir_.path());
    Prefs::SetInt("A", 1);
    EXPECT_FALSE(engine::Files::Exists(File()));
    Prefs::Save();
    EXPECT_EQ(OnDisk()["A"], 1);

    Prefs::SetInt("A", 2);
    EXPECT_EQ(OnDisk()["A"], 1);
    Prefs::Close();
    EXPECT_EQ(OnDisk()["A"], 2);
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::GetInt("A"), 2);  // still readable after Close
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    Prefs::Open(dir_.path());
    Prefs::SetInt("A", 1);
    Prefs::Save();

    // The store read its file at Open and knows nothing of Marker, so any rewrite drops that key.
    // Its presence shows whether a write took place.
    WriteRaw(R"({"A": 1, "Marker": 1})");  // an unchanged store must not rewrite this
    Prefs::SetInt("A", 1);                 // the same value is no change
    Prefs::Save();
    EXPECT_TRUE(OnDisk().contains("Marker"));

    Prefs::SetInt("A", 3);
    Prefs::Save();
    EXPECT_FALSE(OnDisk().contains("Marker"));
    EXPECT_EQ(OnDisk()["A"], 3);
}

TEST_F(PrefsTest, UnboundStoreStaysInMemoryAndOpenReplacesIt) {
    Prefs::SetInt("InMemory", 5);
    Prefs::Save();  // nowhere to write
    EXPECT_EQ(Prefs::GetInt("InMemory"), 5);
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_TRUE(Prefs::FilePath().empty());

    Prefs::Open(dir_.path());  // no file yet: an empty store
    EXPECT_FALSE(Prefs::HasKey("InMemory"));
    EXPECT_FALSE(engine::Files::Exists(File()));
}

TEST_F(PrefsTest, OpeningAnotherFolderSavesTheFirst) {
    testing_support::TempDir other;
    Prefs::Open(dir_.path());
    Prefs::SetInt("First", 1);
    // Opening a second folder first writes the pending values to the first one, then drops them
    // from memory.
    Prefs::Open(other.path());
    EXPECT_FALSE(Prefs::HasKey("First"));
    EXPECT_EQ(OnDisk()["First"], 1);
}

TEST_F(PrefsTest, MissingFileIsEmptyWithoutAnError) {
    testing_support::LogCapture log;
    // The folder itself does not exist either, and that must be as quiet as a missing file.
    Prefs::Open(dir_.path() / "fresh");
    EXPECT_TRUE(Prefs::Keys().empty());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(PrefsTest, DamagedFileIsOneErrorAnEmptyStoreAndIsReplacedBySave) {
    const char* damaged[] = {
        "garbage \x01\x02 not json",
        R"({"Coins": 5, "Lev)",  // truncated
        "",                      // empty
        "[1, 2, 3]",             // not an object
        "17",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Prefs::Close();
        WriteRaw(text);
        {
            testing_support::LogCapture log;
            Prefs::Open(dir_.path());
            EXPECT_EQ(log.errors().size(), 1u);
            EXPECT_TRUE(log.HasError(File().string()));
        }
        EXPECT_TRUE(Prefs::Keys().empty());

        Prefs::Save();  // nothing changed, yet the damaged file is replaced
        EXPECT_TRUE(OnDisk().is_object());
        Prefs::SetInt("Coins", 7);
        Prefs::Save();

        testing_support::LogCapture log;
        Reopen();
        EXPECT_TRUE(log.errors().empty());
        EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"Coins"});
        EXPECT_EQ(Prefs::GetInt("Coins"), 7);
    }
}

// One bad value once wiped the whole store: the next save wrote "{}" and the player lost the terms flag, the
// unlocked levels and the key bindings. Now only the bad keys go, one line each, and the damaged file is kept
// beside the store before the save replaces it.
TEST_F(PrefsTest, WrongTypedValuesAreLeftOutOneLineEachAndEveryGoodKeyIsKept) {
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    struct Case {
        const char* what;
        std::string value;  // JSON text of the bad value
        const char* line;   // expected in its error line
    };
    const Case cases[] = {
        {"array", "[1, 2]", "holds an array"},
        {"object", R"({"a": 1})", "holds an object"},
        {"bool", "true", "holds a boolean"},
        {"null", "null", "holds a null"},
        {"beyond 32 bits", "99999999999", "holds an integer outside the 32-bit range"},
        {"beyond float", "1e300", "holds a number outside the float range"},
        {"deeply nested", deep, "holds an array"},
        {"deep object", std::string(R"({"a":)") + deep + "}", "holds an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::Close();
        fs::remove(File().string() + ".damaged");
        const std::string text =
            R"({"TermsShown": 1, "TotalUnlockedLevels": 4, "Bad": )" + c.value +
            R"(, "CurrentLevel": 3, "Binding.Fire": "Mouse0 LeftControl", "Scale": 0.5})";
        WriteRaw(text);
        {
            testing_support::LogCapture log;
            Prefs::Open(dir_.path());
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_TRUE(log.HasError("'Bad' " + std::string(c.line))) << log.errors()[0];
            EXPECT_TRUE(log.HasError("prefs.json.damaged")) << log.errors()[0];
        }
        EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"Binding.Fire", "CurrentLevel", "Scale",
                                                           "TermsShown", "TotalUnlockedLevels"}));
        // The damaged file is kept as it was, before anything writes over the store.
        EXPECT_EQ(engine::Files::ReadAll(File().string() + ".damaged"), text);

        Prefs::Save();  // the next save keeps every good key
        testing_support::LogCapture log;
        Reopen();
        EXPECT_TRUE(log.errors().empty());
        EXPECT_EQ(Prefs::GetInt("TermsShown"), 1);
        EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevels"), 4);
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 3);
        EXPECT_EQ(Prefs::GetString("Binding.Fire"), "Mouse0 LeftControl");
        EXPECT_FLOAT_EQ(Prefs::GetFloat("Scale"), 0.5f);
        EXPECT_FALSE(Prefs::HasKey("Bad"));
    }
}

// A file that is no JSON object at all: one line, an empty store, and the file kept beside it. Deep nesting
// at the top (a 450 KB file of brackets) is one of these and must not crash the start.
TEST_F(PrefsTest, UnreadableFileIsKeptAsACopyBeforeTheStoreIsRewritten) {
    const std::string cases[] = {"{\"TermsShown\": 1, \"Cur", std::string(450000, '['),
                                 std::string(200000, '[') + std::string(200000, ']')};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        Prefs::Close();
        WriteRaw(text);
        testing_support::LogCapture log;
        Prefs::Open(dir_.path());
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(log.HasError("kept as prefs.json.damaged")) << log.errors()[0];
        EXPECT_EQ(engine::Files::ReadAll(File().string() + ".damaged"), text);
        Prefs::SetInt("TermsShown", 1);
        Prefs::Save();
        EXPECT_EQ(OnDisk(), nlohmann::json({{"TermsShown", 1}}));
    }
}

TEST_F(PrefsTest, FailedWriteKeepsTheOldFile) {
    Prefs::Open(dir_.path());
    Prefs::SetInt("Coins", 100);
    Prefs::SetString("Name", "old");
    Prefs::Save();

    Prefs::SetInt("Coins", 200);
    Prefs::DeleteKey("Name");
    {
        testing_support::LogCapture log;
        // The switch fails a single write, so it is set again before Close. The failed Save leaves
        // the changes pending, which is why Close tries again and logs the second error.
        engine::Files::SetFailNextWriteForTest();
        Prefs::Save();
        engine::Files::SetFailNextWriteForTest();
        Prefs::Close();  // the quit-time write fails as well
        EXPECT_EQ(log.errors().size(), 2u);
        EXPECT_TRUE(log.HasError(File().string()));
    }
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir_.path())) ++entries;
    EXPECT_EQ(entries, 1u);  // no temporary file left behind

    // Memory still holds 200 after Close. Clearing the unbound store means the 100 below can come
    // only from the file.
    Prefs::DeleteAll();
    Prefs::Open(dir_.path());  // as the next run would
    EXPECT_EQ(Prefs::GetInt("Coins"), 100);
    EXPECT_EQ(Prefs::GetString("Name"), "old");
}

TEST_F(PrefsTest, FailedWriteIsRetriedByTheNextSave) {
    Prefs::Open(dir_.path());
    Prefs::SetInt("Coins", 200);
    testing_support::LogCapture log;
    engine::Files::SetFailNextWriteForTest();
    Prefs::Save();
    EXPECT_FALSE(engine::Files::Exists(File()));
    // Nothing was set since the failed Save, so this one writes only because the failure left the
    // store marked as changed.
    Prefs::Save();
    EXPECT_EQ(OnDisk()["Coins"], 200);
}

TEST_F(PrefsTest, NonFiniteFloatIsRefused) {
    Prefs::SetFloat("Volume", 0.5f);
    testing_support::LogCapture log;
    // JSON has no form for NaN or infinity, so the setter turns them away with an error naming the
    // key, and the earlier 0.5 stays.
    Prefs::SetFloat("Volume", std::nanf(""));
    Prefs::SetFloat("Volume", INFINITY);
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(log.HasError("Volume"));
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.5f);
}
