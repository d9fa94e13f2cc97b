#include "game/liveops/PromoConstants.h"

#include "engine/math/Random.h"

engine::TimeSpan PromoConstants::NewPromoDelayAfterPromoFilas() {
    // The upper bound is excluded: 36 to 50 hours.
    return engine::TimeSpan::FromHours(engine::Random::Range(36, 51));
}
