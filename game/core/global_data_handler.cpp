// The game data store: loading and checking the two property-list files, the progress file's backup and
// recovery, and filling the catalogues.
//
// [SECTION] Paths and saving
// [SECTION] Checks of the key trees
// [SECTION] The load (routine and immediate)
// [SECTION] Progress file
// [SECTION] Static data and catalogues
#include "game/core/global_data_handler.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "game/core/car_model_controller.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"
#include "game/core/hash_table_db.h"
#include "game/core/level_model_controller.h"
#include "game/core/robot_model_controller.h"

namespace fs = std::filesystem;

namespace {

// Parses property-list text, giving the parser's first error line (without its file-name prefix) as the
// reason when it fails.
std::optional<engine::PlistValue> ParseWithReason(const std::string& text, const std::string& name,
                                                  std::string& reason, bool& logged) {
    // The parser reports its reasons through the log, so a temporary listener picks them up. The
    // first error line is kept and later ones are ignored.
    std::string firstError;
    int listener = engine::Debug::AddListener([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error && firstError.empty()) firstError = line.text;
    });
    std::optional<engine::PlistValue> value = engine::Plist::Parse(text, name);
    // The listener captures locals of this function by reference, so it has to be removed before
    // the function returns.
    engine::Debug::RemoveListener(listener);
    if (!value) {
        // The prefix is cut because callers put the file name in front again:
        // "GameStateData.plist: bad tag" becomes "bad tag".
        const std::string prefix = name + ": ";
        reason = firstError.starts_with(prefix) ? firstError.substr(prefix.size()) : firstError;
        // Set before the fallback text is filled in: a reason made up here has not been logged
        // yet, and the caller must still log it.
        logged = !reason.empty();
        if (reason.empty()) reason = "not a readable property list";
    }
    return value;
}

// Reads and parses one file; reason says what went wrong. `parserLogged` tells whether the reason is a line
// the property-list reader has already logged.
std::optional<engine::PlistValue> ReadPlist(const fs::path& path, const std::string& name,
                                            std::string& reason, std::string* textOut = nullptr,
                                            bool* parserLogged = nullptr) {
    // Cleared first, so the early return for a missing or unreadable file tells the caller that
    // nothing has been logged for this reason.
    if (parserLogged) *parserLogged = false;
    std::optional<std::string> text = engine::Files::ReadAll(path);
    if (!text) {
        reason = engine::Files::Exists(path) ? "the file could not be read" : "the file is missing";
        return std::nullopt;
    }
    bool logged = false;
    std::optional<engine::PlistValue> value = ParseWithReason(*text, name, reason, logged);
    if (parserLogged) *parserLogged = logged;
    // The raw text is handed over only after a successful parse; on failure the caller's string
    // stays as it was.
    if (value && textOut) *textOut = std::move(*text);
    return value;
}

// Accepts null, so an absent entry and one of the wrong kind can share the same message format:
// "... but is missing".
const char* KindOf(const engine::PlistValue* v) {
    return v ? engine::PlistValue::KindName(v->kind()) : "missing";
}

// "" when `dict` holds `key` as a string / an integer; otherwise what is wrong.
std::string NeedString(const engine::PlistValue& dict, const char* key) {
    const engine::PlistValue* v = dict.find(key);
    if (v && v->isString()) return "";
    return fmt::format("\"{}\" should be a string but is {}", key, KindOf(v));
}
std::string NeedInteger(const engine::PlistValue& dict, const char* key) {
    const engine::PlistValue* v = dict.find(key);
    if (v && v->isInteger()) return "";
    return fmt::format("\"{}\" should be an integer but is {}", key, KindOf(v));
}
std::string FirstProblem(std::initializer_list<std::string> problems) {
    // The argument list is built in full before this runs, so every check in it is evaluated; the
    // order of the arguments decides which problem is reported.
    for (const std::string& p : problems)
        if (!p.empty()) return p;
    return "";
}

