/*
 * Pins down the exact results of small helpers for numbers, text, time, lists, objects and
 * cameras. Pure functions are checked against tables or at compile time. Those that need game
 * objects or frames use ExtensionsEngineTest, where Frame() drives the scheduled work. The builder
 * pool and the random generator are shared between tests, so the tests that use them reset or seed
 * them first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "engine/ui/Localization.h"
#include "game/ui/CameraExtensions.h"
#include "game/ui/ColorExtensions.h"
#include "game/ui/DateTimeExtensions.h"
#include "game/ui/GameObjectExtensions.h"
#include "game/ui/ListExtensions.h"
#include "game/ui/NumberExtensions.h"
#include "game/ui/OnceAFrame.h"
#include "game/ui/ShaderConstants.h"
#include "game/ui/StaticString.h"
#include "game/ui/StringBuilderExtensions.h"
#include "game/ui/TimeSpanExtensions.h"
#include "game/ui/VectorExtensions.h"

using engine::DateTime;

// These checks run in the compiler, so the helpers have to stay constexpr. HasZeros looks for an
// exact zero: 0.001 does not count.
static_assert(VectorExtensions::HasZeros(engine::Vector3(1.0f, 0.0f, 2.0f)));
static_assert(!VectorExtensions::HasZeros(engine::Vector2(0.001f, 5.0f)));
static_assert(VectorExtensions::WithZ(engine::Vector3(1.0f, 2.0f, 3.0f), 9.0f).z == 9.0f);
static_assert(ColorExtensions::WithAlpha(engine::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.5f).a == 0.5f);
static_assert(ShaderConstants::ColorPercentage == "_ColorPercentage");
using engine::TimeSpan;

TEST(NumberExtensions, IntegerScoreTextsTruncateAtTheThresholds) {
    struct Case {
        int value;
        const char* text;
    };
    // Values below 100,000 are written in full, then thousands with K, and from 10,000,000
    // millions with M. Division drops the remainder, so 123,999 gives 123K and 9,999,999 gives
    // 9999K. Negative values are written out whole at any size.
    const Case cases[] = {
        {0, "0"},           {99'999, "99999"},    {100'000, "100K"},        {123'999, "123K"},
        {150'600, "150K"},  {9'999'999, "9999K"}, {10'000'000, "10M"},      {12'999'999, "12M"},
        {INT_MAX, "2147M"}, {-5, "-5"},           {-5'000'000, "-5000000"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberExtensions::ToScoreString(c.value), c.text) << c.value;
        // A negative value would wrap to a huge unsigned number, -5 becoming 4,294,967,291, and no
        // longer match its text.
        if (c.value >= 0) {
            EXPECT_EQ(NumberExtensions::ToScoreString(static_cast<unsigned>(c.value)), c.text) << c.value;
        }
    }
    EXPECT_EQ(NumberExtensions::ToScoreString(4'294'967'295u), "4294M");
}

TEST(NumberExtensions, DoubleScoreTextsRoundHalfToEven) {
    struct Case {
        double value;
        const char* text;
    };
    // Doubles are rounded, so 150,600 gives 151K here but 150K as an integer. Ties go to the even
    // neighbour: 12.5 becomes 12 and 13.5 becomes 14. The unit is chosen before rounding, which is
    // why 99,999.6 reads 100000 and 9,999,999 reads 10000K. A value that rounds to zero from below
    // carries no minus sign.
    const Case cases[] = {
        {150'600.0, "151K"},   {99'999.4, "99999"},     {99'999.6, "100000"},
        {100'000.0, "100K"},   {9'999'999.0, "10000K"}, {10'000'000.0, "10M"},
        {12'500'000.0, "12M"}, {13'500'000.0, "14M"},   {2.5, "2"},
        {-0.4, "0"},           {-1'234.5, "-1234"},     {0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberExtensions::ToScoreString(c.value), c.text) << c.value;
}

TEST(NumberExtensions, AppendScoreAddsToTheBuilder) {
    std::string text = "x";
    // The double and the 64-bit integer go through different overloads, and both must keep the
    // text already in the builder.
    NumberExtensions::AppendScore(text, 250'000.0);
    NumberExtensions::AppendScore(text, int64_t{7});
    EXPECT_EQ(text, "x250K7");
}

TEST(StringBuilderExtensions, AppendNumberPadsAfterTheSign) {
    struct Case {
        int number;
        int pad;
        char padChar;
        const char* text;
    };
    // The pad counts digits only, so -5 with pad 2 becomes -05, three characters long. A pad
    // shorter than the number, or a negative one, adds nothing. INT_MIN is included because its
    // positive counterpart does not fit in an int.
    const Case cases[] = {
        {7, 2, '0', "07"},
        {123, 2, '0', "123"},
        {-5, 2, '0', "-05"},
        {0, 0, '0', "0"},
        {0, 3, '0', "000"},
        {5, 4, ' ', "   5"},
        {9'999'999, 0, '0', "9999999"},
        {10'000'000, 0, '0', "10000000"},
        {999'999'999, 10, '0', "0999999999"},
        {INT_MAX, 0, '0', "2147483647"},
        {INT_MIN, 0, '0', "-2147483648"},
        {-1, -3, '0', "-1"},
    };
    for (const auto& c : cases) {
        // The leading bracket shows that the number is appended and the existing text kept.
        std::string text = "[";
        StringBuilderExtensions::AppendNumber(text, c.number, c.pad, c.padChar);
        EXPECT_EQ(text, std::string("[") + c.text) << c.number << " pad " << c.pad;
    }
}

TEST(StringBuilderExtensions, TimersShowTheirUnits) {
    auto timer = [](TimeSpan span) {
        std::string text;
        StringBuilderExtensions::AppendTimer(text, span);
        return text;
    };
    // The four arguments are days, hours, minutes and seconds. Only two neighbouring units are
    // shown, starting at the largest that is not zero, so the 9 seconds are dropped here; spans
    // under an hour use minutes and seconds.
    EXPECT_EQ(timer(TimeSpan(0, 1, 5, 9)), "01h 05m");
    EXPECT_EQ(timer(TimeSpan(3, 4, 59, 0)), "03d 04h");
    EXPECT_EQ(timer(TimeSpan(0, 0, 2, 9)), "02m 09s");
    EXPECT_EQ(timer(TimeSpan::Zero), "00m 00s");

    std::string hms;
    // The whole day is left out rather than turned into hours: 1 day and 5 hours shows 05h, not
    // 29h.
    StringBuilderExtensions::AppendTimerHMS(hms, TimeSpan(1, 5, 3, 9));
    EXPECT_EQ(hms, "05h 03m 09s");
}

TEST(StringBuilderExtensions, PoolHandsBackClearedBuildersOnce) {
    // The pool outlives a single test, so it is emptied first to make the counts of 1 and 0 below
    // exact.
    StringBuilderExtensions::ClearPool();
    std::string* first = nullptr;
    {
        auto handle = StringBuilderExtensions::GetPooled(first);
        ASSERT_NE(first, nullptr);
        first->append("used");
        // Disposing gives the string back and empties the handle. Neither the second call nor the
        // handle's destructor may return it again, or the count would be 2 and two later users
        // could share one builder.
        handle.Dispose();
        handle.Dispose();  // a second return is ignored
        EXPECT_EQ(handle.get(), nullptr);
    }
    EXPECT_EQ(StringBuilderExtensions::PooledCount(), 1u);

    std::string* again = nullptr;
    auto handle = StringBuilderExtensions::GetPooled(again);
    // The same address shows that the string was reused, and it must come back without the old
    // "used" text.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(StringBuilderExtensions::PooledCount(), 0u);
}

TEST(TimeSpanExtensions, RankingTimerRoundsUpInItsLargestUnit) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // With three arguments a span is hours, minutes and seconds. Days round up when hours are left
    // over, so 2 days 3 hours gives 3d, but 59 minutes alone leave 2d. In the same way 1 hour 1
    // minute gives 2h, while 45 minutes 30 seconds stays 45m. A negative span gives a dash.
    const Case cases[] = {
        {TimeSpan(2, 3, 0, 0), "3d"}, {TimeSpan(2, 0, 59, 0), "2d"}, {TimeSpan(1, 0, 0), "1h"},
        {TimeSpan(1, 1, 0), "2h"},    {TimeSpan(0, 45, 30), "45m"},  {TimeSpan(0, 0, 59), "59s"},
        {TimeSpan::Zero, "0s"},       {TimeSpan(0, 0, -1), "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeSpanExtensions::ToRankingTimer(c.span), c.text) << c.span.ToString();
}

TEST(TimeSpanExtensions, SpecialOfferTimerDropsDaysAndEndsWithLastChance) {
    EXPECT_EQ(TimeSpanExtensions::ToSpecialOfferTimer(TimeSpan(1, 5, 3, 9)), "05h 03m 09s");
    // Hours appear only when they are not zero, and once a larger unit is shown the smaller ones
    // stay even at zero, as with 00m here.
    EXPECT_EQ(TimeSpanExtensions::ToSpecialOfferTimer(TimeSpan(1, 0, 5)), "01h 00m 05s");
    EXPECT_EQ(TimeSpanExtensions::ToSpecialOfferTimer(TimeSpan(0, 3, 9)), "03m 09s");
    EXPECT_EQ(TimeSpanExtensions::ToSpecialOfferTimer(TimeSpan(0, 0, 9)), "09s");
    // The expected text comes from the same localization lookup, so the check does not depend on
    // the language in use.
    const std::string lastChance = engine::Localization::Get("ultimaChance");
    EXPECT_EQ(TimeSpanExtensions::ToSpecialOfferTimer(TimeSpan::Zero), lastChance);
    EXPECT_EQ(TimeSpanExtensions::ToSpecialOfferTimer(TimeSpan(0, 0, -30)), lastChance);
}

TEST(DateTimeExtensions, SundaysAreMidnights) {
    const DateTime sundayEvening(2024, 3, 3, 18, 0, 0);  // a Sunday
    const DateTime monday(2024, 3, 4, 10, 30, 0);
    const DateTime saturday(2024, 3, 9, 23, 59, 59);
    // A Sunday counts as both its own next and its own last Sunday. As the time of day is dropped,
    // the "next" Sunday for 18:00 is midnight of that day, which lies before the input.
    EXPECT_EQ(DateTimeExtensions::FindNextSunday(sundayEvening), DateTime(2024, 3, 3));
    EXPECT_EQ(DateTimeExtensions::FindLastSunday(sundayEvening), DateTime(2024, 3, 3));
    EXPECT_EQ(DateTimeExtensions::FindNextSunday(monday), DateTime(2024, 3, 10));
    EXPECT_EQ(DateTimeExtensions::FindLastSunday(monday), DateTime(2024, 3, 3));
    EXPECT_EQ(DateTimeExtensions::FindNextSunday(saturday), DateTime(2024, 3, 10));
    EXPECT_EQ(DateTimeExtensions::FindLastSunday(saturday), DateTime(2024, 3, 3));
    // The result must keep the UTC kind of its input.
    EXPECT_EQ(DateTimeExtensions::FindNextSunday(DateTime(2024, 3, 4, engine::DateTimeKind::Utc)).Kind(),
              engine::DateTimeKind::Utc);

    EXPECT_EQ(DateTimeExtensions::FirstSundayOfYear(2024), DateTime(2024, 1, 7));  // 1 January was a Monday
    EXPECT_EQ(DateTimeExtensions::FirstSundayOfYear(2023), DateTime(2023, 1, 1));  // itself a Sunday
    // The calendar's first day has no Sunday before it.
    EXPECT_EQ(DateTimeExtensions::FindLastSunday(DateTime::MinValue), DateTime::MinValue);
}

TEST(StaticString, FixedWidthTextIsRewrittenInPlace) {
    StaticString left(5);
    // Keeps the address of the text to show later that Set rewrites the same string, so a
    // reference taken once stays valid and sees each new value.
    const std::string* value = &left.Value();
    EXPECT_EQ(left.Value(), "     ");
    left.Set(42);
    EXPECT_EQ(left.Value(), "42   ");
    // Each Set has to fill the whole width, or digits of the longer number before it would remain.
    left.Set(-7);
    EXPECT_EQ(left.Value(), "-7   ");
    left.Set(0);
    EXPECT_EQ(left.Value(), "0    ");
    EXPECT_EQ(&left.Value(), value);

    StaticString right(5);
    right.Alignment = CharAlignment::Right;
    right.Set(-7);
    EXPECT_EQ(right.Value(), "   -7");

    StaticString narrow(3);
    // A number too long for the width keeps its leading characters, and the minus sign takes one
    // of them: -12345 in width 3 becomes -12.
    narrow.Set(12345);
    EXPECT_EQ(narrow.Value(), "123");
    narrow.Set(-12345);
    EXPECT_EQ(narrow.Value(), "-12");

    // Eleven characters are just enough for the sign and ten digits of INT_MIN.
    StaticString wide(11);
    wide.Set(INT_MIN);
    EXPECT_EQ(wide.Value(), "-2147483648");
}

TEST(ListExtensions, RandomValueAndLimitSize) {
    // An empty or null list gives the default value of the element type instead of failing.
    EXPECT_EQ(ListExtensions::GetRandomValue(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtensions::GetRandomValue<std::string>(nullptr), "");
    // A fixed seed makes the draws repeatable. With 300 draws over three values each is expected
    // about 100 times, so more than 50 is a loose limit. Slot 0 would catch a default value
    // returned by mistake.
    engine::Random::SeedAll(7);
    const std::vector<int> values = {1, 2, 3};
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 300; ++i)
        ++seen.at(static_cast<size_t>(ListExtensions::GetRandomValue(values)));
    EXPECT_EQ(seen[0], 0);
    for (int v = 1; v <= 3; ++v)
        EXPECT_GT(seen[static_cast<size_t>(v)], 50) << v;

    std::vector<int> list = {1, 2, 3, 4, 5};
    // Only a list longer than the limit is cut, from the end, so 7 leaves five items alone. A
    // negative limit acts like zero.
    ListExtensions::LimitSize(list, 7);
    EXPECT_EQ(list.size(), 5u);
    ListExtensions::LimitSize(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    ListExtensions::LimitSize(list, -1);
    EXPECT_TRUE(list.empty());
}

class ExtensionsEngineTest : public EngineTest {};

namespace {
// An empty component that gives the lookups below a type no other object in the test carries.
class Marca : public engine::Behaviour {};
}  // namespace

TEST_F(ExtensionsEngineTest, GetOrAddAndParentLookUp) {
    auto& parent = engine::GameObject::Create("Pai");
    auto& child = engine::GameObject::Create("Filho", false, &parent.transform());
    Marca* found = nullptr;
    EXPECT_FALSE(GameObjectExtensions::TryGetComponentInParent(child, found));
    auto& added = GameObjectExtensions::GetOrAddComponent<Marca>(parent);
    // The second call must find the component added by the first; the same address and the count
    // of 1 rule out a duplicate.
    EXPECT_EQ(&GameObjectExtensions::GetOrAddComponent<Marca>(parent), &added);
    EXPECT_EQ(parent.GetComponents<Marca>().size(), 1u);
    ASSERT_TRUE(GameObjectExtensions::TryGetComponentInParent(child, found));  // the child is inactive
    EXPECT_EQ(found, &added);
}

TEST_F(ExtensionsEngineTest, ViewportPointMeetsAPlaneOnlyInFront) {
    auto& go = engine::GameObject::Create("Camera");
    auto& camera = go.AddComponent<engine::Camera>();
    const engine::Vector3 centre(0.5f, 0.5f, 0.0f);

    // The ray through the middle of the view runs along +z from the origin, so it meets the plane
    // at z = 10 in (0, 0, 10).
    auto ahead = CameraExtensions::ViewportPointToPlanePoint(
        camera, centre, Plano::ThroughPoint(engine::Vector3::back, engine::Vector3(0, 0, 10)));
    ASSERT_TRUE(ahead.has_value());
    EXPECT_NEAR(ahead->x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead->y, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead->z, 10.0f, 1e-4f);

    // This plane lies at z = -10, so the ray's line would meet it only behind the camera, which
    // counts as no hit.
    EXPECT_FALSE(
        CameraExtensions::ViewportPointToPlanePoint(
            camera, centre, Plano::ThroughPoint(engine::Vector3::forward, engine::Vector3(0, 0, -10)))
            .has_value());
    EXPECT_FALSE(
        CameraExtensions::ViewportPointToPlanePoint(camera, centre, Plano(engine::Vector3::right, -3.0f))
            .has_value());  // parallel to the ray
}

TEST_F(ExtensionsEngineTest, OnceAFrameCoalescesRequestsIntoTheNextFrame) {
    int runs = 0;
    // The action has to call back into the object that holds it, so it goes through a pointer that
    // is filled in before the first Schedule.
    OnceAFrame* self = nullptr;
    OnceAFrame once([&] {
        ++runs;
        self->Schedule();  // absorbed by the run in progress
    });
    self = &once;

    once.Schedule();
    once.Schedule();
    once.Schedule();
    EXPECT_EQ(runs, 0);
    Frame();
    // Three requests before the frame lead to one run. The request made inside the action is
    // dropped rather than kept for later, so the following frame leaves the count at 1.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(once.isScheduled());
    Frame();
    EXPECT_EQ(runs, 1);

    once.Schedule();  // a request after the run starts another one
    Frame();
    EXPECT_EQ(runs, 2);
}

TEST_F(ExtensionsEngineTest, OnceAFrameSurvivesAFailingActionAndItsOwner) {
    int runs = 0;
    OnceAFrame failing([&] {
        ++runs;
        // The exception must not escape the frame: it ends up in the log, and the scheduled mark
        // is cleared so that a later request can run the action again.
        throw std::runtime_error("boom");
    });
    failing.Schedule();
    Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(failing.isScheduled());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Exception, "boom"));
    failing.Schedule();
    Frame();
    EXPECT_EQ(runs, 2);

    int orphanRuns = 0;
    auto orphan = std::make_unique<OnceAFrame>([&] { ++orphanRuns; });
    orphan->Schedule();
    // Destroying the object cancels its waiting request; otherwise the next frame would call an
    // action that no longer exists.
    orphan.reset();
    Frame();
    EXPECT_EQ(orphanRuns, 0);
}
