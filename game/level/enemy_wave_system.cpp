// EnemyWaveSystem: waves in a routine, the enemies' falls counted through their death events.
#include "game/level/enemy_wave_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/stats.h"
#include "engine/io/application.h"
#include "game/ads/custom_admanager.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"
#include "game/ui/beat_um_ui_manager.h"
#include "packages/beatemup/fighter_brains.h"

using engine::Vector3;

// Runs the arena as one routine: spawn a wave, wait until its enemies are down or the player has
// fallen, pause, repeat, then play the finish. The routine and the death events meet in shared
// state: SpawnWave sets enemiesLeft, an enemy's death event lowers it, and the player's death
// event sets failed. The routine tests failed when a wave's wait ends and again before the win is
// declared, so a fallen player does not also get the level-complete screen.
void EnemyWaveSystem::Start() {
    // Without configured waves the arena runs one default wave: 3 enemies with 60 health and 8
    // punch damage.
    if (EnemyWaves.empty()) EnemyWaves = {EnemyWave{}};
    // The limit is a static of the enemy AI class, so it holds for all enemies at once; a scene
    // value of 0 or less becomes 1.
    pkg::EnemyFighterAI::maxAttackers = std::max(1, MaxAttackers);
    // The fight screen comes up behind the fader as the arena opens.
    if (ui) ui->ShowMenu(kGameplayScreen);
    if (pkg::FighterUnit* p = player.get()) p->died.Add(this, [this](pkg::FighterUnit&) { OnPlayerDown(); });
    if (engine::Application::internetReachability() ==
        engine::Application::NetworkReachability::NotReachable) {
        // The arena still plays; the notice says why no ads or offers show.
        if (ui)
            ui->ShowMenu(kInternetScreen, false);
        else if (InternetPanel)
            InternetPanel->SetActive(true);
    }
    StartRoutine(Run());
}

engine::Routine EnemyWaveSystem::Run() {
    for (currentWave = 0; currentWave < static_cast<int>(EnemyWaves.size()); ++currentWave) {
        SpawnWave(EnemyWaves[currentWave]);
        // A wave from which nothing could be spawned leaves enemiesLeft at 0 and passes at once
        // instead of blocking the arena.
        co_await engine::WaitUntil([this] { return enemiesLeft == 0 || failed; });
        if (failed) co_return;
        // The last wave has no pause after it, so the slow motion follows the last blow directly.
        if (currentWave + 1 < static_cast<int>(EnemyWaves.size())) co_await engine::Wait(secondsBetweenWaves);
    }
    co_await FinishLevel();
}

engine::Routine EnemyWaveSystem::FinishLevel() {
    // The last blow in slow motion, on real time so the slowed clock does not stretch it.
    engine::Time::SetTimeScale(slowMotionScale);
    co_await engine::WaitRealtime(effectDuration);
    engine::Time::SetTimeScale(1.0f);
    // The player can still fall during the slow motion. The time scale is restored before this
    // exit, so the game-over screen does not inherit the slowed clock.
    if (failed) co_return;
    completed = true;
    engine::Debug::Log("Beat-'em-up arena cleared: " + std::to_string(EnemyWaves.size()) + " waves");
    if (ui)
        ui->ShowMenu(kLevelCompleteScreen);
    else if (LEveCompletepanel)
        LEveCompletepanel->SetActive(true);
    levelCompleted.Invoke();
}