// "true"/"false" in any letter case (or a property-list bool); nullopt for anything else.
std::optional<bool> ReadFlag(const engine::PlistValue& value) {
    // "TRUE" and "True" both give true, while "yes" or an integer gives nullopt, which lets the
    // caller tell a bad value from a plain false.
    if (value.isBool()) return value.asBool();
    if (!value.isString()) return std::nullopt;
    std::string text = value.asString();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// The texts of an item's bought upgrades: each entry's key followed by its value.
std::vector<std::string> BoughtUpgrades(const engine::PlistValue& tree, const char* branch,
                                        const std::string& key) {
    // Key and value are joined without a separator: an entry "grip" with the text "2" or the
    // integer 2 gives "grip2" either way. Entries of other kinds are logged and left out, and the
    // rest are still returned.
    std::vector<std::string> out;
    const engine::PlistValue* all = tree.find(branch);
    const engine::PlistValue* upgrades = all ? HashTableDB::getValueForKey(*all, key) : nullptr;
    // An item without bought upgrades is an ordinary case, so it returns an empty list without an
    // error line.
    if (!upgrades) return out;
    if (!upgrades->isDict()) {
        engine::Debug::LogError("GameStateData.plist: \"{}/{}\" should be a dict of upgrades; ignored",
                                branch, key);
        return out;
    }
    for (const auto& [upgrade, value] : upgrades->entries()) {
        if (value.isString())
            out.push_back(upgrade + value.asString());
        else if (value.isInteger())
            out.push_back(upgrade + std::to_string(value.asInt()));
        else
            engine::Debug::LogError("GameStateData.plist: upgrade \"{}/{}/{}\" has no text value; ignored",
                                    branch, key, upgrade);
    }
    return out;
}

}  // namespace

// [SECTION] Paths and saving -------------------------------------------------------------------------------

void GlobalDataHandler::Awake() { gameObject()->SetName("GlobalDataHandler"); }

fs::path GlobalDataHandler::progressPath() const {
    return fs::path(engine::Application::persistentDataPath()) / gameStateFileName;
}
// The suffix is added to the full path, so the backup lies in the same folder as the progress
// file.
fs::path GlobalDataHandler::backupPath() const { return fs::path(progressPath().string() + ".bak"); }
fs::path GlobalDataHandler::damagedPath() const { return fs::path(progressPath().string() + ".damaged"); }
fs::path GlobalDataHandler::startingCopyPath() const {
    // The same file name as in the save folder; only the folder tells the starting copy from the
    // player's progress.
    return fs::path(engine::Application::streamingAssetsPath()) / gameStateFileName;
}
fs::path GlobalDataHandler::staticDataPath() const {
    return fs::path(engine::Application::streamingAssetsPath()) / staticDataFileName;
}

bool GlobalDataHandler::saveGameState(const engine::PlistValue& stateTable) {
    // Serialised once, so the progress file and the backup receive identical text.
    const std::string text = engine::Plist::ToXml(stateTable);
    // When this write fails the backup is left untouched and keeps the last state that was saved.
    if (!engine::Files::WriteAtomic(progressPath(), text)) return false;
    // The backup always holds the last completely written state; the progress file is never without a good
    // copy, even if this second write fails (then the backup is one save behind).
    engine::Files::WriteAtomic(backupPath(), text);
    return true;
}

// [SECTION] Checks of the key trees ------------------------------------------------------------------------

// A coin count below zero cannot come from play (spending checks the balance first): the file was edited or
// damaged there. The coins start again from zero; everything else in the file is kept.
void GlobalDataHandler::KeepCoinsAtLeastZero(engine::PlistValue& tree) const {
    engine::PlistValue* money = tree.find("money");
    // A missing or non-integer "money" is left alone here; CheckProgressTree reports those. A
    // count of -50 becomes 0, while 0 and above pass unchanged.
    if (!money || !money->isInteger() || money->asInt() >= 0) return;
    engine::Debug::LogError("{}: \"money\" is {}; using 0", gameStateFileName, money->asInt());
    *money = engine::PlistValue(0);
}

// Returns at the first problem found. Reading and restoring both go through this check, so a tree
// that fails it is never handed to the save-state facade.
std::string GlobalDataHandler::CheckProgressTree(const engine::PlistValue& tree) {
    if (!tree.isDict()) return fmt::format("the root should be a dict but is {}", KindOf(&tree));
    if (std::string p = NeedInteger(tree, "money"); !p.empty()) return p;
    // These branches are required, even if empty. A file without one of them counts as damaged and
    // is replaced by the backup or the starting copy.
    for (const char* branch : {"isBought", "upgradedCars", "upgradedRobots", "unlockedLevels"}) {
        const engine::PlistValue* v = tree.find(branch);
        if (!v || !v->isDict()) return fmt::format("\"{}\" should be a dict but is {}", branch, KindOf(v));
    }
    // These entries are optional: absence is accepted, as the facade has answers for it, but a
    // present entry of another kind fails the check.
    for (const char* entry : {"selectedLevel", "equippedCar", "equippedRobot"}) {
        const engine::PlistValue* v = tree.find(entry);
        if (v && !v->isString()) return fmt::format("\"{}\" should be a string but is {}", entry, KindOf(v));
    }
    return "";
}

