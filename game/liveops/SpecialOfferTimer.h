#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Color.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "engine/ui/Label.h"
#include "sdk/core/SerializableTimeSpan.h"

// A countdown label to an offer's end. It counts in real time (the engine's time scale does not touch it),
// blinks in its last stretch and then reads "ultimaChance". The span is taken from the game clock once, at
// start; enabling the label again takes it afresh.
class SpecialOfferTimer : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> _label;
    // Below this span the label blinks; zero never blinks.
    Zendrel::Core::SerializableTimeSpan BlinkStartTime{std::string("0")};
    engine::Color BlinkColor{1.0f, 0.0f, 0.0f, 1.0f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Counts down to `end` now when active, else once it is enabled.
    void StartTimer(engine::DateTime end);
    // Stops, forgets the end and blanks the label.
    void CancelTimer();
    // Stops the running count and gives the label back its colour.
    void StopTimer();

    bool counting() const { return _timerCoroutine.IsRunning(); }
    const std::optional<engine::DateTime>& end() const { return _time; }

  private:
    engine::Coroutine Countdown(engine::TimeSpan remaining);
    static engine::DateTime Now();

    engine::Color _initialColor = engine::Color::white;
    std::optional<engine::DateTime> _time;
    engine::CoroutineHandle _timerCoroutine;
};
