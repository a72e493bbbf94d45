// The two local test ad networks in one include: their configuration and on/off switch, the subsystem that
// times and delivers their work on the main thread, the first network (initialisation, banners,
// interstitials, rewarded ads, requests) and the second (game identifier, placements, banner, listener).
#pragma once

#include "packages/ads/ads_config.h"
#include "packages/ads/ads_system.h"
#include "packages/ads/kivo_ads.h"
#include "packages/ads/pluvo_ad_types.h"
#include "packages/ads/pluvo_banner_view.h"
#include "packages/ads/pluvo_interstitial_ad.h"
#include "packages/ads/pluvo_mobile_ads.h"
#include "packages/ads/pluvo_rewarded_ad.h"