// The catalogue loaders dereference "Cars", "allCars", "Robots", "allRobots" and "Levels" without
// testing for null, so a branch they start to rely on has to be checked here as well.
std::string GlobalDataHandler::CheckStaticTree(const engine::PlistValue& tree) {
    if (!tree.isDict()) return fmt::format("the root should be a dict but is {}", KindOf(&tree));
    const engine::PlistValue* cars = tree.findPath("Cars/allCars");
    if (!cars || !cars->isArray())
        return fmt::format("\"Cars/allCars\" should be an array but is {}", KindOf(cars));
    const engine::PlistValue* robots = tree.findPath("Robots/allRobots");
    if (!robots || !robots->isArray())
        return fmt::format("\"Robots/allRobots\" should be an array but is {}", KindOf(robots));
    const engine::PlistValue* levels = tree.find("Levels");
    if (!levels || !levels->isDict())
        return fmt::format("\"Levels\" should be a dict but is {}", KindOf(levels));
    // parseLevelModels walks the entries of each section without testing its kind, so one section
    // that is not a dict fails the whole static data.
    for (const auto& [section, table] : levels->entries())
        if (!table.isDict())
            return fmt::format("\"Levels/{}\" should be a dict of levels but is {}", section, KindOf(&table));
    return "";
}

// [SECTION] The load (routine and immediate)
// -----------------------------------------------------------------

void GlobalDataHandler::FailLoad(const std::string& line, bool alreadyLogged) {
    // Records the failure for the splash and for LoadProgress, which reads loadFailed.
    // alreadyLogged avoids a second copy of a line the property-list reader has written.
    loadFailed = true;
    loadError = line;
    if (!alreadyLogged) engine::Debug::LogError(line);
}

void GlobalDataHandler::BeginLoad() {
    // A new, empty tree object is made here, and the later steps assign into it instead of
    // replacing it, so those who share the pointer see the loaded content.
    gameStateTable = std::make_shared<engine::PlistValue>(engine::PlistValue::MakeDict());
    isReady = false;
    loadFailed = false;
    loadError.clear();
    progressRestored = false;
    progressNotice.clear();
    // The results of an earlier failed attempt are cleared, so a retry does not report an old
    // error or notice.
    staticData_.reset();
}

// Progress comes before static data because the catalogue loaders read bought items and unlocked
// levels from the progress tree. A co_return on failure leaves isReady and dataLoaded_ false and
// does not call myDelegate.
engine::Routine GlobalDataHandler::initGlobalDataHandler() {
    if (dataLoaded_) {
        engine::Debug::Log("GlobalDataHandler: the game data is already loaded; keeping it");
    } else {
        BeginLoad();
        // The copy's result is not tested: if no progress file appears, parseGameStateData fails
        // to read it and turns to RestoreProgress.
        if (!engine::Files::Exists(progressPath())) {
            copyGameStateFileToPersistentData();
            co_await engine::NextFrame();
        }
        parseGameStateData();
        co_await engine::NextFrame();
        // The result of parseGameStateData is carried by loadFailed, which LoadProgress tests
        // first.
        if (!LoadProgress()) co_return;
        loadingBarValue = 0.75f;
        if (!parseStaticData()) co_return;
        // CheckStaticTree has confirmed this branch, so find does not return null here; the same
        // holds for "Robots" and "Levels" below.
        parseCarModels(*staticData_->find("Cars"));
        co_await engine::NextFrame();
        parseRobotModels(*staticData_->find("Robots"));
        co_await engine::NextFrame();
        parseLevelModels(*staticData_->find("Levels"));
        co_await engine::NextFrame();
        // The parsed file is needed only while the catalogues fill. dataLoaded_ is set last, so a
        // load that stopped earlier starts over on the next call.
        staticData_.reset();
        dataLoaded_ = true;
    }
    co_await engine::NextFrame();
    // Set before the five-second wait, so code that polls isReady can go on while the loading bar
    // has yet to reach 1. A repeated run that skipped the load arrives here too.
    isReady = true;
    co_await engine::Wait(5.0);
    loadingBarValue = 1.0f;
    if (myDelegate) myDelegate();
}

