// GameUIStyleManager: looking styles up and the game's own nine styles.
#include "game/ui/game_ui_style_manager.h"

#include <map>
#include <string>

namespace {

// A face of the DejaVu family, loaded once per file (the default face when the file cannot be loaded, after
// the font loader's error line).
std::shared_ptr<engine::Font> Face(const std::string& file) {
    static std::map<std::string, std::shared_ptr<engine::Font>> loaded;
    auto it = loaded.find(file);
    if (it != loaded.end()) return it->second;
    std::shared_ptr<engine::Font> font = engine::Font::Load("/usr/share/fonts/truetype/dejavu/" + file);
    if (!font) font = engine::Font::Default();
    loaded.emplace(file, font);
    return font;
}

Style Make(const std::string& file, int size, engine::Color color, bool shadow, engine::Color shadowColor,
           bool outline, engine::Color outlineColor) {
    Style s;
    s.font = Face(file);
    s.fontSize = size;
    s.fontColor = color;
    s.ifShadow = shadow;
    s.shadowColor = shadowColor;
    s.ifOutline = outline;
    s.outlineColor = outlineColor;
    return s;
}

}  // namespace

Style* GameUIStyleManager::GetStyle(TextStyles styleEnum) {
    const auto index = static_cast<size_t>(styleEnum);
    if (static_cast<int32_t>(styleEnum) < 0 || index >= styles.size()) return nullptr;
    return &styles[index];
}

std::vector<Style> GameUIStyleManager::GameStyles() {
    const engine::Color noColor(0.0f, 0.0f, 0.0f, 0.0f);
    const engine::Color softShadow(0.0f, 0.0f, 0.0f, 0.55f);
    const char* bold = "DejaVuSans-Bold.ttf";
    const char* regular = "DejaVuSans.ttf";
    return {
        // HeadingStyleA: big gold titles ("GOOD JOB!", result screens)
        Make(bold, 44, {1.0f, 0.80f, 0.16f, 1.0f}, true, softShadow, true, {0.30f, 0.12f, 0.0f, 1.0f}),
        // HeadingStyleB: white panel headings with a navy rim
        Make(bold, 32, {1.0f, 1.0f, 1.0f, 1.0f}, true, softShadow, true, {0.04f, 0.09f, 0.22f, 1.0f}),
        // HeadingStyleC: small cyan headings of side messages
        Make(bold, 24, {0.45f, 0.86f, 1.0f, 1.0f}, true, softShadow, false, noColor),
        // ContentStyleA: light body text
        Make(regular, 22, {0.93f, 0.95f, 0.98f, 1.0f}, true, {0.0f, 0.0f, 0.0f, 0.45f}, false, noColor),
        // ContentStyleB: soft secondary text
        Make(regular, 18, {0.72f, 0.78f, 0.88f, 1.0f}, false, noColor, false, noColor),
        // ContentStyleC: counters and timers
        Make("DejaVuSansMono-Bold.ttf", 22, {0.62f, 1.0f, 0.45f, 1.0f}, false, noColor, true,
             {0.02f, 0.16f, 0.04f, 1.0f}),
        // ButtonStyleA: captions of green confirm buttons
        Make(bold, 24, {1.0f, 1.0f, 1.0f, 1.0f}, true, {0.0f, 0.25f, 0.08f, 0.8f}, false, noColor),
        // ButtonStyleB: captions of red cancel buttons
        Make(bold, 22, {1.0f, 1.0f, 1.0f, 1.0f}, true, {0.35f, 0.02f, 0.02f, 0.8f}, false, noColor),
        // ButtonStyleC: dark captions of light buttons
        Make(bold, 20, {0.08f, 0.10f, 0.18f, 1.0f}, false, noColor, false, noColor),
    };
}

engine::GameObject* CreateGameUIStyleManagerObject() {
    engine::GameObject* g = engine::GameObject::Create("GameUIStyleManager");
    g->AddComponent<GameUIStyleManager>()->styles = GameUIStyleManager::GameStyles();
    return g;
}

REFLECT_DEFINE(Style)
REFLECT_DEFINE(GameUIStyleManager)
