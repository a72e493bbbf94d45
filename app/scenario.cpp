// Scenario runner: loads the JSON file, presets the save folder, then runs one step after another between
// frames. Steps that do not wait run back to back after the same frame.
//
// [SECTION] Loading
// [SECTION] Conditions (expect / wait_until)
// [SECTION] Steps
#include "app/scenario.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/object_paths.h"
#include "engine/core.h"
#include "engine/core/stats.h"
#include "engine/data/plist.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/io/json_limits.h"
#include "engine/io/prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace app {

using engine::Value;
using json = nlohmann::json;

// What tells one write of a file from the next: every write is a new file renamed into place, so a new
// inode, and its own time and size.
struct FileIdentity {
    // The three values are compared together by the defaulted ==, so a difference in one of them
    // is enough to count as another write.
    uintmax_t inode = 0;
    int64_t modifiedNs = 0;
    uintmax_t size = 0;
    bool operator==(const FileIdentity&) const = default;
};
using FolderSnapshot = std::map<std::string, FileIdentity>;

// What was read from the scenario, plus the little that is gathered while it runs. `steps` is a
// copy of the "steps" array in `root`; the getters and presets look up their keys in `root`.
struct ScenarioFile {
    std::string name;
    json root;
    json steps;
    // Empty until ApplyPresets sets it. The "save" and "file" checks and the snapshots read this
    // folder, so ApplyPresets has to run before the first step.
    std::filesystem::path saveDir;
    bool watchesFiles = false;              // some check asks whether a file was written since a step
    std::vector<FolderSnapshot> snapshots;  // the save folder as each step began (when watchesFiles)
};

// Fingers of a "touch" step: down at their points in the first frame, moved towards their "to" points over
// the step's seconds, lifted at the end. A step waits for its fingers to lift, or with "parallel" lets the
// next steps run while they play on (steering with one finger while others tap).
struct TouchPlay {
    int id = 0;
    // `from`, `to` and `fingers` have the same length: entry k of each belongs to the same finger.
    // A touch that does not move has `to` equal to `from`.
    std::vector<engine::Vector2> from, to;  // fractions of the screen from the top left
    std::vector<int> fingers;               // the finger ids they play as
    // `elapsed` starts counting in the frame after the fingers went down.
    double seconds = 0, elapsed = 0;
    // `down` is set once the Began events are queued, `lifted` once the Ended events are;
    // PlayTouches uses them to choose what to queue next.
    bool down = false, lifted = false;
    bool awaited = true;  // a step waits for it (not "parallel"): kept after the lift until that step sees it
};

// What changes while the scenario runs. The start times and inputId belong to the current step and
// are set anew when `started` is false; the input script, the touches and the id counter live on
// from step to step, which lets a parallel touch play on under later steps.
struct ScenarioRunner::StepState {
    bool started = false;
    double startTime = 0, startReal = 0;
    uint64_t startFrame = 0;
    // The id of what the current step waits for: one from the input script for press, hold, key
    // and axis, or a TouchPlay id for a touch. The two are numbered separately, and the kind of
    // step tells which one is meant.
    int inputId = 0;
    engine::InputScript input;
    std::vector<TouchPlay> touches;  // running touch plays, in the order they were asked for
    // Starts at 1, so no touch gets the 0 that inputId holds when a step begins.
    int nextTouchId = 1;
};

// [SECTION] Loading ----------------------------------------------------------------------------------------

namespace {

// Limits both the points of one touch step and the fingers that all running touches hold together.
constexpr int kMaxTouchFingers = 10;
constexpr int kFirstScenarioFinger = 20;  // clear of a real screen's fingers 0..9 and the mouse finger

// A list of 1..10 points, each [x, y] in 0..1; "" or what is wrong with it.
std::string ReadPoints(const json& list, const char* what, std::vector<engine::Vector2>& out) {
    // Cleared first because RunStep passes a list that already holds points (`to` starts as a copy
    // of `from`). After an error the list may hold the points read before the bad one.
    out.clear();
    if (!list.is_array() || list.empty() || list.size() > kMaxTouchFingers)
        return std::string("\"") + what + "\" must be a list of 1 to 10 points [x, y]";
    for (const json& p : list) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return std::string("\"") + what + "\": " + p.dump() + " is not a point [x, y]";
        const double x = p[0].get<double>(), y = p[1].get<double>();
        // Both edges count as on the screen, so 0 and 1 are accepted.
        if (!(x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0))
            return std::string("\"") + what + "\": " + p.dump() + " is off the screen (fractions 0..1)";
        out.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    return "";
}

// What is wrong with the shape of a step that can be told before it runs ("" when nothing): the touch and
// app steps, whose mistakes would otherwise only show as a game that did not react.
std::string CheckStep(const json& step) {
    if (auto it = step.find("touch"); it != step.end()) {
        std::vector<engine::Vector2> from, to;
        if (it->is_string()) {  // one finger on the UI element that path names, found when the step runs
            if (it->get<std::string>().empty()) return "\"touch\" names no object";
            // Refused here because a touch of an object gets its start point when the step runs.
            // It also means that `from` has been filled from a list wherever "to" is examined
            // below.
            if (step.contains("to")) return "a touch of an object has no \"to\"";
        } else if (std::string p = ReadPoints(*it, "touch", from); !p.empty()) {
            return p;
        }
        if (auto t = step.find("to"); t != step.end()) {
            if (std::string p = ReadPoints(*t, "to", to); !p.empty()) return p;
            if (to.size() != from.size()) return "\"to\" must have as many points as \"touch\"";
        }
        if (auto sec = step.find("seconds");
            sec != step.end() && (!sec->is_number() || sec->get<double>() < 0))
            return "\"seconds\" of a touch must be a number of at least 0";
        if (auto par = step.find("parallel"); par != step.end() && !par->is_boolean())
            return "\"parallel\" of a touch must be true or false";
    }
    if (auto it = step.find("app"); it != step.end()) {
        // A value that is not a string becomes empty text, matches none of the four names and so
        // ends in the same error, which shows the value as it was written.
        const std::string e = it->is_string() ? it->get<std::string>() : "";
        if (e != "background" && e != "foreground" && e != "low_memory" && e != "terminating")
            return "\"app\" must be \"background\", \"foreground\", \"low_memory\" or \"terminating\", not " +
                   it->dump();
    }
    return "";
}

}  // namespace

