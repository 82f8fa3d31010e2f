// Registers the banner marker so scenes can carry it.
// The banner itself is shown by AdsStartup.
#include "ads/BannerMarker.h"

SJ_REGISTER(BannerMarker)