// The steps and their order match initGlobalDataHandler without the waits, so a change to one load
// has to be made in the other. When the data is already loaded, only the closing steps run,
// including another call of myDelegate.
bool GlobalDataHandler::LoadAllNow() {
    if (!dataLoaded_) {
        BeginLoad();
        if (!engine::Files::Exists(progressPath())) copyGameStateFileToPersistentData();
        parseGameStateData();
        if (!LoadProgress()) return false;
        loadingBarValue = 0.75f;
        if (!parseStaticData()) return false;
        parseCarModels(*staticData_->find("Cars"));
        parseRobotModels(*staticData_->find("Robots"));
        parseLevelModels(*staticData_->find("Levels"));
        staticData_.reset();
        dataLoaded_ = true;
    }
    isReady = true;
    loadingBarValue = 1.0f;
    if (myDelegate) myDelegate();
    return true;
}

// Hands the loaded tree to the save-state facade; false when the load cannot go on.
bool GlobalDataHandler::LoadProgress() {
    // Stops before the facade receives a tree that was not filled.
    if (loadFailed) return false;
    GlobalGameManager* manager = GlobalGameManager::Instance();
    if (!manager) {
        FailLoad("GlobalDataHandler: no global game manager is running, so the game data has nowhere to go");
        return false;
    }
    // The pointer is shared: changes made through the facade appear in this store's gameStateTable
    // without being copied back. This has to follow BeginLoad, which replaces the tree object.
    manager->gameStateController->assignStateModel(gameStateTable);
    return true;
}

// [SECTION] Progress file
// ------------------------------------------------------------------------------------

bool GlobalDataHandler::copyGameStateFileToPersistentData() {
    // A progress file that vanished while its backup stayed is brought back from the backup.
    std::string reason;
    // The backup is read and checked before it is used; the parsed tree is dropped, as only its
    // validity matters here. Without a usable backup, the starting copy is taken as on a first
    // run.
    if (engine::Files::Exists(backupPath()) && readStateData(backupPath(), reason)) {
        engine::Debug::LogError("{} was missing from {}; restored it from its backup", gameStateFileName,
                                progressPath().parent_path().string());
        progressRestored = true;
        progressNotice = "Your saved progress was restored from its backup.";
        // The file is copied and not loaded; parseGameStateData reads it afterwards like any other
        // progress file.
        return engine::Files::CopyFileAtomic(backupPath(), progressPath());
    }
    return engine::Files::CopyFileAtomic(startingCopyPath(), progressPath());
}

// The common path for the progress file, the backup and the starting copy: read, check the
// branches, then correct the coins. On failure, reason holds the cause for the caller's message.
std::optional<engine::PlistValue> GlobalDataHandler::readStateData(const fs::path& filePath,
                                                                   std::string& reason, std::string* text) {
    std::optional<engine::PlistValue> tree = ReadPlist(filePath, gameStateFileName, reason, text);
    if (!tree) return std::nullopt;
    reason = CheckProgressTree(*tree);
    if (!reason.empty()) return std::nullopt;
    // Runs after the check, which guarantees that "money" is an integer. The change is made in the
    // tree; the caller's text stays as read from the file.
    KeepCoinsAtLeastZero(*tree);
    return tree;
}

bool GlobalDataHandler::parseGameStateData() {
    std::string reason, text;
    // The move assignment fills the existing tree object, so the shared pointer stays the same.
    // Any failure, whether missing, unreadable or failing the check, continues in RestoreProgress
    // with its reason.
    if (std::optional<engine::PlistValue> tree = readStateData(progressPath(), reason, &text)) {
        *gameStateTable = std::move(*tree);
        // The file just read is good: it becomes the backup.
        engine::Files::WriteAtomic(backupPath(), text);
        return true;
    }
    return RestoreProgress(reason);
}

