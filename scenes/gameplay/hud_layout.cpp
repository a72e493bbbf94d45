// HudLayout: the three arrangements of the game-play HUD, in canvas units from the canvas's corners.
#include "scenes/gameplay/hud_layout.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "packages/joystick/on_screen_controls.h"
#include "scenes/gameplay/gameplay_ui_kit.h"

namespace scenes::gameplay {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = gameplay_ui;
using Arrangement = HudLayout::Arrangement;

namespace {

constexpr float kShortBelow = 600.0f;  // canvas heights under this take the short arrangement

GameObject* At(GameObject* root, const char* path) { return root ? root->FindChild(path) : nullptr; }

engine::RectTransform* Rt(GameObject* g) { return dynamic_cast<engine::RectTransform*>(g->transform()); }

// Pins `g` by its own `anchor` corner to the same corner of its parent, `position` away, at `scale` (and
// `size` when one is given).
void Put(GameObject* g, Vector2 anchor, Vector2 position, float scale = 1.0f, Vector2 size = Vector2(0.0f)) {
    engine::RectTransform* rt = g ? Rt(g) : nullptr;
    if (!rt) return;
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    if (size.x > 0.0f) rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    rt->SetLocalScale(Vector3(scale, scale, 1.0f));
}

// Shrinks a centred card to fit the canvas with a margin (never grows it).
void Fit(GameObject* card, float width, float height) {
    engine::RectTransform* rt = card ? Rt(card) : nullptr;
    if (!rt) return;
    const Vector2 size = rt->rect().size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const float s = std::min({1.0f, (width - 32.0f) / size.x, (height - 32.0f) / size.y});
    rt->SetLocalScale(Vector3(s, s, 1.0f));
}

// Where an action button stands in the grid left of the transform buttons: column 0 nearest them, row 0
// at the bottom.
struct Cell {
    int column, row;
};
const std::map<std::string, std::map<std::string, Cell>>& ActionCells() {
    static const std::map<std::string, std::map<std::string, Cell>> cells = {
        {"RobotControls",
         {{"JumpButton", {0, 0}},
          {"DropButton", {0, 0}},
          {"PunchButton", {0, 1}},
          {"RopeButton", {1, 0}},
          {"RopeButtonDim", {1, 0}},
          {"WebButton", {1, 1}},
          {"WeaponButton", {2, 0}},
          {"AimButton", {2, 1}}}},
        {"BikeControls", {{"BoostButton", {0, 0}}}},
        {"CarControls", {{"BoostButton", {0, 0}}, {"GasButton", {0, 1}}}},
        {"FlyingCarControls",
         {{"BoostButton", {0, 0}},
          {"FireButton", {0, 1}},
          {"DiveButton", {1, 0}},
          {"ClimbButton", {1, 1}},
          {"MissileButton", {0, 2}}}},
        {"TankControls", {{"FireButton", {0, 0}}}},
    };
    return cells;
}

bool IsFormButton(const std::string& name) {
    return name == "RobotButton" || name == "BikeButton" || name == "CarButton" ||
           name == "FlyingCarButton" || name == "TankButton";
}

}  // namespace

Arrangement HudLayout::ArrangementFor(Vector2 size) {
    if (size.x < size.y) return Arrangement::Portrait;
    return size.y < kShortBelow ? Arrangement::Short : Arrangement::Wide;
}

void HudLayout::LateUpdate() {
    GameObject* h = hud.get();
    if (!h) return;
    const Vector2 size = Rt(h)->rect().size();
    const int touch = pkg::OnScreenControls::shown() ? 1 : 0;
    const engine::Text* text = hint_.get();
    const bool hintChanged = text && text->text != laidHint_;
    if (size == laidSize_ && touch == laidTouch_ && !hintChanged) return;
    Apply();
}

void HudLayout::OnDestroy() {
    if (!powerSaved_) return;
    if (GameObject* power = At(permanentHud.get(), "PlayerPower"))
        Put(power, ui::kTopLeft, powerPosition_, powerScale_.x);
}

void HudLayout::Apply() {
    GameObject* h = hud.get();
    if (!h) return;
    const Vector2 size = Rt(h)->rect().size();
    const float W = size.x, H = size.y;
    const bool touch = pkg::OnScreenControls::shown();
    const Arrangement a = ArrangementFor(size);
    const bool shortScreen = a == Arrangement::Short, portrait = a == Arrangement::Portrait;
    laidSize_ = size;
    laidTouch_ = touch ? 1 : 0;

    // ---- the key hint strip at the bottom, as high as its text needs
    float formBase = shortScreen ? 14.0f : 64.0f;
    if (GameObject* strip = At(h, "ControlsHint")) {
        GameObject* line = At(strip, "Text");
        auto* text = line ? line->GetComponent<engine::Text>() : nullptr;
        hint_ = text;
        const float width = std::min(W - 48.0f, 1180.0f);
        Put(strip, ui::kBottom, Vector2(0.0f, 10.0f), 1.0f, Vector2(width, 40.0f));
        float height = 34.0f;
        if (text) {
            text->fontSize = shortScreen ? 15 : 16;
            height = std::max(height, text->preferredHeight() + 12.0f);
            laidHint_ = text->text;
        }
        Put(strip, ui::kBottom, Vector2(0.0f, 10.0f), 1.0f, Vector2(width, height));
        if (!touch) formBase = std::max(formBase, 10.0f + height + 10.0f);
    }

    // ---- top left: pause, the power bar (permanent HUD), the offers below
    Put(At(h, "PauseButton"), ui::kTopLeft, shortScreen ? Vector2(24.0f, -16.0f) : Vector2(24.0f, -20.0f),
        shortScreen ? 0.9f : 1.0f);
    if (GameObject* power = At(permanentHud.get(), "PlayerPower")) {
        if (!powerSaved_) {
            powerSaved_ = true;
            powerPosition_ = Rt(power)->anchoredPosition();
            powerScale_ = Vector2(power->transform()->localScale().x);
        }
        if (portrait)
            Put(power, ui::kTopLeft, Vector2(24.0f, -100.0f));
        else if (shortScreen)
            Put(power, ui::kTopLeft, Vector2(92.0f, -18.0f), 0.8f);
        else
            Put(power, ui::kTopLeft, Vector2(108.0f, -24.0f));
    }
    const float offerScale = shortScreen ? 0.85f : 1.0f;
    const float offersTop = portrait ? 162.0f : shortScreen ? 88.0f : 104.0f;
    const float offerStep = shortScreen ? 48.0f : 58.0f;
    Put(At(h, "GiftButton"), ui::kTopLeft, Vector2(24.0f, -offersTop), offerScale);
    Put(At(h, "NewCarButton"), ui::kTopLeft, Vector2(24.0f, -(offersTop + offerStep)), offerScale);
    // The new car's name hangs under its button: the beat-'em-up group leaves it room.
    Put(At(h, "SecretMode"), ui::kTopLeft, Vector2(24.0f, -(offersTop + offerStep * 2.0f + 22.0f)),
        offerScale);

    // ---- top centre: points, timer, the quest's cargo chip
    Put(At(h, "PointsPanel"), ui::kTop, Vector2(0.0f, shortScreen ? -10.0f : -14.0f),
        portrait || shortScreen ? 0.8f : 1.0f);
    if (portrait) {
        Put(At(h, "Timer"), ui::kTopLeft, Vector2(362.0f, -100.0f));
        Put(At(h, "QuestCargo"), ui::kTopLeft, Vector2(256.0f, -offersTop));
    } else if (shortScreen) {
        Put(At(h, "Timer"), ui::kTop, Vector2(0.0f, -80.0f), 0.85f);
        Put(At(h, "QuestCargo"), ui::kTop, Vector2(172.0f, -80.0f), 0.85f);
    } else {
        Put(At(h, "Timer"), ui::kTop, Vector2(0.0f, -102.0f));
        Put(At(h, "QuestCargo"), ui::kTop, Vector2(202.0f, -102.0f));
    }

    // ---- top right: the coins stay where the permanent HUD has them (22..80 from the top); the minimap,
    // the stars under it, the video offer beside the coins (under the stars when upright)
    const float mapTop = shortScreen ? 88.0f : 92.0f;
    const float map = shortScreen ? 150.0f : portrait ? 200.0f : std::clamp(H - 450.0f, 140.0f, 200.0f);
    Put(At(h, "Minimap"), ui::kTopRight, Vector2(-18.0f, -mapTop), 1.0f, Vector2(map));
    const float starsTop = mapTop + map + (shortScreen ? 6.0f : 8.0f);
    Put(At(h, "WantedLevel"), ui::kTopRight, Vector2(-18.0f, -starsTop), shortScreen ? 0.8f : 1.0f);
    if (portrait)
        Put(At(h, "VideoCoinsButton"), ui::kTopRight, Vector2(-18.0f, -(starsTop + 58.0f)));
    else
        Put(At(h, "VideoCoinsButton"), ui::kTopRight, Vector2(-244.0f, -22.0f), shortScreen ? 0.7f : 1.0f);

    // ---- the objective banner and the quest's objective: scaled into the room between the side columns
    const float bannerRoom = portrait ? W - 48.0f : shortScreen ? W - 446.0f : W - 512.0f;
    const float bannerTop = portrait ? 420.0f : shortScreen ? 128.0f : 160.0f;
    for (GameObject* banner : {At(canvas.get(), "ObjectivePanel"), At(h, "QuestObjectivePanel")}) {
        if (!banner) continue;
        const float width = Rt(banner)->rect().width;
        Put(banner, ui::kTop, Vector2(0.0f, -bannerTop),
            width > 0.0f ? std::min(1.0f, bannerRoom / width) : 1.0f);
    }

    // ---- the tutorial's lesson strip: in the gap between the stick and the action buttons, above them
    if (GameObject* lessons = At(h, "TutorialLessons")) {
        if (portrait)
            Put(lessons, ui::kBottom, Vector2(0.0f, 330.0f));
        else if (shortScreen)
            Put(lessons, ui::kBottom, Vector2(0.0f, 168.0f), 0.85f);
        else
            Put(lessons, ui::kBottom, Vector2(-194.0f, 70.0f), 0.85f);
    }

    // ---- overlays over the HUD: shrunk to fit
    Fit(At(h, "WeaponSlot/Card"), W, H);
    Fit(At(h, "QuestCallPanel"), W, H);

    // ---- each form's controls: the stick bottom left, the transform buttons bottom right, the action
    // buttons left of them
    // With the key hints shown, the buttons that stay (the weapon button) stand above the strip too.
    auto cell = [&](Cell c) {
        if (shortScreen)
            return Vector2(-346.0f - 134.0f * float(c.column),
                           (touch ? 14.0f : formBase) + 72.0f * float(c.row));
        return Vector2(-226.0f - 134.0f * float(c.column), (touch ? 64.0f : formBase) + 76.0f * float(c.row));
    };
    for (const auto& [group, cells] : ActionCells()) {
        GameObject* g = At(h, group.c_str());
        if (!g) continue;
        for (const char* stick : {"MoveStick", "SteerStick"})
            Put(At(g, stick), ui::kBottomLeft, shortScreen ? Vector2(24.0f, 14.0f) : Vector2(40.0f, 64.0f),
                1.0f, Vector2(shortScreen ? 160.0f : 190.0f));
        for (const auto& [name, where] : cells) {
            Cell c = where;
            if (portrait && c.column == 2)
                c = Cell{1 - c.row, 2};                     // two columns upright: weapon and aim on top
            if (shortScreen && c.row == 2) c = Cell{2, 0};  // no third row under the lesson strip
            if (!touch) c = Cell{0, 0};  // the one that stays with the keys (the weapon) beside the forms
            Put(At(g, name.c_str()), ui::kBottomRight, cell(c));
        }
        // The transform buttons in the order they were made (the first one lowest).
        std::vector<GameObject*> forms;
        GameObject* holder = At(g, "TransformButtons");
        for (GameObject* parent : {g, holder}) {
            if (!parent) continue;
            for (int i = 0; i < parent->transform()->childCount(); ++i) {
                GameObject* c = parent->transform()->GetChild(i)->gameObject();
                if (IsFormButton(c->name())) forms.push_back(c);
            }
        }
        for (size_t i = 0; i < forms.size(); ++i) {
            if (shortScreen) {
                const float column = float(1 - i % 2), row = float(i / 2);  // read left to right
                Put(forms[i], ui::kBottomRight, Vector2(-24.0f - 159.0f * column, formBase + 48.5f * row),
                    0.85f);
            } else {
                Put(forms[i], ui::kBottomRight, Vector2(-24.0f, formBase + 58.0f * float(i)));
            }
        }
    }
}

}  // namespace scenes::gameplay
