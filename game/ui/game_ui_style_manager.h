// GameUIStyleManager: the cross-scene holder of the game's nine shared text styles (fonts, sizes, colours,
// shadow and outline), which every StyleApplier label takes its look from. Also the TextStyles names and the
// Style record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "engine/ui/font.h"
#include "game/util/singleton.h"

enum class TextStyles : int32_t {
    HeadingStyleA = 0,
    HeadingStyleB = 1,
    HeadingStyleC = 2,
    ContentStyleA = 3,
    ContentStyleB = 4,
    ContentStyleC = 5,
    ButtonStyleA = 6,
    ButtonStyleB = 7,
    ButtonStyleC = 8,
};
REFLECT_ENUM(TextStyles, HeadingStyleA, HeadingStyleB, HeadingStyleC, ContentStyleA, ContentStyleB,
             ContentStyleC, ButtonStyleA, ButtonStyleB, ButtonStyleC)

// One text look.
struct Style {
    std::shared_ptr<engine::Font> font;  // none: the default face
    int fontSize = 24;                   // canvas units per em
    engine::Color fontColor{1.0f};
    bool ifShadow = false;
    engine::Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    bool ifOutline = false;
    engine::Color outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
};
REFLECT_OUT_OF_LINE(Style, PROP_RO(font, [](Self& s) { return s.font ? s.font->name() : std::string(); }),
                    FIELD(fontSize), FIELD(fontColor), FIELD(ifShadow), FIELD(shadowColor), FIELD(ifOutline),
                    FIELD(outlineColor))

class GameUIStyleManager : public Singleton<GameUIStyleManager> {
public:
    std::vector<Style> styles;  // indexed by TextStyles (scene set-up)

    // The style of that name, or none when the list is shorter.
    Style* GetStyle(TextStyles styleEnum);

    // The game's nine styles, in TextStyles order: bold gold, white and cyan headings; light, soft and
    // monospaced green contents; white-on-green, white-on-red and dark-on-light button captions.
    static std::vector<Style> GameStyles();

protected:
    void OnActivatedCallback() override {}
    void OnQuitCallback() override {}
};

REFLECT_OUT_OF_LINE(GameUIStyleManager, FIELD(styles), OP(GetStyle))

// The cross-scene object "GameUIStyleManager" with the game's styles (the splash's set-up).
engine::GameObject* CreateGameUIStyleManagerObject();
