// The banner components: show the medium rectangle while their panel is open.
#include "game/ads/enable_disable_banner.h"

#include "game/ads/custom_admanager.h"

namespace {

void ShowRectangle() {
    if (CustomAdmanager* ads = CustomAdmanager::instance.get()) ads->Show_Available_RectBanner();
}

void HideRectangles() {
    if (CustomAdmanager* ads = CustomAdmanager::instance.get()) ads->Hide_All_Available_RectBanners();
}

}  // namespace

void EnableDisableBanner::OnEnable() { ShowRectangle(); }
void EnableDisableBanner::OnDisable() { HideRectangles(); }
void ShowRectBanner::OnEnable() { ShowRectangle(); }
void ShowRectBanner::OnDisable() { HideRectangles(); }
