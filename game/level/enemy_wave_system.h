// EnemyWaveSystem: the waves of the beat-'em-up arena and its hand-overs. Each wave sends its enemies in
// from both ends of the street, out of the camera's view; the next wave comes when the last one is down.
// The last blow of the last wave plays in slow motion, then the level-complete panel offers the city, a
// restart and an interstitial. Without a network the arena opens on the no-internet panel. A fallen player
// gets the game-over screen with the same hand-overs.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/text.h"
#include "packages/beatemup/fighter_unit.h"

class BeatUmUIManager;

// One wave: how many enemies come and how tough they are.
struct EnemyWave {
    int count = 3;
    int health = 60;  // each enemy's health
    int damage = 8;   // each enemy's punch (its kick does twice that)
};
REFLECT_OUT_OF_LINE(EnemyWave, FIELD(count), FIELD(health), FIELD(damage))

class EnemyWaveSystem : public engine::Component {
public:
    // The screens of BeatUmUIManager this system shows.
    static constexpr const char* kGameplayScreen = "Gameplay";
    static constexpr const char* kLevelCompleteScreen = "LevelComplete";
    static constexpr const char* kGameOverScreen = "GameOver";
    static constexpr const char* kInternetScreen = "InternetPanel";

    // ---- scene set-up
    int MaxAttackers = 2;               // enemies fighting at once; the others wait their turn
    std::vector<EnemyWave> EnemyWaves;  // in order
    float effectDuration = 1.2f;        // real seconds of slow motion after the last blow
    float slowMotionScale = 0.2f;       // the time scale meanwhile
    float secondsBetweenWaves = 2.0f;   // game seconds from a wave's end to the next one
    float spawnDistance = 14.0f;        // m along the street from the player where enemies appear
    int coinsPerEnemy = 25;             // paid into the saved coins at each enemy's fall
    engine::Ref<engine::GameObject> LEveCompletepanel;  // the level-complete panel
    engine::Ref<engine::GameObject> InternetPanel;      // the no-internet panel
    engine::Ref<BeatUmUIManager> ui;                    // the screen switcher
    engine::Ref<pkg::FighterUnit> player;               // the player's fighter
    engine::Ref<engine::Text> waveText;                 // "WAVE 2/3"
    engine::Ref<engine::Text> enemiesText;              // "ENEMIES 3"
    engine::Prefab enemyPrefab;                         // one enemy fighter
    engine::Ref<engine::GameObject> enemyParent;        // where enemies are made

    // ---- state
    int currentWave = 0;     // the wave being fought (0-based); EnemyWaves.size() once all are done
    int enemiesLeft = 0;     // alive in the current wave
    bool completed = false;  // the level-complete panel has been shown
    bool failed = false;     // the player fell

    engine::Event<> levelCompleted;

    void Start() override;

    void LoadMain_Gameplay();  // the open world ("DuskwebGamePlay")
    void Restart_Gameplay();   // this arena again
    void Show_InsAd();         // an interstitial
    void CloseGame();          // quits

    // Brings down every enemy of the current wave at once (testing and the scenario runner).
    void KillCurrentWave();

private:
    engine::Routine Run();
    engine::Routine FinishLevel();
    void SpawnWave(const EnemyWave& wave);
    void OnEnemyDown(pkg::FighterUnit& enemy);
    void OnPlayerDown();
    void UpdateTexts();

    std::vector<engine::Ref<pkg::FighterUnit>> alive_;
};

REFLECT_OUT_OF_LINE(EnemyWaveSystem, FIELD(MaxAttackers), FIELD(EnemyWaves), FIELD(effectDuration),
                    FIELD(LEveCompletepanel), FIELD(InternetPanel), FIELD(currentWave), FIELD(enemiesLeft),
                    FIELD(completed), FIELD(failed), OP(LoadMain_Gameplay), OP(Restart_Gameplay),
                    OP(Show_InsAd), OP(CloseGame), OP(KillCurrentWave))
