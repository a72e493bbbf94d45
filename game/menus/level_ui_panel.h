// LevelUIPanel: the career level list. Opening it shows the levels up to the highest unlocked one open and
// that one chosen (the stored current level becomes it), scrolled into view; a press on an open level
// chooses it and shows play; a level beyond the highest unlocked one does nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

class LevelUIPanel : public engine::Component {
public:
    static inline engine::Ref<LevelUIPanel> instance;  // the list while it is open
    int currentLevel = 0;
    int totalUnlockedLevels = 0;
    std::vector<engine::Ref<engine::Button>> Levels;  // one button per career level, in order
    std::shared_ptr<engine::Sprite> LevelSelectSprite, LevelNormalSprite;
    engine::Ref<engine::GameObject> PlayButton;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel;  // the scrolled row of buttons

    static constexpr float kLevelStep = 464.24f;  // canvas units between two level buttons

    void Awake() override;      // becomes `instance`
    void OnEnable() override;   // reads "CurrentLevel" and "TotalUnlockedLevels", then UpdateLevelsUI
    void OnDisable() override;  // no `instance` while closed

    // Chooses an open level: its picture, "CurrentLevel" and the play button.
    void LevelButtonPressed(int index);
    // The loading screen, then "GamePlay" after the guided tutorial, else "TutorialOpenWorld".
    void Play();
    // Opens the levels up to the highest unlocked one, chooses it, scrolls to it and stores it as the
    // current level.
    void UpdateLevelsUI();
    // Places the content (totalUnlockedLevels - 1) level steps left of where it rests (`target` is not
    // used).
    void SnapTo(engine::RectTransform* target);

private:
    void SetPicture(size_t index, bool selected);
    float restX_ = 0.0f;  // the content's resting place, taken at the first scroll
    bool restKnown_ = false;
};

REFLECT_OUT_OF_LINE(LevelUIPanel, STATIC_FIELD(instance), FIELD(currentLevel), FIELD(totalUnlockedLevels),
                    FIELD(Levels), FIELD(PlayButton), FIELD(scrollRect), FIELD(contentPanel),
                    OP(LevelButtonPressed), OP(Play), OP(UpdateLevelsUI))
