#pragma once
// The text of an advert reward, for a screen that shows one; no behaviour of its own.

#include "platform/core/Behaviour.h"

namespace omnibus {

class Text;

class AdRewardInfo : public Behaviour {
 public:
  Text* RewardAmountText = nullptr;
};

}  // namespace omnibus
