/*
 * Checks the offer countdown's text, colour and state as time passes. Timer() builds a label with
 * a timer on it, and the tests then move time in two ways: Espera runs frames, so ticks and
 * blinking happen, while clock_->Advance jumps the clock without a frame. The remaining time comes
 * from the clock and the stored end, which is why a timer can be disabled and still be right
 * later.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "game/foundation/SaveFolderFixture.h"
#include "game/liveops/SpecialOfferTimer.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// A countdown label on the device's clock (no trusted clock in the scene).
class SpecialOfferTimerTest : public SaveFolderTest {
  protected:
    SpecialOfferTimer& Timer(bool ativo = true) {
        auto& go = engine::GameObject::Create("Timer", ativo);
        label_ = &go.AddComponent<engine::ui::Label>();
        label_->setColor(kCor);
        auto& t = go.AddComponent<SpecialOfferTimer>();
        t._label = label_;
        t.BlinkStartTime = Zendrel::Core::SerializableTimeSpan(std::string("10m"));
        return t;
    }
    static DateTime Agora() { return DateTime::Now(); }
    // Frames are 1/60 s, so 0.7 s is 42 of them. Adding 0.5 rounds to the nearest frame; plain
    // truncation could lose one to floating-point error.
    void Espera(double segundos) { Frames(int(segundos * 60.0 + 0.5)); }

    static inline const engine::Color kCor{0.2f, 0.9f, 0.3f, 1.0f};
    engine::ui::Label* label_ = nullptr;
};

// No frame runs here, so the text has to be set inside StartTimer.
TEST_F(SpecialOfferTimerTest, AnEndAlreadyReachedReadsLastChanceWithoutATick) {
    auto& t = Timer();
    t.StartTimer(Agora());
    EXPECT_EQ(label_->text(), engine::Localization::Get("ultimaChance"));
    EXPECT_FALSE(t.counting());
    EXPECT_FALSE(t.end().has_value());
}

TEST_F(SpecialOfferTimerTest, BlinksOnlyBelowItsBlinkStartAndStillCountsASecondASecond) {
    struct Caso {
        int segundos;
        const char* texto;
        const char* depois;
        bool pisca;
    };
    // The blink start is 10 minutes, 600 s: 599 blinks and exactly 600 does not.
    for (const Caso c : {Caso{599, "09m 59s", "09m 58s", true}, Caso{600, "10m 00s", "09m 59s", false}}) {
        SCOPED_TRACE(c.texto);
        auto& t = Timer();
        t.StartTimer(Agora() + TimeSpan::FromSeconds(c.segundos));
        EXPECT_EQ(label_->text(), c.texto);
        EXPECT_EQ(label_->color(), c.pisca ? t.BlinkColor : kCor);
        // At 0.7 s the blink colour is gone again but the second has not passed; at 1.2 s exactly
        // one has, so blinking must not speed up the count.
        Espera(0.7);
        EXPECT_EQ(label_->color(), kCor);
        EXPECT_EQ(label_->text(), c.texto);
        Espera(0.5);
        EXPECT_EQ(label_->text(), c.depois);
        engine::GameObject::Destroy(t.gameObject());
        Frame();
    }
}

TEST_F(SpecialOfferTimerTest, StartedWhileInactiveItCountsFromTheClockWhenEnabled) {
    auto& t = Timer(false);
    t.StartTimer(Agora() + TimeSpan::FromHours(1));
    EXPECT_EQ(label_->text(), "");
    // One hour less 600 s leaves the 50 minutes read below; a count begun on enabling would show
    // the full hour.
    clock_->Advance(600.0);
    t.gameObject().SetActive(true);
    EXPECT_EQ(label_->text(), "50m 00s");
    EXPECT_TRUE(t.counting());
    // Disabled it pauses with its end kept, and picks the clock up again.
    t.gameObject().SetActive(false);
    EXPECT_FALSE(t.counting());
    clock_->Advance(60.0);
    t.gameObject().SetActive(true);
    EXPECT_EQ(label_->text(), "49m 00s");
}

TEST_F(SpecialOfferTimerTest, ACancelledTimerStaysBlankThroughADisableAndEnable) {
    auto& t = Timer();
    t.StartTimer(Agora() + TimeSpan::FromHours(5));
    EXPECT_EQ(label_->text(), "05h 00m 00s");
    t.CancelTimer();
    EXPECT_EQ(label_->text(), "");
    // Enabling resumes a timer whose end is kept, as the test above shows, so cancelling has to
    // drop the end as well as clear the text.
    t.gameObject().SetActive(false);
    t.gameObject().SetActive(true);
    Espera(2.0);
    EXPECT_EQ(label_->text(), "");
    EXPECT_FALSE(t.counting());
}

}  // namespace
