// GlobalDataHandler: the game data store. During the splash it copies the starting progress file into the
// save folder on the first run, loads it (falling back to its backup, then to the starting copy, when it is
// damaged), hands the progress tree to the save-state facade, and fills the car, robot and level catalogues
// from "StaticData.plist". It writes the progress tree back, with a backup copy beside it, on every save.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/data/plist.h"
#include "game/util/singleton.h"

class GlobalDataHandler : public Singleton<GlobalDataHandler> {
public:
    std::shared_ptr<engine::PlistValue>
        gameStateTable;         // the progress tree, shared with the save-state model
    bool isReady = false;       // set when the catalogues and progress are loaded
    float loadingBarValue = 0;  // 0.75 once the progress is parsed, 1 at the very end
    std::string gameStateFileName = "GameStateData.plist";
    std::string staticDataFileName = "StaticData.plist";
    std::function<void()> myDelegate;  // called once at the end of the load when set

    // What the splash tells the player about the load.
    bool loadFailed = false;        // a file the game cannot run without is missing or damaged: go no further
    std::string loadError;          // one line naming that file and what is wrong with it
    bool progressRestored = false;  // the progress file was damaged (or gone) and an earlier copy was loaded
    std::string progressNotice;     // a short line for the splash when progressRestored

    // Creation: the store's object is renamed "GlobalDataHandler".
    void Awake() override;

    // The splash's load, spread over frames: progress file, static data, one frame, isReady, 5 s of game
    // time, loadingBarValue 1 and myDelegate. It ends early (loadFailed set) when a file the game needs is
    // unusable. Run again in the same run, it keeps what is loaded and only waits.
    engine::Routine initGlobalDataHandler();
    // The same load at once, without the waits (a scene started directly). False when it failed.
    bool LoadAllNow();

    // Writes `stateTable` to the progress file (temporary file, flushed, renamed), then the same text to the
    // backup beside it. Returns whether the progress file was written.
    bool saveGameState(const engine::PlistValue& stateTable);

    std::filesystem::path progressPath() const;      // save folder / gameStateFileName
    std::filesystem::path backupPath() const;        // progress file name + ".bak"
    std::filesystem::path damagedPath() const;       // where a damaged progress file is moved: + ".damaged"
    std::filesystem::path startingCopyPath() const;  // data folder / gameStateFileName
    std::filesystem::path staticDataPath() const;    // data folder / staticDataFileName

    // What is wrong with a progress tree ("" when it has every branch the loader reads, of the right kind).
    static std::string CheckProgressTree(const engine::PlistValue& tree);
    // Coins below zero in a read progress tree become 0, with one error line naming the file.
    void KeepCoinsAtLeastZero(engine::PlistValue& tree) const;
    // What is wrong with the static data's branches ("" when fine); single entries are checked as they load.
    static std::string CheckStaticTree(const engine::PlistValue& tree);

protected:
    void OnActivatedCallback() override {}
    void OnQuitCallback() override {}

private:
    void BeginLoad();
    bool LoadProgress();
    bool copyGameStateFileToPersistentData();
    bool parseGameStateData();
    std::optional<engine::PlistValue> readStateData(const std::filesystem::path& filePath,
                                                    std::string& reason, std::string* text = nullptr);
    bool RestoreProgress(const std::string& reason);
    bool parseStaticData();
    void parseCarModels(const engine::PlistValue& table);
    void parseRobotModels(const engine::PlistValue& table);
    void parseLevelModels(const engine::PlistValue& table);
    void FailLoad(const std::string& line, bool alreadyLogged = false);

    std::optional<engine::PlistValue> staticData_;  // the parsed static data while the catalogues fill
    bool dataLoaded_ = false;                       // the catalogues and progress are in memory
};

REFLECT_OUT_OF_LINE(GlobalDataHandler, FIELD(isReady), FIELD(loadingBarValue), FIELD(gameStateFileName),
                    FIELD(staticDataFileName), FIELD(loadFailed), FIELD(loadError), FIELD(progressRestored),
                    FIELD(progressNotice),
                    PROP_RO(gameStateTable,
                            [](Self& s) { return s.gameStateTable ? s.gameStateTable->size() : 0; }),
                    OP(LoadAllNow))
