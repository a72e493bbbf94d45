// TestAdOverlay: builds and updates the on-screen test ad and banner strips with the engine's UI widgets.
#include "packages/ads/test_ad_overlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "packages/ads/ads_config.h"

namespace pkg {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

const Color kMarkYellow{1.0f, 0.77f, 0.0f, 1.0f};
const Color kInk{0.08f, 0.08f, 0.1f, 1.0f};
const Color kPaper{0.97f, 0.97f, 0.95f, 1.0f};
const Color kMuted{0.35f, 0.35f, 0.4f, 1.0f};

// The cast is unchecked, so pass only objects made by CreateUIObject, as this file does.
RectTransform* Rect(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

// A child element anchored at `anchor` (a fraction of the parent) with its pivot there too.
GameObject* Element(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* g = engine::CreateUIObject(name, parent);
    RectTransform* r = Rect(g);
    // Anchor and pivot being the same point makes `position` an inset from that point of the
    // parent. With {1, 1} and {-24, -24}, the element's top-right corner sits 24 units in from the
    // parent's top-right corner.
    r->SetAnchors(anchor, anchor);
    r->SetPivot(anchor);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return g;
}

engine::Image* Fill(GameObject* g, const Color& color, bool raycast = false) {
    // Raycasts are off unless asked for, so decoration takes no pointers. Only the backdrop, the
    // close button and the banner strips turn them on.
    auto* image = g->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* Label(GameObject* parent, const char* name, const std::string& text, int size,
                    const Color& color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    GameObject* g = engine::CreateUIObject(name, parent);
    Rect(g)->Stretch();
    auto* t = g->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

// Assigns only a changed text, so an unchanged label keeps its layout.
void SetText(engine::Text* label, std::string text) {
    // A label whose object is gone arrives as null and is skipped.
    if (label && label->text != text) label->text = std::move(text);
}

// A kind other than the two named here is shown as plain "Video", so a new kind still gets a
// heading.
const char* KindName(const FullScreenAd& ad) {
    if (ad.kind == "interstitial") return "Interstitial";
    if (ad.kind == "rewarded") return "Rewarded video";
    return "Video";
}

}  // namespace

void TestAdOverlay::Update(AdsSystem& system) {
    // Read once and used for both the early exit and the banner choice, so the two agree within
    // one update.
    const bool showing = system.isShowingFullScreen();
    std::vector<BannerStrip> strips = system.VisibleBanners();
    if (!root_) {
        if (!showing && strips.empty()) return;  // nothing to show yet: no objects
        Build();
    }
    // UpdateBanners gets an empty list while an ad covers the screen, which hides the strips but
    // keeps their objects for reuse afterwards.
    UpdateScreen(system);
    // A full-screen ad covers the banners too.
    UpdateBanners(showing ? std::vector<BannerStrip>{} : strips);
}

void TestAdOverlay::Build() {
    GameObject* root = engine::CreateUIObject(kRootName, nullptr);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // The root must survive scene loads, as an ad can be on screen while the game changes scenes.
    engine::DontDestroyOnLoad(root);
    root_ = root;
    // Build also runs again if the root was destroyed. The old strips were its children, so their
    // references are dropped and new ones are made under the new root.
    strips_.clear();

    // The screen-covering test ad; its backdrop takes every pointer, so nothing below can be touched.
    GameObject* screen = engine::CreateUIObject("TestAdScreen", root);
    Rect(screen)->Stretch();
    Fill(screen, Color{0.02f, 0.02f, 0.05f, 0.94f}, true);
    screen_ = screen;

    // The frame is 16 units larger than the card each way and both are centred, which leaves a
    // yellow border of 8 units on every side.
    GameObject* frame = Element("Frame", screen, {0.5f, 0.5f}, {0, 0}, {916, 476});
    Fill(frame, kMarkYellow);
    GameObject* card = Element("Card", frame, {0.5f, 0.5f}, {0, 0}, {900, 460});
    Fill(card, kPaper);

    GameObject* badge = Element("Badge", card, {0.5f, 1.0f}, {0, 0}, {900, 110});
    Fill(badge, kMarkYellow);
    engine::Text* title = Label(badge, "Title", "TEST AD", 64, kInk);
    engine::Shadow::EnsureOn(*title->gameObject())->effectDistance = {2, -2};

    // The body stands 30 units above the card's bottom and is 300 high, so it ends at 330. The
    // badge starts at 460 - 110 = 350, leaving a gap of 20.
    GameObject* body = Element("Body", card, {0.5f, 0.0f}, {0, 30}, {840, 300});
    GameObject* kindRow = Element("KindRow", body, {0.5f, 1.0f}, {0, 0}, {840, 80});
    kind_ = Label(kindRow, "Kind", "", 44, kInk);
    // Rows are placed by hand inside the 300-unit body. The kind row takes the top 80, this one
    // starts 90 down and ends at 170, and the status row covers 10 to 80 from the bottom. Changing
    // one height means checking the others.
    GameObject* detailRow = Element("DetailRow", body, {0.5f, 1.0f}, {0, -90}, {840, 80});
    detail_ = Label(detailRow, "Detail", "", 24, kMuted);
    GameObject* statusRow = Element("StatusRow", body, {0.5f, 0.0f}, {0, 10}, {840, 70});
    status_ = Label(statusRow, "Status", "", 30, kInk);

    // The close button in the screen's top-right corner.
    GameObject* close = Element("CloseButton", screen, {1.0f, 1.0f}, {-24, -24}, {88, 88});
    Fill(close, Color{0.9f, 0.9f, 0.9f, 1.0f}, true);
    auto* button = close->AddComponent<engine::Button>();
    // The system is looked up at the moment of the click instead of being captured, so the button
    // holds no pointer that could outlive it.
    button->onClick += [] {
        if (AdsSystem* s = AdsSystem::Find()) s->CloseFullScreen();
    };
    // A dark face of 80 inside the light 88-unit button leaves a rim of 4 units.
    GameObject* inner = Element("Face", close, {0.5f, 0.5f}, {0, 0}, {80, 80});
    Fill(inner, kInk);
    Label(inner, "X", "X", 44, kPaper);
}

void TestAdOverlay::UpdateScreen(AdsSystem& system) {
    GameObject* screen = screen_.get();
    if (!screen) return;
    const FullScreenAd* ad = system.shownAd();
    // The active state is changed only when it differs, so SetActive isn't called on every update.
    if (screen->activeSelf() != (ad != nullptr)) screen->SetActive(ad != nullptr);
    if (!ad) return;
    // Options are fetched on each update, so a changed reward or closing time shows in the
    // countdown at once.
    const AdsOptions o = AdsConfig::Current();
    const double shown = system.shownSeconds();
    SetText(kind_.get(), KindName(*ad));
    SetText(detail_.get(), fmt::format("{} test network  -  unit \"{}\"",
                                       ad->network == AdNetwork::First ? "First" : "Second", ad->unitId));
    auto secondsLeft = [&](double total) {
        // Rounding up keeps the count from reaching 0 early: with a total of 5 and 3.2 seconds
        // shown, 1.8 remain and the label says 2. Past the total it stays at 0.
        return static_cast<int>(std::ceil(std::max(0.0, total - shown)));
    };
    // The reward countdown comes first. The closing text appears only once the reward time has
    // passed, which is why it can say the reward is earned.
    if (ad->rewarded && shown < o.rewardSeconds) {
        SetText(status_.get(), fmt::format("Reward in {} s", secondsLeft(o.rewardSeconds)));
    } else if (o.autoCloseSeconds > 0) {
        // A rewarded ad counts down to the later of the two times. With closing at 5 and the
        // reward at 10 the target is 10; with closing at 30 and the reward at 5, the closing text
        // starts at about 25.
        const double closeAt =
            ad->rewarded ? std::max<double>(o.autoCloseSeconds, o.rewardSeconds) : o.autoCloseSeconds;
        SetText(status_.get(), fmt::format("{}Closes by itself in {} s",
                                           ad->rewarded ? "Reward earned.  " : "", secondsLeft(closeAt)));
    } else {
        // A closing time of 0 or less means there is no countdown, and the player has to use the
        // button.
        SetText(status_.get(), ad->rewarded ? "Reward earned.  Close when ready" : "Close when ready");
    }
}

GameObject* TestAdOverlay::MakeStrip() {
    GameObject* strip = engine::CreateUIObject("TestBanner", root_.get());
    RectTransform* r = Rect(strip);
    // Anchor and pivot are both the bottom-left corner, because BannerScreenRect measures from
    // there and its x and y are used directly as the position.
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    // The strip takes pointers, so a touch on a banner doesn't reach the game's interface beneath
    // it.
    Fill(strip, kMarkYellow, true);
    GameObject* inner = engine::CreateUIObject("Face", strip);
    Rect(inner)->Stretch();
    // Insetting the face by 3 units on each side lets the yellow strip show as a border.
    Rect(inner)->SetOffsetMin({3, 3});
    Rect(inner)->SetOffsetMax({-3, -3});
    Fill(inner, kPaper);
    Label(inner, "Label", "", 18, kInk);
    return strip;
}

void TestAdOverlay::UpdateBanners(const std::vector<BannerStrip>& strips) {
    auto* canvas = root_ ? root_->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    // Banner sizes are in reference pixels of a 720-pixel-high screen; the canvas works in its own units.
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // Dividing pixels by the scale gives canvas units: 1920 pixels at a scale of 1.5 are 1280
    // units. ScreenRect on the banner uses real pixels instead, so the two results differ whenever
    // the scale isn't 1.
    const int unitsWide = static_cast<int>(std::lround(engine::Canvas::screenWidth() / scale));
    const int unitsHigh = static_cast<int>(std::lround(engine::Canvas::screenHeight() / scale));
    // Dead references must go before the loop below, which uses each strip without a null check.
    // The pool then grows to the number of banners and never shrinks to fit; spare strips are only
    // switched off.
    std::erase_if(strips_, [](const engine::Ref<GameObject>& g) { return !g; });
    while (strips_.size() < strips.size()) strips_.push_back(MakeStrip());
    for (size_t i = 0; i < strips_.size(); ++i) {
        GameObject* g = strips_[i].get();
        const bool used = i < strips.size();
        if (g->activeSelf() != used) g->SetActive(used);
        if (!used) continue;
        // Strip i serves whichever banner is i-th in this update. When an earlier banner goes away
        // the rest move down one, so position, size and text are all set again each time.
        const BannerStrip& b = strips[i];
        const engine::Rect rect = BannerScreenRect(b.size, b.position, unitsWide, unitsHigh);
        Rect(g)->SetAnchoredPosition({rect.x, rect.y});
        Rect(g)->SetSizeDelta({rect.width, rect.height});
        if (auto* label = g->GetComponentInChildren<engine::Text>()) {
            std::string text = fmt::format("TEST AD  -  banner \"{}\"", b.unitId);
            if (label->text != text) label->text = std::move(text);  // unchanged text keeps its layout
            // The font is 36% of the strip's height, kept within 12 to 24 and cut to a whole
            // number: a height of 40 gives 14, while 20 is raised to 12 and 250 is held at 24.
            label->fontSize = static_cast<int>(std::clamp(rect.height * 0.36f, 12.0f, 24.0f));
        }
    }
}

}  // namespace pkg
