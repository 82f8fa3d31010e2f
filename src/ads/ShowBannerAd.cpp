// Registers the banner marker so scenes can carry it.
// Its start does nothing; the banner itself is shown by AdsInit.
#include "ads/ShowBannerAd.h"

SJ_REGISTER(ShowBannerAd)
