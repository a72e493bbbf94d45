// Building the cross-scene managers and the direct-start bootstrap.
#include "scenes/splash/cross_scene_managers.h"

#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/audio/global_sound_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_data_handler.h"
#include "game/core/global_game_manager.h"
#include "game/ui/game_ui_style_manager.h"

namespace scenes {

namespace {

std::vector<std::pair<std::string, std::function<void()>>>& ExtraBuilders() {
    static std::vector<std::pair<std::string, std::function<void()>>> builders;
    return builders;
}

// A silent-until-asked player on a child object. Menu players keep playing through a listener pause.
engine::AudioSource* Player(engine::GameObject* parent, const std::string& name, bool loop = false,
                            bool menuSound = false) {
    auto* source = engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    source->ignoreListenerPause = menuSound;
    return source;
}

void CreateSoundManager() {
    engine::GameObject* root = engine::GameObject::Create("SoundManager");
    auto* sound = root->AddComponent<SoundManager>();
    sound->bgAmbientCity = Player(root, "BgAmbientCity", true);
    sound->bgMission = Player(root, "BgMission", true);
    sound->wantedLevelSource = Player(root, "WantedLevelVoice");
    sound->effects = Player(root, "Effects");
    sound->phoneRing = Player(root, "PhoneRing", true);
    sound->officerDownSource = Player(root, "OfficerDown");
    sound->UseLibraryClips();
}

void CreateGlobalSoundManager() {
    engine::GameObject* root = engine::GameObject::Create("GlobalSoundManager");
    auto* sound = root->AddComponent<GlobalSoundManager>();
    sound->audioSource = Player(root, "Music", false, true);
    sound->effectAudioSource = Player(root, "Effects", false, true);
    sound->UseLibraryClips();
}

}  // namespace

void CreateCrossSceneManagers() {
    engine::GameObject::Create("GlobalDataHandler")->AddComponent<GlobalDataHandler>();
    engine::GameObject::Create("GlobalGameManager")->AddComponent<GlobalGameManager>();
    CreateSoundManager();
    CreateGlobalSoundManager();
    CreateGameUIStyleManagerObject();  // every StyleApplier label takes its look from it
    for (auto& [name, build] : ExtraBuilders()) build();
}

void AddCrossSceneManagerBuilder(const std::string& name, std::function<void()> build) {
    for (auto& entry : ExtraBuilders()) {
        if (entry.first == name) {
            entry.second = std::move(build);
            return;
        }
    }
    ExtraBuilders().emplace_back(name, std::move(build));
}

bool BootstrapCrossSceneManagers() {
    if (engine::Engine::Current().inBatch()) {
        engine::Debug::LogError(
            "BootstrapCrossSceneManagers was called inside a scene build; call it before loading the scene");
        return false;
    }
    if (!GlobalGameManager::Instance() || !GlobalDataHandler::Instance() || !GameUIStyleManager::Instance())
        CreateCrossSceneManagers();
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    return store && store->LoadAllNow();
}

}  // namespace scenes