// The progress file is unusable: keep it aside and load the backup, else the starting copy.
bool GlobalDataHandler::RestoreProgress(const std::string& reason) {
    std::string keptAs;
    // The file may be absent when the earlier copy did not succeed; then there is nothing to keep,
    // and the log line leaves that part out.
    if (engine::Files::Exists(progressPath())) {
        std::error_code error;
        // The error_code overload does not throw, so a failed rename is noted in the log text and
        // the recovery goes on. It must come before the save below, which writes to the same
        // progress path.
        fs::rename(progressPath(), damagedPath(), error);
        keptAs = error ? "it could not be moved aside" : "kept as " + damagedPath().filename().string();
    }
    struct Source {
        fs::path path;
        const char* what;
        const char* notice;
    };
    // The order matters: the backup holds the player's own progress, while the starting copy means
    // a new game and is tried last.
    const Source sources[] = {
        {backupPath(), "its backup",
         "Your saved progress was damaged and has been restored from its backup."},
        {startingCopyPath(), "the starting copy",
         "Your saved progress was damaged and could not be recovered; a new game has started."}};
    std::string lastReason;
    for (const Source& source : sources) {
        // Each source passes the same checks as the progress file, so a damaged backup is skipped.
        // lastReason is overwritten on each try.
        std::optional<engine::PlistValue> tree = readStateData(source.path, lastReason);
        if (!tree) continue;
        engine::Debug::LogError("{} in {} is damaged ({}){}; loaded {}", gameStateFileName,
                                progressPath().parent_path().string(), reason,
                                keptAs.empty() ? "" : "; " + keptAs, source.what);
        *gameStateTable = std::move(*tree);
        // Writes the recovered tree to both the progress file and the backup, so the next start
        // reads a normal file and a damaged backup is replaced.
        saveGameState(*gameStateTable);
        progressRestored = true;
        progressNotice = source.notice;
        return true;
    }
    // Reached when neither source was usable. lastReason then belongs to the starting copy, the
    // last one tried; if that file is absent, the message says so in plainer words.
    FailLoad(fmt::format("{}: {}", gameStateFileName,
                         engine::Files::Exists(startingCopyPath())
                             ? lastReason
                             : "the starting copy is missing from the data folder"));
    return false;
}

// [SECTION] Static data and catalogues
// -----------------------------------------------------------------------

bool GlobalDataHandler::parseStaticData() {
    std::string reason;
    bool parseFailed = false;  // then the reader has logged the reason in these words already
    // parseFailed becomes true only if the property-list reader logged the reason itself. A
    // missing file or a failed branch check leaves it false, and FailLoad writes the line.
    staticData_ = ReadPlist(staticDataPath(), staticDataFileName, reason, nullptr, &parseFailed);
    if (staticData_) reason = CheckStaticTree(*staticData_);
    if (!staticData_ || !reason.empty()) {
        // A tree that parsed but failed the check is dropped, so staticData_ holds a value only
        // when its branches are confirmed.
        staticData_.reset();
        FailLoad(fmt::format("{}: {}", staticDataFileName, reason), parseFailed);
        return false;
    }
    return true;
}

void GlobalDataHandler::parseCarModels(const engine::PlistValue& table) {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    // Both loads pass through LoadProgress first, which ends them with an error when no manager is
    // running.
    if (!manager) return;
    const engine::PlistValue& tree = *gameStateTable;
    const engine::PlistValue* bought = tree.find("isBought");
    size_t index = 0;
    for (const engine::PlistValue& car : table.find("allCars")->items()) {
        // Taken before the checks, so skipped entries count too: a bad first car is logged as
        // entry 0, and the next one is still entry 1.
        const size_t entry = index++;
        // The field checks need a dict, so another kind is reported at once. A faulty car is left
        // out without failing the load.
        std::string problem = car.isDict()
                                  ? FirstProblem({NeedString(car, "key"), NeedString(car, "name"),
                                                  NeedInteger(car, "price"), NeedInteger(car, "speed"),
                                                  NeedInteger(car, "grip"), NeedInteger(car, "acceleration")})
                                  : fmt::format("it is {}, not a dict", KindOf(&car));
        if (!problem.empty()) {
            engine::Debug::LogError("{}: car entry {} is skipped: {}", staticDataFileName, entry, problem);
            continue;
        }
        CarModelController controller;
        controller.carModel.initWithDic(car);
        const std::string& key = controller.carModel.carKey;
        // The presence of the key under "isBought" decides; its value is not read. Upgrades are
        // looked up only for bought cars, so entries for other cars have no effect.
        if (bought && bought->has(key)) {
            controller.carModel.isCarBought = true;
            controller.carModel.upgradesBought = BoughtUpgrades(tree, "upgradedCars", key);
        }
        // key refers into controller.carModel, so controller has to stay alive and unmoved until
        // this call is done.
        manager->carFactory->addCarModelController(key, controller);
    }
}

