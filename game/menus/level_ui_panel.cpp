// LevelUIPanel: the career list's pictures, locks, scroll and play.
#include "game/menus/level_ui_panel.h"

#include "engine/core/scene.h"
#include "engine/io/prefs.h"
#include "engine/ui/canvas.h"
#include "game/core/pref_keys.h"
#include "game/menus/menu_flow.h"
#include "game/menus/ui_level_select_thumb.h"

using engine::GameObject;

// Keeps the career list in step with two stored numbers, the highest unlocked level and the
// current one, both zero-based positions in Levels. Opening the list reads them and redraws it
// through UpdateLevelsUI, which chooses the highest unlocked level, scrolls to it and stores it. A
// press on an open level moves the choice and stores it again. Play passes on no level, only a
// scene name; the choice stays in the stored prefs.
void LevelUIPanel::Awake() { instance = this; }

void LevelUIPanel::OnEnable() {
    instance = this;
    currentLevel = engine::Prefs::GetInt(PrefKeys::CurrentLevel, 0);
    totalUnlockedLevels = engine::Prefs::GetInt(PrefKeys::TotalUnlockedLevels, 0);
    UpdateLevelsUI();
}

void LevelUIPanel::OnDisable() {
    // Another panel may have become `instance` since, and its entry must stay.
    if (instance.get() == this) instance = nullptr;
}

void LevelUIPanel::SetPicture(size_t index, bool selected) {
    // An index past the end and an empty entry both end as null, so callers need no check of their
    // own.
    engine::Button* button = index < Levels.size() ? Levels[index].get() : nullptr;
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) {
        const auto& sprite = selected ? LevelSelectSprite : LevelNormalSprite;
        // Without a sprite for this state the button keeps the picture it has.
        if (sprite) image->sprite = sprite;
    }
    if (auto* thumb = button->GetComponent<UILevelSelectThumb>())
        if (GameObject* highlight = thumb->selectedImage.get()) highlight->SetActive(selected);
}

void LevelUIPanel::UpdateLevelsUI() {
    // The bound is inclusive because the number is a position: 2 opens levels 0, 1 and 2. Locks
    // beyond it are left as they were.
    for (int i = 0; i <= totalUnlockedLevels && i < static_cast<int>(Levels.size()); ++i) {
        SetPicture(static_cast<size_t>(i), false);
        if (engine::Button* button = Levels[static_cast<size_t>(i)].get())
            if (engine::Transform* lock = button->transform()->Find("centre/lock"))
                lock->gameObject()->SetActive(false);
    }
    // Comes after the loop, which has just given this level the normal picture too.
    SetPicture(static_cast<size_t>(totalUnlockedLevels), true);
    SnapTo(nullptr);
    engine::Prefs::SetInt(PrefKeys::CurrentLevel, totalUnlockedLevels);
}

void LevelUIPanel::SnapTo(engine::RectTransform*) {
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* content = contentPanel.get();
    if (!content) return;
    // Measured from where the content rests, so that opening the list again lands on the same level.
    engine::Vector2 at = content->anchoredPosition();
    if (!restKnown_) {
        restX_ = at.x;
        restKnown_ = true;
    }
    // With 3 unlocked the row moves (3 - 1) * -464.24 = -928.48 from rest; with 1 it stays, and
    // with 0 it moves one step right.
    at.x = restX_ + static_cast<float>(totalUnlockedLevels - 1) * -kLevelStep;
    content->SetAnchoredPosition(at);
}

void LevelUIPanel::LevelButtonPressed(int index) {
    if (index > totalUnlockedLevels) return;
    // Redraws every open level, so the one chosen before loses its highlight without being
    // remembered.
    for (int i = 0; i <= totalUnlockedLevels && i < static_cast<int>(Levels.size()); ++i)
        SetPicture(static_cast<size_t>(i), i == index);
    engine::Prefs::SetInt(PrefKeys::CurrentLevel, index);
    currentLevel = index;
    if (GameObject* play = PlayButton.get()) play->SetActive(true);
}

void LevelUIPanel::Play() {
    // A missing key reads as 0, so the tutorial counts as not done.
    const bool tutorialDone = engine::Prefs::GetInt(PrefKeys::TutorialDone, 0) == 1;
    // A new player gets the guided tutorial first; a build without its scene plays the level, so the
    // button never leaves the player in the menu.
    const char* scene = tutorialDone || !engine::SceneManager::HasScene("TutorialOpenWorld")
                            ? "GamePlay"
                            : "TutorialOpenWorld";
    menu_flow::LoadScene(scene, true);
}

REFLECT_DEFINE(LevelUIPanel)
