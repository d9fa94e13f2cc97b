/*
 * Checks the list, vector and type-name helpers: emptiness tests, shuffling within bounds,
 * index-checked reads and shortening of qualified names. The shuffle tests share the engine's
 * static random generator, so they seed it before drawing and compare contents as multisets, where
 * order doesn't count. Statements about randomness are made by collecting outcomes over 300 fixed
 * seeds, which keeps the results repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <forward_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "sdk/core/ListExtensions.h"
#include "sdk/core/TypeNames.h"
#include "sdk/core/VectorExtensions.h"

using Zendrel::Core::ListExtensions;
using Zendrel::Core::TypeNames;

namespace {

TEST(ListExtensions, IsNullOrEmpty) {
    const std::vector<int>* none = nullptr;
    std::vector<int> empty;
    std::vector<int> one{1};
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(none));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(one));
    // An absent optional and a present but empty one both count as empty, just like a null pointer
    // and an empty list.
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(std::optional<std::vector<std::string>>{}));
    EXPECT_TRUE(
        ListExtensions::IsNullOrEmpty(std::optional<std::vector<std::string>>{std::vector<std::string>{}}));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(std::make_shared<std::vector<int>>(3)));
    // A sequence without a size is enumerated, not counted.
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(std::forward_list<int>{}));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(std::forward_list<int>{7}));
}

class ShuffleTest : public testing::Test {
  protected:
    // Puts the shared generator back to a fixed seed, so later tests don't depend on which shuffle
    // ran last.
    void TearDown() override { engine::Random::SeedAll(0); }
    static std::vector<int> Five() { return {0, 1, 2, 3, 4}; }
    // Comparing bags detects a lost or doubled element while ignoring the new order.
    static std::multiset<int> Bag(const std::vector<int>& v) { return {v.begin(), v.end()}; }
};

TEST_F(ShuffleTest, OutOfRangeLimitShufflesTheWholeList) {
    // For five elements, both -1 and 10 lie outside the list and mean that the limit is its end.
    for (int until : {-1, 5 + 5}) {
        // Over many seeds every element reaches every position, the last one included.
        std::set<std::pair<int, int>> seen;
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            engine::Random::SeedAll(seed);
            auto list = Five();
            ListExtensions::Shuffle(list, 0, until);
            ASSERT_EQ(Bag(list), Bag(Five()));
            for (int i = 0; i < 5; ++i)
                seen.insert({i, list[static_cast<size_t>(i)]});
        }
        // Five positions times five values give 25 pairs. A shuffle that never moved the last
        // element would leave some of them unseen.
        EXPECT_EQ(seen.size(), 25u) << "until " << until;
    }
}

TEST_F(ShuffleTest, PartialShufflePicksFromTheWholeRest) {
    std::set<int> atZero, atOne;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        engine::Random::SeedAll(seed);
        auto list = Five();
        // Limit 2 bounds the positions that get filled, not the source of the values: positions 0
        // and 1 may receive any of the five elements.
        ListExtensions::Shuffle(list, 0, 2);
        ASSERT_EQ(Bag(list), Bag(Five()));
        ASSERT_NE(list[0], list[1]);
        atZero.insert(list[0]);
        atOne.insert(list[1]);
    }
    EXPECT_EQ(atZero.size(), 5u);
    EXPECT_EQ(atOne.size(), 5u);
}

TEST_F(ShuffleTest, BoundsThatLeaveTheListAlone) {
    engine::Random::SeedAll(9);
    std::vector<int> empty;
    ListExtensions::Shuffle(empty, 0, -1);
    EXPECT_TRUE(empty.empty());

    // fromIndex at or beyond the limit: nothing moves and nothing is drawn.
    auto list = Five();
    // From 4 to the end only one element is left to shuffle, 3 to 3 is an empty range, and 50 lies
    // beyond limit 2.
    ListExtensions::Shuffle(list, 4, -1);
    ListExtensions::Shuffle(list, 3, 3);
    ListExtensions::Shuffle(list, 50, 2);
    EXPECT_EQ(list, Five());
    // Seeding again with 9 must give this same number. Had one of the calls above drawn a value,
    // the sequence would already have moved on.
    const int next = engine::Random::Range(0, 1'000'000);
    engine::Random::SeedAll(9);
    EXPECT_EQ(engine::Random::Range(0, 1'000'000), next);

    // Only positions from fromIndex on take part; a negative fromIndex counts from 0.
    ListExtensions::Shuffle(list, 3, -1);
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 3), (std::vector<int>{0, 1, 2}));
    ListExtensions::Shuffle(list, -3, 5);
    EXPECT_EQ(Bag(list), Bag(Five()));
}

TEST_F(ShuffleTest, ShuffledLeavesTheSourceUntouched) {
    engine::Random::SeedAll(3);
    const auto source = Five();
    auto copy = ListExtensions::Shuffled(source, 0, -1);
    EXPECT_EQ(source, Five());
    EXPECT_EQ(Bag(copy), Bag(source));
    // The same seed replays the same draws, so the copying form must match the in-place form
    // element by element.
    engine::Random::SeedAll(3);
    auto again = Five();
    ListExtensions::Shuffle(again, 0, -1);
    EXPECT_EQ(copy, again);
}

TEST(ListExtensions, TryGetValueChecksTheIndex) {
    std::vector<std::string> list{"a", "b"};
    std::string value = "stale";
    EXPECT_TRUE(ListExtensions::TryGetValue(list, 1, value));
    EXPECT_EQ(value, "b");
    // The last index is 2 to the power 40, whose low 32 bits are all zero. Narrowed to a 32-bit
    // int it would become 0 and wrongly find "a".
    for (long long index : {-1LL, 2LL, 1LL << 40}) {
        value = "stale";
        EXPECT_FALSE(ListExtensions::TryGetValue(list, index, value)) << index;
        // A failed lookup clears the output, so a stale value can't be mistaken for a hit.
        EXPECT_EQ(value, "");
    }
    EXPECT_FALSE(ListExtensions::TryGetValue(list, size_t{2}, value));
}

TEST(VectorExtensions, HasZeros) {
    using Zendrel::Core::VectorExtensions;
    EXPECT_TRUE(VectorExtensions::HasZeros({0.0f, 5.0f}));
    EXPECT_TRUE(VectorExtensions::HasZeros({5.0f, 0.0f}));
    // Negative zero compares equal to zero in floating point, so it counts as well.
    EXPECT_TRUE(VectorExtensions::HasZeros({-0.0f, 5.0f}));
    EXPECT_FALSE(VectorExtensions::HasZeros({0.001f, 5.0f}));
}

}  // namespace

namespace Outer::Inner {
template <typename T>
class Holder {};
class Named {
  public:
    // Of prefers this constant to the class's own name, so the result is "ChosenName" and not
    // "Named".
    static constexpr const char* TypeName = "ChosenName";
};
}  // namespace Outer::Inner

namespace {

TEST(TypeNames, SimpleNameWithoutNamespaceOrTemplateArguments) {
    EXPECT_EQ(TypeNames::SimpleName(std::string_view("Zendrel::Analytics::AnalyticsManager")),
              "AnalyticsManager");
    // The template arguments hold "::" and nested brackets of their own. Cutting at the last "::"
    // would give "H> >" instead of "B".
    EXPECT_EQ(TypeNames::SimpleName(std::string_view("a::B<c::D, e::F<g::H> >")), "B");
    EXPECT_EQ(TypeNames::SimpleName(std::string_view("(anonymous namespace)::Local")), "Local");
    EXPECT_EQ(TypeNames::SimpleName(std::string_view("Foo<int>::Bar")), "Bar");
    EXPECT_EQ(TypeNames::SimpleName(std::string_view("f(std::string)::Local")), "Local");
    EXPECT_EQ(TypeNames::SimpleName(std::string_view("Plain")), "Plain");

    EXPECT_EQ(TypeNames::Of<Outer::Inner::Holder<std::vector<int>>>(), "Holder");
    EXPECT_EQ(TypeNames::Of<Outer::Inner::Named>(), "ChosenName");
    struct LocalType {};
    EXPECT_EQ(TypeNames::Of<LocalType>(), "LocalType");
}

}  // namespace
