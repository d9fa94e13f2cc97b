#pragma once

#include "engine/text/TimeSpan.h"

// The offer queue's timing on the trusted game clock.
class PromoConstants {
  public:
    // How long a set stays live.
    static engine::TimeSpan PromoFilasDuration() { return engine::TimeSpan::FromHours(24); }
    // The wait from a set's start to the earliest start of the next: 36 to 50 whole hours, drawn afresh at
    // every call from the gameplay stream, so a seeded run repeats its queue.
    static engine::TimeSpan NewPromoDelayAfterPromoFilas();
};