void EnemyWaveSystem::SpawnWave(const EnemyWave& wave) {
    // The count restarts at 0 and grows per enemy really made, not from wave.count, so a failed
    // spawn cannot leave the wave waiting for an enemy that does not exist.
    alive_.clear();
    enemiesLeft = 0;
    const Vector3 centre = player ? player->transform()->position() : transform()->position();
    for (int i = 0; i < wave.count; ++i) {
        // Alternate ends of the street, each a little further back, in the street's depth.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // The integer division i / 2 moves the enemies back in pairs: with spawnDistance 14 the
        // offsets are +14, -14, +15.5, -15.5, +17.
        Vector3 at(centre.x + side * (spawnDistance + 1.5f * (i / 2)), centre.y,
                   engine::Random::Range(-2.0f, 2.0f));
        if (player) {
            at.x = std::clamp(at.x, player->boundsX.x, player->boundsX.y);
            // Clamping can put an enemy right beside the player, who then gets it from the other
            // side. With the player at x 18 and the street ending at 20, the offset +14 gives 32,
            // is clamped to 20, only 2 m away, and becomes 18 - 14 = 4. The second clamp covers a
            // street that is short on that side too.
            if (std::fabs(at.x - centre.x) < 6.0f) at.x = centre.x - side * spawnDistance;  // the street ends
            at.x = std::clamp(at.x, player->boundsX.x, player->boundsX.y);
        }
        engine::GameObject* g = engine::Instantiate(enemyPrefab, at, engine::kQuatIdentity,
                                                    enemyParent ? enemyParent->transform() : nullptr);
        auto* unit = g ? g->GetComponent<pkg::FighterUnit>() : nullptr;
        if (!unit) {
            engine::Debug::LogError("EnemyWaveSystem: the enemy template has no FighterUnit");
            continue;
        }
        unit->maxHealth = unit->health = wave.health;
        unit->punchDamage = wave.damage;
        unit->kickDamage = wave.damage * 2;
        if (player) {
            // Enemies share the player's street limits, so neither side can stand where the other
            // cannot follow.
            unit->boundsX = player->boundsX;
            unit->boundsZ = player->boundsZ;
        }
        unit->died.Add(this, [this](pkg::FighterUnit& down) { OnEnemyDown(down); });
        alive_.emplace_back(unit);
        ++enemiesLeft;
    }
    UpdateTexts();
}

void EnemyWaveSystem::OnEnemyDown(pkg::FighterUnit& enemy) {
    // The count drops at the fall, not when the body is removed, so bodies may still lie there
    // when the next wave arrives.
    enemiesLeft = std::max(0, enemiesLeft - 1);
    engine::Stats::Add("combat.enemies_killed");
    if (GlobalGameManager* game = GlobalGameManager::Instance(); game && game->gameStateController)
        game->gameStateController->addToCoins(coinsPerEnemy);
    engine::Destroy(enemy.gameObject(), 3.0f);  // lies a moment, then goes
    UpdateTexts();
}

void EnemyWaveSystem::OnPlayerDown() {
    // The first result stands: a fall after the win is ignored, and a second fall does not show
    // the screen again.
    if (completed || failed) return;
    failed = true;
    if (ui) ui->ShowMenu(kGameOverScreen);
}

void EnemyWaveSystem::KillCurrentWave() {
    // The loop walks a copy, so a change to alive_ set off by the hits cannot upset it. Each hit
    // equals the enemy's remaining health, and the falls go through the usual death event with its
    // coins and counting.
    const std::vector<engine::Ref<pkg::FighterUnit>> wave = alive_;
    for (const engine::Ref<pkg::FighterUnit>& unit : wave)
        if (unit && !unit->isDead()) unit->TakeHit(unit->health, unit->transform()->position().x - 1.0f);
}

void EnemyWaveSystem::UpdateTexts() {
    const int waves = static_cast<int>(EnemyWaves.size());
    // After the last wave currentWave equals the number of waves, so min keeps the label at "WAVE
    // 3/3" instead of "WAVE 4/3".
    if (waveText)
        waveText->text =
            "WAVE " + std::to_string(std::min(currentWave + 1, waves)) + "/" + std::to_string(waves);
    if (enemiesText) enemiesText->text = "ENEMIES " + std::to_string(enemiesLeft);
}

void EnemyWaveSystem::LoadMain_Gameplay() {
    // The time scale belongs to the engine, not the scene, so leaving during the slow motion would
    // otherwise slow the next scene as well.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene("DuskwebGamePlay");
}

void EnemyWaveSystem::Restart_Gameplay() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene("BeatumupGameplay");
}

void EnemyWaveSystem::Show_InsAd() {
    if (CustomAdmanager* ads = CustomAdmanager::instance.get()) ads->ShowAvailable_ad();
}

void EnemyWaveSystem::CloseGame() { engine::Application::Quit(); }

REFLECT_DEFINE(EnemyWave)
REFLECT_DEFINE(EnemyWaveSystem)
