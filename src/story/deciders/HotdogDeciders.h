// The hotdog episode's deciders: the cart, the clothes, the letters and the advert.
#pragma once
#include "story/deciders/TargetDecider.h"

class DecideDidHaveCart final : public TargetDecider {
  public:
    DecideDidHaveCart();
};
class DecideHotdogClothing final : public TargetDecider {
  public:
    DecideHotdogClothing();
};
class DecideHasPen final : public TargetDecider {
  public:
    DecideHasPen();
};
class DecideOnLetterToRead final : public TargetDecider {
  public:
    DecideOnLetterToRead();
};
class DecideDidBuyAd final : public TargetDecider {
  public:
    DecideDidBuyAd();
};
class DecideZovidPocketChange final : public TargetDecider {
  public:
    DecideZovidPocketChange();
};