// On failure the result is null and `error` says why. The file's path goes along as `where`: it
// names the source in messages and serves as the scenario's name if the file gives none.
std::unique_ptr<ScenarioRunner> ScenarioRunner::Load(const std::filesystem::path& file, std::string& error) {
    auto text = engine::Files::ReadAll(file);
    if (!text) {
        error = "scenario " + file.string() + ": file not found or unreadable";
        return nullptr;
    }
    return FromText(*text, file.string(), error);
}

// Everything checked here is checked before a runner exists, so a scenario with such a mistake is
// turned down as a whole instead of stopping halfway. Steps are numbered from 1 in the messages.
std::unique_ptr<ScenarioRunner> ScenarioRunner::FromText(const std::string& text, const std::string& where,
                                                         std::string& error) {
    auto f = std::make_unique<ScenarioFile>();
    // Steps nest a few levels at most; a deeper file is damaged or hostile, and walking it would recurse.
    constexpr size_t kMaxDepth = 32;
    engine::LimitedJson parsed = engine::ParseJsonLimited(text, kMaxDepth, /*allowComments=*/true);
    if (!parsed.error.empty()) {
        error = "scenario " + where + ": not valid JSON: " + parsed.error;
        return nullptr;
    }
    if (parsed.tooDeep) {
        error = "scenario " + where + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return nullptr;
    }
    f->root = std::move(parsed.value);
    if (!f->root.is_object()) {
        error = "scenario " + where + ": the top level must be an object";
        return nullptr;
    }
    // A pointer tells an absent name, which is allowed and replaced by `where`, from a name of the
    // wrong type, which is an error.
    const json* name = f->root.contains("name") ? &f->root["name"] : nullptr;
    if (name && !name->is_string()) {
        error = "scenario " + where + ": \"name\" must be a string";
        return nullptr;
    }
    f->name = name ? name->get<std::string>() : where;
    // A scenario without "steps" gets an empty list; it is valid and passes at the first
    // AfterFrame, which makes it usable for presets alone.
    f->steps = f->root.value("steps", json::array());
    if (!f->steps.is_array()) {
        error = "scenario " + where + ": \"steps\" must be an array";
        return nullptr;
    }
    // An empty object is refused along with non-objects, since it names no action. Kinds of step
    // other than touch and app are not examined further here; an unknown one fails when its turn
    // comes.
    for (size_t i = 0; i < f->steps.size(); ++i) {
        if (!f->steps[i].is_object() || f->steps[i].empty()) {
            error = "scenario " + where + ": step " + std::to_string(i + 1) + " must be an object";
            return nullptr;
        }
        if (std::string problem = CheckStep(f->steps[i]); !problem.empty()) {
            error = "scenario " + where + ": step " + std::to_string(i + 1) + ": " + problem;
            return nullptr;
        }
    }
    // Searches the raw text instead of walking through all the conditions. A match in a comment or
    // a name costs some snapshots that nobody reads and does no other harm.
    f->watchesFiles = text.find("written_since_step") != std::string::npos;
    return std::unique_ptr<ScenarioRunner>(new ScenarioRunner(std::move(f)));
}

ScenarioRunner::ScenarioRunner(std::unique_ptr<ScenarioFile> file)
    : file_(std::move(file)), state_(std::make_unique<StepState>()) {}
// Defined in this file because the unique_ptr members need the complete ScenarioFile and StepState
// types to delete them.
ScenarioRunner::~ScenarioRunner() = default;

const std::string& ScenarioRunner::name() const { return file_->name; }