void GlobalDataHandler::parseRobotModels(const engine::PlistValue& table) {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    if (!manager) return;
    const engine::PlistValue& tree = *gameStateTable;
    const engine::PlistValue* bought = tree.find("isBought");
    size_t index = 0;
    // Works like the car loader, with its own required fields and the "upgradedRobots" branch. A
    // field that initWithDic relies on should also be listed in the checks below.
    for (const engine::PlistValue& robot : table.find("allRobots")->items()) {
        const size_t entry = index++;
        std::string problem = robot.isDict()
                                  ? FirstProblem({NeedString(robot, "key"), NeedString(robot, "name"),
                                                  NeedInteger(robot, "price"), NeedInteger(robot, "energy"),
                                                  NeedInteger(robot, "ammo"), NeedInteger(robot, "fireRate"),
                                                  NeedInteger(robot, "speed")})
                                  : fmt::format("it is {}, not a dict", KindOf(&robot));
        if (!problem.empty()) {
            engine::Debug::LogError("{}: robot entry {} is skipped: {}", staticDataFileName, entry, problem);
            continue;
        }
        RobotModelController controller;
        controller.robotModel.initWithDic(robot);
        const std::string& key = controller.robotModel.key;
        if (bought && bought->has(key)) {
            // The robot model's bought flag carries the same name as the one of the car model.
            controller.robotModel.isCarBought = true;
            controller.robotModel.upgradesBought = BoughtUpgrades(tree, "upgradedRobots", key);
        }
        manager->robotFactory->addRobotModelController(key, controller);
    }
}

void GlobalDataHandler::parseLevelModels(const engine::PlistValue& table) {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    if (!manager) return;
    const engine::PlistValue* unlocked = gameStateTable->find("unlockedLevels");
    for (const auto& [section, levels] : table.entries()) {
        for (const auto& [level, dict] : levels.entries()) {
            // Section and level are joined with "-": level "3" in section "City" gets the key
            // "City-3". The catalogue and "unlockedLevels" both use this form, so changing it
            // would detach saved unlocks from their levels.
            const std::string levelKey = section + "-" + level;
            std::string problem =
                dict.isDict()
                    ? FirstProblem({NeedString(dict, "levelName"), NeedString(dict, "levelCost"),
                                    NeedInteger(dict, "levelReward"), NeedInteger(dict, "levelAiNumber"),
                                    NeedInteger(dict, "levelScoreRequired")})
                    : fmt::format("it is {}, not a dict", KindOf(&dict));
            // Tested only when the checks above passed, so "levelCost" is known to be a string and
            // the lookup in the message does not return null.
            if (problem.empty() && !LevelModelController::ParseCost(dict))
                problem = fmt::format("\"levelCost\" \"{}\" is not a whole number",
                                      dict.find("levelCost")->asString());
            // An absent "levelItemReq" is fine, and only one of another kind causes a skip.
            // NeedString is called here to word the message.
            if (const engine::PlistValue* item = dict.find("levelItemReq");
                problem.empty() && item && !item->isString())
                problem = NeedString(dict, "levelItemReq");
            if (!problem.empty()) {
                engine::Debug::LogError("{}: level {} is skipped: {}", staticDataFileName, levelKey, problem);
                continue;
            }
            LevelModelController controller;
            controller.Init();
            controller.model.initWithDic(section, level, dict);
            // Without an entry for this level, the flag stays as Init and initWithDic left it.
            if (const engine::PlistValue* flag =
                    unlocked ? HashTableDB::getValueForKey(*unlocked, levelKey) : nullptr) {
                // A stored "false" is applied like "true", whereas an unreadable text is logged
                // and changes nothing. The level joins the catalogue in each of these cases.
                if (std::optional<bool> isUnlocked = ReadFlag(*flag))
                    controller.model.isUnlocked = *isUnlocked;
                else
                    engine::Debug::LogError(
                        "{}: \"unlockedLevels/{}\" should be \"true\" or \"false\"; the level stays locked",
                        gameStateFileName, levelKey);
            }
            manager->levelFactory->addLevelModelController(levelKey, controller);
        }
    }
}

REFLECT_DEFINE(GlobalDataHandler)
