// ObjectiveManager: typing, holding and clearing the objective panel.
#include "game/missions/objective_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/debug.h"
#include "game/audio/sound_manager.h"

namespace {

// Presents one objective at a time from StartText to the cleared panel. StartText prepares the
// labels and hands a copy of the statement to TypeStatement, which appends it piece by piece,
// holds it and then clears everything. The copy keeps a running routine unaffected when a later
// call overwrites objectivetext.
std::string UpperCase(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Bytes of the UTF-8 character that starts at `text[i]` (1 for a stray continuation byte).
size_t CharacterLength(const std::string& text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xE2 means 3 bytes.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Clamped for a character cut off at the end of the text. The result is at least 1 for a valid
    // index, so the typing loop advances.
    return std::min(length, text.size() - i);
}

}  // namespace

void ObjectiveManager::Awake() {
    if (!instance) instance = this;
}

void ObjectiveManager::Start() { instance = this; }

void ObjectiveManager::OnDestroy() {
    // Another manager may have taken over the instance in its Start; that one must stay
    // registered.
    if (instance.get() == this) instance = nullptr;
}

bool ObjectiveManager::isShowing() const { return panel && panel->activeSelf(); }

void ObjectiveManager::StartText(std::string str, std::string mState) {
    objectivetext = UpperCase(std::move(str));
    if (missionStatement) missionStatement->text = mState;
    if (panel) panel->SetActive(true);
    if (!txt) {
        engine::Debug::LogError("ObjectiveManager: `txt` is not set; the objective \"{}\" is not shown",
                                objectivetext);
        return;
    }
    StartRoutine(TypeStatement(objectivetext));
}

engine::Routine ObjectiveManager::TypeStatement(std::string statement) {
    for (size_t i = 0; i < statement.size();) {
        const size_t length = CharacterLength(statement, i);
        if (txt) txt->text += statement.substr(i, length);  // whole characters, never half a glyph
        i += length;
        co_await engine::Wait(kSecondsPerCharacter);
    }
    co_await engine::Wait(kHoldSeconds);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopObjectiveSound();
    if (txt) txt->text.clear();
    if (missionStatement) missionStatement->text.clear();
    if (panel) panel->SetActive(false);
}

REFLECT_DEFINE(ObjectiveManager)