// A seed that is missing or not an integer (1.5, or "7" in quotes) gives nullopt without an error,
// so the caller can tell it from a seed of 0.
std::optional<unsigned> ScenarioRunner::seed() const {
    auto it = file_->root.find("seed");
    if (it == file_->root.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<unsigned>();
}

std::string ScenarioRunner::startScene() const {
    auto it = file_->root.find("scene");
    return it != file_->root.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Three outcomes: true, false, or nullopt when the scenario does not say.
std::optional<bool> ScenarioRunner::offline() const {
    auto it = file_->root.find("offline");
    if (it == file_->root.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// Stores the save folder for later checks, then writes the prefs, then the files. It stops at the
// first file preset that fails and returns false; what was written before that stays written.
bool ScenarioRunner::ApplyPresets(const std::filesystem::path& saveDir,
                                  const std::filesystem::path& dataDir) {
    file_->saveDir = saveDir;
    if (auto prefs = file_->root.find("prefs"); prefs != file_->root.end() && prefs->is_object()) {
        for (auto& [key, v] : prefs->items()) {
            // Booleans are stored as the integers 1 and 0. The integer test precedes the float
            // test, so 2 is stored as an int and 2.0 as a float; null, lists and objects are
            // skipped without a message.
            if (v.is_number_integer() || v.is_boolean())
                engine::Prefs::SetInt(key, v.is_boolean() ? (v.get<bool>() ? 1 : 0) : v.get<int>());
            else if (v.is_number_float())
                engine::Prefs::SetFloat(key, v.get<float>());
            else if (v.is_string())
                engine::Prefs::SetString(key, v.get<std::string>());
        }
        engine::Prefs::Save();
    }
    if (auto files = file_->root.find("files"); files != file_->root.end() && files->is_object()) {
        for (auto& [name, v] : files->items()) {
            // An absolute name would make saveDir / name drop saveDir altogether, and ".." could
            // climb out of it. The test is broad: "a..b" is refused too, while "sub/a.txt" passes.
            // name.empty() comes before name[0] so that an empty name is not indexed.
            if (!v.is_string() || name.find("..") != std::string::npos || name.empty() || name[0] == '/') {
                engine::Debug::LogError("Scenario \"{}\": file preset '{}' is not a plain name with text",
                                        file_->name, name);
                return false;
            }
            std::string content = v.get<std::string>();
            // Text that begins with "data:" names a file to copy: "data:a/b.plist" takes a/b.plist
            // from the data folder, the prefix being 5 characters long. Other text is the content
            // itself.
            if (content.rfind("data:", 0) == 0) {
                auto bytes = engine::Files::ReadAll(dataDir / content.substr(5));
                if (!bytes) {
                    engine::Debug::LogError("Scenario \"{}\": file preset '{}': {} is not in the data folder",
                                            file_->name, name, content.substr(5));
                    return false;
                }
                content = *bytes;
            }
            if (!engine::Files::WriteAtomic(saveDir / name, content)) return false;
        }
    }
    return true;
}

// [SECTION] Conditions -------------------------------------------------------------------------------------

namespace {

// Turns a JSON value into the kind that the registry and Compare work with. The integer test has
// to come before the general number test, which is true for integers too and would turn them into
// floats.
Value FromJson(const json& j) {
    if (j.is_null()) return Value();
    if (j.is_boolean()) return Value::Bool(j.get<bool>());
    if (j.is_number_integer()) return Value::Int(j.get<int64_t>());
    if (j.is_number()) return Value::Float(j.get<double>());
    if (j.is_string()) return Value::String(j.get<std::string>());
    // A list of 2 to 4 entries is read as a vector, with 0 for an entry that is not a number: [1,
    // "a", 3] becomes (1, 0, 3). A list of another length, like an object, falls through to its
    // JSON text.
    if (j.is_array() && j.size() >= 2 && j.size() <= 4) {
        engine::Vector4 v(0.0f);
        for (size_t i = 0; i < j.size(); ++i)
            v[static_cast<int>(i)] = j[i].is_number() ? j[i].get<float>() : 0.0f;
        return Value::Vector(v, static_cast<int>(j.size()));
    }
    return Value::String(j.dump());
}

// Text is shown in quotes, so that a failure message tells the text "3" from the number 3.
std::string Show(const json& j) { return j.is_string() ? "\"" + j.get<std::string>() + "\"" : j.dump(); }
std::string Show(const Value& v) {
    if (v.kind() == Value::Kind::String) return "\"" + v.AsString() + "\"";
    return v.ToString();
}

// A null pointer, meaning a path that is not in the file, becomes the null value, so a check can
// ask for a key to be absent. Dictionaries and arrays are reduced to their number of entries,
// which at_least and at_most accept.
Value FromPlist(const engine::PlistValue* p) {
    if (!p) return Value();
    switch (p->kind()) {
        case engine::PlistValue::Kind::String:
            return Value::String(p->asString());
        case engine::PlistValue::Kind::Integer:
            return Value::Int(p->asInt());
        case engine::PlistValue::Kind::Real:
            return Value::Float(p->asReal());
        case engine::PlistValue::Kind::Bool:
            return Value::Bool(p->asBool());
        case engine::PlistValue::Kind::Dict:
        case engine::PlistValue::Kind::Array:
            return Value::List(p->size());
        default:
            return Value();
    }
}

// Compares a found value with the condition's equals / at_least / at_most / near. Returns "" when it holds,
// otherwise what was expected.
std::string Compare(const json& cond, const Value& found) {
    // The keys add up, and the first one that does not hold is reported: with at_least 2 and
    // at_most 5, a found 7 gives "at most 5". A condition with none of the four keys holds for
    // whatever was found, null included.
    if (auto it = cond.find("equals"); it != cond.end()) {
        Value want = FromJson(*it);
        if (!(found == want)) return "equals " + Show(*it);
    }
    if (auto it = cond.find("at_least"); it != cond.end()) {
        // Null or text fails here instead of being converted to a number, so a missing value does
        // not pass "at_least": 0.
        if (!found.isNumber() && found.kind() != Value::Kind::List) return "at least " + Show(*it);
        if (found.AsFloat() < it->get<double>()) return "at least " + Show(*it);
    }
    if (auto it = cond.find("at_most"); it != cond.end()) {
        if (!found.isNumber() && found.kind() != Value::Kind::List) return "at most " + Show(*it);
        if (found.AsFloat() > it->get<double>()) return "at most " + Show(*it);
    }
    // Vectors are compared component by component over the wanted one's length, so a target of two
    // numbers looks at x and y alone. With [1, 2] and tolerance 0.5, a found (1.4, 2.6) fails
    // because 0.6 is more than 0.5; a difference equal to the tolerance passes.
    if (auto it = cond.find("near"); it != cond.end()) {
        double tol = cond.value("tolerance", 1e-3);
        Value want = FromJson(*it);
        bool ok;
        if (want.kind() == Value::Kind::Vector && found.kind() == Value::Kind::Vector) {
            ok = true;
            for (int i = 0; i < want.dims(); ++i)
                ok = ok && std::fabs(found.AsVector()[i] - want.AsVector()[i]) <= tol;
        } else {
            // A number wanted but a vector found, or the reverse, ends here and fails unless the
            // found value is a number.
            ok = found.isNumber() && std::fabs(found.AsFloat() - want.AsFloat()) <= tol;
        }
        if (!ok) return "near " + Show(*it) + " (within " + std::to_string(tol) + ")";
    }
    return "";
}

// The outcome of one condition. `ok` starts false, so the early returns in Evaluate that just fill
// in `found` count as failures; the texts are joined into the message of the step that asked.
struct Check {
    bool ok = false;
    std::string subject;   // what was checked
    std::string expected;  // what it should have been
    std::string found;     // what it was
};

// Lists the regular files directly in the folder by name; subfolders are not entered. A folder
// that is missing or cannot be read gives an empty snapshot, since errors go into `ec` instead of
// being thrown.
FolderSnapshot TakeSnapshot(const std::filesystem::path& folder) {
    FolderSnapshot snap;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        struct stat st {};
        // An entry that disappears between the listing and this call is skipped.
        if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Seconds and nanoseconds are joined in one number: 2 s and 5 ns become 2000000005.
        snap[it->path().filename().string()] = {static_cast<uintmax_t>(st.st_ino),
                                                int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                                                static_cast<uintmax_t>(st.st_size)};
    }
    return snap;
}

// The first key found, in the order tested below, decides what is looked up; Compare then judges
// the value for most kinds. Nothing is remembered between calls, so wait_until sees fresh values
// each time it asks.
Check Evaluate(const json& cond, const ScenarioFile& file) {
    const std::filesystem::path& saveDir = file.saveDir;
    Check c;
    Value found;
    auto finish = [&](const Value& v) {
        c.found = Show(v);
        c.expected = Compare(cond, v);
        c.ok = c.expected.empty();
        return c;
    };
    if (auto it = cond.find("field"); it != cond.end()) {
        c.subject = it->get<std::string>();
        Resolved r = Resolve(c.subject);
        if (!r.ok()) {
            // A missing object reads as null (so "equals": null holds); say why it is missing otherwise.
            c.expected = Compare(cond, Value());
            c.ok = c.expected.empty();
            c.found = r.error;
            return c;
        }
        return finish(r.value);
    }
    if (auto it = cond.find("text"); it != cond.end()) {
        c.subject = "text of " + it->get<std::string>();
        Resolved r = Resolve(it->get<std::string>());
        // Unlike "field", a path that leads nowhere fails here whatever the condition wants,
        // because Compare is not reached.
        if (!r.ok()) {
            c.found = r.error;
            return c;
        }
        Value textOwner = r.value;
        const engine::TypeInfo* textType = engine::Registry::FindType("Text");
        // The path may name the Text component itself or something else on its object; in the
        // second case the search goes through the game object to its Text. Without one, textOwner
        // becomes null and the check fails below.
        if (textType && !(textOwner.objectType() && textOwner.objectType()->IsA(*textType))) {
            engine::GameObject* g = AsGameObject(textOwner);
            engine::Component* t = g ? g->GetComponentByType(*textType) : nullptr;
            textOwner = t ? Value::FromObject(t) : Value();
        }
        auto text = textType ? engine::Registry::Get(textOwner, "text") : std::nullopt;
        if (!text) {
            c.found = "no Text there";
            return c;
        }
        return finish(*text);
    }
    if (auto it = cond.find("active"); it != cond.end()) {
        c.subject = "active " + it->get<std::string>();
        Resolved r = Resolve(it->get<std::string>());
        // Something that cannot be found counts as inactive, so "equals": false also holds for an
        // object that is gone. A component has to be enabled as well as on an active object.
        bool active = false;
        if (r.ok()) {
            if (auto* g = dynamic_cast<engine::GameObject*>(r.value.asObject()))
                active = g->activeInHierarchy();
            else if (auto* comp = dynamic_cast<engine::Component*>(r.value.asObject()))
                active = comp->isActiveAndEnabled();
        }
        return finish(Value::Bool(active));
    }
    if (auto it = cond.find("prefs"); it != cond.end()) {
        std::string key = it->get<std::string>();
        c.subject = "prefs " + key;
        // A key that was not set is reported as null, which keeps it apart from a stored 0.
        if (!engine::Prefs::HasKey(key)) return finish(Value());
        return finish(Value::Int(engine::Prefs::GetInt(key)));
    }
    if (auto it = cond.find("save"); it != cond.end()) {
        std::string path = it->get<std::string>();
        c.subject = "save " + path;
        // Read from disk at each look, so a change in the game shows here once it has been saved.
        // With no readable file the value is null.
        auto tree = engine::Plist::ReadFile(saveDir / "GameStateData.plist");
        return finish(tree ? FromPlist(tree->findPath(path)) : Value());
    }
    if (auto it = cond.find("file"); it != cond.end()) {
        // {"file": NAME, "written_since_step": N, "equals": true}: NAME in the save folder was written
        // (created or replaced) after step N began.
        const std::string name = it->is_string() ? it->get<std::string>() : "";
        const json since = cond.value("written_since_step", json());
        c.subject = "file " + name;
        // Steps count from 1, and there is one snapshot for each step begun: during step 3, the
        // numbers 1 to 3 are accepted. The test for less than 1 comes before the unsigned read,
        // where a negative number would turn into a huge one.
        if (!since.is_number_integer() || since.get<int64_t>() < 1 ||
            since.get<size_t>() > file.snapshots.size()) {
            c.found = "\"written_since_step\" names no step that has begun";
            return c;
        }
        c.subject += " written since step " + std::to_string(since.get<int64_t>());
        const FolderSnapshot& then = file.snapshots[since.get<size_t>() - 1];
        const FolderSnapshot now = TakeSnapshot(saveDir);
        auto was = then.find(name);
        auto is = now.find(name);
        // Written means present now and either absent then or of another identity. A file that was
        // deleted since does not count.
        const bool written = is != now.end() && (was == then.end() || !(was->second == is->second));
        return finish(Value::Bool(written));
    }
    if (auto it = cond.find("stat"); it != cond.end()) {
        // A counter of the run report ("player.distance_m", "combat.shots_fired", ...), 0 until counted.
        c.subject = "stat " + (it->is_string() ? it->get<std::string>() : it->dump());
        return finish(Value::Float(it->is_string() ? engine::Stats::Get(it->get<std::string>()) : 0.0));
    }
    if (auto it = cond.find("log"); it != cond.end()) {
        c.subject = "log";
        c.ok = engine::Debug::Contains(it->get<std::string>());
        c.expected = "a line containing " + Show(*it);
        c.found = c.ok ? "it" : "none";
        return c;
    }
    if (auto it = cond.find("scene"); it != cond.end()) {
        c.subject = "scene";
        std::string now = engine::SceneManager::GetActiveScene().name();
        // Compared directly with the given name; equals, near and the like have no effect in this
        // kind of check, nor in "log".
        c.ok = now == it->get<std::string>();
        c.expected = Show(*it);
        c.found = "\"" + now + "\"";
        return c;
    }
    if (auto it = cond.find("time_scale"); it != cond.end()) {
        c.subject = "time scale";
        // The bare number is rewritten as a "near" condition, so {"time_scale": 0.5} means 0.5
        // within 1e-6 unless the check gives its own tolerance.
        json cmp = {{"near", *it}, {"tolerance", cond.value("tolerance", 1e-6)}};
        Value now = Value::Float(engine::Time::timeScale());
        c.found = Show(now);
        c.expected = Compare(cmp, now);
        c.ok = c.expected.empty();
        return c;
    }
    if (auto it = cond.find("count"); it != cond.end()) {
        c.subject = "count of " + it->get<std::string>();
        return finish(
            Value::Int(static_cast<int64_t>(engine::GameObject::FindGameObjectsWithTag(*it).size())));
    }
    if (auto it = cond.find("call"); it != cond.end()) {
        std::string op;
        c.subject = "call " + it->get<std::string>();
        // Resolves the object that owns the operation and puts the operation's own name into `op`.
        Resolved owner = ResolveOwner(it->get<std::string>(), op);
        if (!owner.ok()) {
            c.found = owner.error;
            return c;
        }
        std::vector<Value> args;
        // Each entry is converted on its own, so [[1, 2, 3]] passes one vector and [1, 2, 3]
        // passes three integers. Without "args" the operation is called with none.
        for (auto& a : cond.value("args", json::array())) args.push_back(FromJson(a));
        // The operation really runs when the condition is evaluated. Under wait_until that happens
        // again after each frame, so its side effects are repeated until the check holds.
        auto result = engine::Registry::Call(owner.value, op, args);
        if (!result) {
            c.found = "no operation '" + op + "' taking " + std::to_string(args.size()) + " arguments";
            return c;
        }
        return finish(*result);
    }
    // `ok` is still false here: expect fails at once, while wait_until keeps asking until its
    // timeout.
    c.subject = cond.dump();
    c.found = "an unknown kind of check";
    return c;
}

}  // namespace

// [SECTION] Steps ------------------------------------------------------------------------------------------

void ScenarioRunner::BeforeFrame(float dt) {
    // Both calls queue input for the frame about to run. A step that starts in AfterFrame
    // therefore has its press or touch played from the next frame on.
    state_->input.Update(dt);
    PlayTouches(dt);
}

// Advances the running touches by one frame. A touch takes at least two frames: Began alone in the
// first, then Moved in the following ones, with Ended added in the last. With "seconds" of 0,
// Moved and Ended come in the second frame.
void ScenarioRunner::PlayTouches(float dt) {
    std::vector<TouchPlay>& plays = state_->touches;
    // Fingers that lifted last frame are gone, unless their step has yet to see it.
    std::erase_if(plays, [](const TouchPlay& t) { return t.lifted && !t.awaited; });
    // Fractions from the top left to pixels from the bottom left, on the screen as it is now.
    const engine::Vector2 screen(engine::Screen::width(), engine::Screen::height());
    // On a screen of 1000 by 500, the fraction (0.25, 0.1) becomes the pixel (250, 450). The size
    // is read again each frame, so a touch keeps its relative place if the screen changes.
    auto pixels = [&](engine::Vector2 f) { return engine::Vector2(f.x * screen.x, (1.0f - f.y) * screen.y); };
    for (TouchPlay& t : plays) {
        if (t.lifted) continue;
        if (!t.down) {
            for (size_t k = 0; k < t.fingers.size(); ++k)
                engine::Input::QueueTouch(t.fingers[k], engine::TouchPhase::Began, pixels(t.from[k]));
            t.down = true;
            continue;
        }
        t.elapsed += dt;
        // The small margin keeps a rounding error in the summed frame times from adding one more
        // frame. A touch of 0.5 s at 0.25 s a frame is halfway in the frame after Began and lifts
        // in the one after that.
        const bool last = t.elapsed + 1e-9 >= t.seconds;
        // Capped at 1 so that a long last frame does not carry the finger past its end point; the
        // zero case avoids a division by 0.
        const float along = t.seconds > 0 ? static_cast<float>(std::min(1.0, t.elapsed / t.seconds)) : 1.0f;
        for (size_t k = 0; k < t.fingers.size(); ++k) {
            const engine::Vector2 at = pixels(t.from[k] + (t.to[k] - t.from[k]) * along);
            engine::Input::QueueTouch(t.fingers[k], engine::TouchPhase::Moved, at);
            // Queued after the Moved event and at the same point, so the finger arrives at its end
            // before it lifts.
            if (last) engine::Input::QueueTouch(t.fingers[k], engine::TouchPhase::Ended, at);
        }
        t.lifted = last;
    }
}

// Runs steps until one has to wait, so a row of instant steps finishes within one call. After a
// pass or a failure no further step runs and the same status is returned.
ScenarioRunner::Status ScenarioRunner::AfterFrame() {
    if (status_ != Status::Running) return status_;
    while (current_ < file_->steps.size()) {
        StepResult r = RunStep(current_);
        if (r == StepResult::Wait) return status_;
        if (r == StepResult::Fail) {
            status_ = Status::Failed;
            return status_;
        }
        ++current_;
        // Makes the next RunStep call treat its step as new and take fresh start times.
        state_->started = false;
    }
    status_ = Status::Passed;
    engine::Debug::Log("Scenario \"{}\": all {} steps passed", file_->name, file_->steps.size());
    return status_;
}

// Records and logs the message but leaves status_ alone. The caller must also return
// StepResult::Fail, on which AfterFrame ends the scenario.
void ScenarioRunner::Fail(size_t index, const std::string& what) {
    failure_ = "Scenario \"" + file_->name + "\": step " + std::to_string(index + 1) + " failed: " + what;
    engine::Debug::LogError(failure_);
}

// For a run that stops while steps remain. It does nothing once the scenario has passed or failed,
// so the message of an earlier failure is kept.
void ScenarioRunner::RunEnded(const std::string& limit) {
    if (status_ != Status::Running) return;
    status_ = Status::Failed;
    failure_ = "Scenario \"" + file_->name + "\": the run ended (" + limit + ") before step " +
               std::to_string(current_ + 1) + " of " + std::to_string(file_->steps.size()) + " finished";
    engine::Debug::LogError(failure_);
}

// Called after each frame for the same step until it returns something other than Wait. The first
// key found in the order below decides the kind of step, so one with both "wait" and "click" just
// waits.
ScenarioRunner::StepResult ScenarioRunner::RunStep(size_t i) {
    const json& step = file_->steps[i];
    StepState& s = *state_;
    const engine::Engine::Clock& clock = engine::Engine::Current().clock();
    // True in the first call for this step. Kinds that start something, such as input, touches and
    // scene loads, do so in that call alone; later calls check whether it has finished.
    const bool first = !s.started;
    if (first) {
        s.started = true;
        s.startTime = clock.time;
        s.startReal = clock.realtime;
        s.startFrame = clock.frameCount;
        s.inputId = 0;
        if (file_->watchesFiles) {
            // Index i belongs to step i + 1, and the size equals the number of steps begun, which
            // Evaluate relies on. Taken before the step acts, so files written by the step itself
            // count as written since it.
            file_->snapshots.resize(i + 1);
            file_->snapshots[i] = TakeSnapshot(file_->saveDir);
        }
    }
    // A missing key or one of the wrong type gives the default instead of an exception; `str` does
    // the same with empty text.
    auto num = [&](const char* key, double def) {
        auto it = step.find(key);
        return (it != step.end() && it->is_number()) ? it->get<double>() : def;
    };
    auto str = [&](const char* key) {
        auto it = step.find(key);
        return (it != step.end() && it->is_string()) ? it->get<std::string>() : std::string();
    };

    // Measured from the clock when the step began. The margin of 1e-9 keeps a sum of frame times
    // that falls a hair short from costing another frame.
    if (step.contains("wait"))
        return clock.time - s.startTime >= num("wait", 0) - 1e-9 ? StepResult::Done : StepResult::Wait;
    if (step.contains("wait_real"))
        return clock.realtime - s.startReal >= num("wait_real", 0) - 1e-9 ? StepResult::Done
                                                                          : StepResult::Wait;
    // With "wait_frames": 2, a step begun at frame count 10 is done at 12.
    if (step.contains("wait_frames"))
        return clock.frameCount - s.startFrame >= static_cast<uint64_t>(num("wait_frames", 0))
                   ? StepResult::Done
                   : StepResult::Wait;
    if (auto it = step.find("wait_until"); it != step.end()) {
        // Looked at before the timeout, so a condition that comes true in the very frame the time
        // runs out still passes. Either timeout may be given, or both; with neither, the step
        // waits until the run itself ends.
        Check c = Evaluate(*it, *file_);
        if (c.ok) return StepResult::Done;
        bool timedOut =
            (step.contains("timeout") && clock.time - s.startTime > num("timeout", 0)) ||
            (step.contains("timeout_real") && clock.realtime - s.startReal > num("timeout_real", 0));
        if (!timedOut) return StepResult::Wait;
        Fail(i, "timed out waiting until " + c.subject + " " + c.expected + ", found " + c.found);
        return StepResult::Fail;
    }
    // Looks once, in the call where its turn comes, and does not wait for the condition. Something
    // that needs a few frames to happen calls for wait_until.
    if (auto it = step.find("expect"); it != step.end()) {
        Check c = Evaluate(*it, *file_);
        if (c.ok) return StepResult::Done;
        Fail(i, "expected " + c.subject + " " + c.expected + ", found " + c.found);
        return StepResult::Fail;
    }
    if (step.contains("press") || step.contains("hold") || step.contains("key") || step.contains("axis")) {
        // The action is handed to the input script once; doing it in each call would start it
        // again after every frame.
        if (first) {
            if (step.contains("press"))
                s.inputId = s.input.Press(str("press"));
            else if (step.contains("hold"))
                s.inputId = s.input.Hold(str("hold"), static_cast<float>(num("seconds", 0)));
            else if (step.contains("key"))
                s.inputId = s.input.Key(str("key"));
            else
                s.inputId = s.input.SetAxis(str("axis"), static_cast<float>(num("value", 0)),
                                            static_cast<float>(num("seconds", 0)));
            // An id of 0 means that the name was not accepted. An axis is exempt from this test.
            if (s.inputId == 0 && !step.contains("axis")) {
                Fail(i, "'" + step.dump() + "' names no key or button");
                return StepResult::Fail;
            }
        }
        // Done once the action has been released (a press lasts one frame).
        return (!first && s.input.Done(s.inputId)) ? StepResult::Done : StepResult::Wait;
    }
    if (auto it = step.find("touch"); it != step.end()) {
        std::vector<TouchPlay>& plays = s.touches;
        if (first) {
            TouchPlay t;
            t.id = s.nextTouchId++;
            if (it->is_string()) {
                // The centre of what the path names, as the screen shows it now.
                Resolved r = Resolve(it->get<std::string>());
                engine::GameObject* g = r.ok() ? AsGameObject(r.value) : nullptr;
                auto* rt = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
                // `rt` is tested first: when it is set, `g` is set too, so the second half can use
                // it.
                if (!rt || !g->activeInHierarchy()) {
                    Fail(i, "touch " + it->get<std::string>() + ": " +
                                (!r.ok() ? r.error
                                 : !rt   ? "not a UI element"
                                         : "not shown"));
                    return StepResult::Fail;
                }
                // The reverse of the conversion in PlayTouches: a centre at pixel (250, 450) on a
                // 1000 by 500 screen gives the fraction (0.25, 0.1). It is taken once, so the
                // finger does not follow an element that moves afterwards.
                const engine::Vector2 c = rt->WorldRect().center();
                t.from = {
                    engine::Vector2(c.x / engine::Screen::width(), 1.0f - c.y / engine::Screen::height())};
            } else {
                ReadPoints(*it, "touch", t.from);  // checked when the file was read
            }
            // Without "to" the fingers stay where they went down. With it, the list is replaced by
            // one of the same length, as CheckStep made sure.
            t.to = t.from;
            if (auto to = step.find("to"); to != step.end()) ReadPoints(*to, "to", t.to);
            t.seconds = num("seconds", 0);
            t.awaited = !step.value("parallel", false);
            // Finger ids of a screen's ten: the lowest ones no running touch holds.
            for (int f = kFirstScenarioFinger; f < kFirstScenarioFinger + kMaxTouchFingers; ++f) {
                // If a parallel touch holds fingers 20 and 21, a new touch with one finger gets
                // 22. A lifted parallel touch keeps its ids until the next PlayTouches removes it.
                if (t.fingers.size() == t.from.size()) break;
                bool held = false;
                for (const TouchPlay& other : plays)
                    held = held ||
                           std::find(other.fingers.begin(), other.fingers.end(), f) != other.fingers.end();
                if (!held) t.fingers.push_back(f);
            }
            // Checked before the touch joins the list, so on failure none of its fingers goes
            // down.
            if (t.fingers.size() < t.from.size()) {
                Fail(i, "touch: more than ten fingers would be on the screen at once");
                return StepResult::Fail;
            }
            s.inputId = t.id;
            // Copied out first because `t` is moved from in the next statement.
            const bool awaited = t.awaited;
            plays.push_back(std::move(t));
            // A parallel touch lets the next step begin in this same call, before its own fingers
            // have gone down; PlayTouches puts them down at the next frame.
            return awaited ? StepResult::Wait : StepResult::Done;
        }
        // Done once the fingers have lifted (their Ended frame has run).
        auto mine =
            std::find_if(plays.begin(), plays.end(), [&](const TouchPlay& t) { return t.id == s.inputId; });
        if (mine == plays.end()) return StepResult::Done;
        if (!mine->lifted) return StepResult::Wait;
        // PlayTouches leaves an awaited touch in the list after the lift, so it has to be removed
        // here; until then its finger ids stay taken.
        plays.erase(mine);
        return StepResult::Done;
    }
    if (auto it = step.find("app"); it != step.end()) {
        const std::string e = it->get<std::string>();  // checked when the file was read
        if (e == "background") engine::Application::OnBackground();
        if (e == "foreground") engine::Application::OnForeground();
        if (e == "low_memory") engine::Application::OnLowMemory();
        if (e == "terminating") engine::Application::OnTerminating();
        return StepResult::Done;
    }
    // Works on the Button component directly and sends no finger through the input system. Whether
    // the button is shown is not tested in this step; a "touch" step does test it.
    if (step.contains("click")) {
        std::string path = str("click");
        Resolved r = Resolve(path);
        engine::GameObject* g = r.ok() ? AsGameObject(r.value) : nullptr;
        const engine::TypeInfo* buttonType = engine::Registry::FindType("Button");
        engine::Component* button = (g && buttonType) ? g->GetComponentByType(*buttonType) : nullptr;
        if (!button) {
            Fail(i, "click " + path + ": " +
                        (r.ok() ? (g ? "no Button on '" + g->Path() + "'" : "not an object") : r.error));
            return StepResult::Fail;
        }
        // What is tested is whether the registry could make the call; the value it returns is not
        // looked at.
        if (!engine::Registry::Call(Value::FromObject(button), "SimulateClick", {})) {
            Fail(i, "click " + path + ": the Button cannot be clicked");
            return StepResult::Fail;
        }
        return StepResult::Done;
    }
    // Passes when the operation exists and takes the arguments; its result is dropped. To test the
    // result, use "call" inside expect or wait_until.
    if (step.contains("call")) {
        std::string op;
        Resolved owner = ResolveOwner(str("call"), op);
        if (!owner.ok()) {
            Fail(i, "call: " + owner.error);
            return StepResult::Fail;
        }
        std::vector<Value> args;
        for (auto& a : step.value("args", json::array())) args.push_back(FromJson(a));
        if (!engine::Registry::Call(owner.value, op, args)) {
            Fail(i, "call " + str("call") + ": no operation '" + op + "' taking " +
                        std::to_string(args.size()) + " arguments");
            return StepResult::Fail;
        }
        return StepResult::Done;
    }
    if (step.contains("set")) {
        std::string member;
        Resolved owner = ResolveOwner(str("set"), member);
        if (!owner.ok()) {
            Fail(i, "set: " + owner.error);
            return StepResult::Fail;
        }
        // A step without "value" sets the member to null. The value is converted as in conditions,
        // so [0, 1, 0] sets a vector.
        if (!engine::Registry::Set(owner.value, member, FromJson(step.value("value", json())))) {
            Fail(i, "set " + str("set") + ": '" + member + "' cannot take " +
                        step.value("value", json()).dump());
            return StepResult::Fail;
        }
        return StepResult::Done;
    }
    // The first call asks for the scene and waits at least one frame, even when a scene of that
    // name is already active, so reloading the current scene does not count as done at once. There
    // is no timeout of its own.
    if (step.contains("load")) {
        std::string scene = str("load");
        if (first) {
            if (!engine::SceneManager::HasScene(scene)) {
                Fail(i, "load: no scene named \"" + scene + "\"");
                return StepResult::Fail;
            }
            engine::SceneManager::LoadScene(scene);
            return StepResult::Wait;
        }
        return engine::SceneManager::GetActiveScene().name() == scene ? StepResult::Done : StepResult::Wait;
    }
    // Reached when none of the known keys is in the step, for example after a spelling mistake.
    // The message shows the whole step.
    Fail(i, "unknown step " + step.dump());
    return StepResult::Fail;
}

}  // namespace app
