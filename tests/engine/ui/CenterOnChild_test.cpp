/*
 * Drives a centring carousel through direct calls and simulated drags, then checks which card is
 * chosen, where it comes to rest and how often each callback fires. The fixture lays the cards out
 * with a grid inside a clipped scroll panel and records the two callbacks separately: the choice
 * of a card is reported inside the call, the finish after frames have run. Tests therefore check
 * the choice at once and call Settle before checking positions or the finish count.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UiDriver.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A horizontal carousel: a 400 wide region at the origin, five cards 300 apart starting at its centre.
class CenterTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& list = Object("Carrossel");
        auto& panel = list.AddComponent<Panel>();
        panel.setClipping(Clipping::SoftClip);
        panel.setClipRegion({0, 0}, {400, 400});
        sv = &list.AddComponent<ScrollView>();
        auto& gridObject = Object("Grade", &list.transform());
        auto& grid = gridObject.AddComponent<Grid>();
        grid.cellWidth = 300;
        for (int i = 0; i < 5; ++i)
            AddSprite("Card" + std::to_string(i), 0, 0, 280, 280, 1, &gridObject.transform());
        // The cards are all created at 0, 0, so this call is what spaces them: card i ends up at x
        // = 300 * i.
        grid.Reposition();
        center = &gridObject.AddComponent<CenterOnChild>();
        center->onCenter = [this](GameObject* go) { centred.push_back(go ? go->name() : "null"); };
        center->onFinished.Add([this] { ++finished; });
    }
    Transform& Card(int i) { return *root().Find("Carrossel/Grade/Card" + std::to_string(i)); }
    float CardX(int i) { return Card(i).position().x; }
    void Settle() { Frames(240); }

    ScrollView* sv = nullptr;
    CenterOnChild* center = nullptr;
    std::vector<std::string> centred;
    int finished = 0;
};

TEST_F(CenterTest, CenterOnRaisesOnCenterInsideTheCallAndFinishesWhenSettled) {
    center->CenterOn(&Card(2));
    EXPECT_EQ(centred, std::vector<std::string>{"Card2"});  // before any frame
    EXPECT_EQ(center->centeredObject(), &Card(2).gameObject());
    EXPECT_EQ(finished, 0);
    Frame();
    // Card2 starts at 600 and has to end at 0, so after one frame it must lie strictly between:
    // the move is gradual, neither a jump nor a delayed start.
    EXPECT_GT(CardX(2), 1.0f);
    EXPECT_LT(CardX(2), 600.0f);
    Settle();
    EXPECT_NEAR(CardX(2), 0.0f, 0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(centred.size(), 1u);
}

TEST_F(CenterTest, NestedCentringFromOnCenterWins) {
    // This replaces the recorder from SetUp, so the handler has to fill centred itself.
    center->onCenter = [this](GameObject* go) {
        centred.push_back(go->name());
        if (go->name() == "Card2") center->CenterOn(&Card(3));
    };
    center->CenterOn(&Card(2));
    EXPECT_EQ(centred, (std::vector<std::string>{"Card2", "Card3"}));
    EXPECT_EQ(center->centeredObject(), &Card(3).gameObject());
    // Card3 sits at 3 * 300 = 900, so the panel must travel to -900. The outer call's goal for
    // Card2, -600, must not overwrite it when the nested call returns.
    EXPECT_NEAR(sv->GetComponent<SpringPanel>()->target.x, -900.0f, 1e-3f);
    Settle();
    EXPECT_NEAR(CardX(3), 0.0f, 0.2f);
    EXPECT_EQ(finished, 1);  // once, for the centring that won
}

TEST_F(CenterTest, EndlessRecentringFromOnCenterIsCutOff) {
    int calls = 0;
    center->onCenter = [&](GameObject* go) {
        ++calls;
        // Card1 asks for Card2 and Card2 for Card1, so without the limit the recursion would never
        // end.
        center->CenterOn(&Card(go->name() == "Card1" ? 2 : 1));
    };
    center->CenterOn(&Card(1));
    EXPECT_EQ(calls, CenterOnChild::kMaxNesting);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "nested too deeply"));
    Settle();
    EXPECT_EQ(finished, 1);
}

TEST_F(CenterTest, DragReleaseCentresTheNearestCard) {
    // The drag leaves Card0 at -320, Card1 at -20 and Card2 at 280, so Card1 is nearest the
    // centre.
    ASSERT_TRUE(UiDriver::Drag("Root/Carrossel/Grade/Card0", {-320, 0}));
    EXPECT_EQ(centred, std::vector<std::string>{"Card1"});  // raised inside the release
    Settle();
    EXPECT_NEAR(CardX(1), 0.0f, 0.2f);
    EXPECT_EQ(finished, 1);

    // With the component disabled a release adds no entry, so the count stays at the one from the
    // first drag.
    center->setEnabled(false);
    ASSERT_TRUE(UiDriver::Drag("Root/Carrossel/Grade/Card1", {-320, 0}));
    EXPECT_EQ(centred.size(), 1u);
}

TEST_F(CenterTest, LongDragTurnsThePageWhenTheSameCardStaysNearest) {
    center->nextPageThreshold = 50;
    center->CenterOn(&Card(0));
    Settle();
    // Card0 moves to -100 and Card1 to 200, so Card0 is still nearest, but 100 exceeds the
    // threshold of 50 and the page turns.
    ASSERT_TRUE(UiDriver::Drag("Root/Carrossel/Grade/Card0", {-100, 0}));
    EXPECT_EQ(centred.back(), "Card1");
    Settle();
    ASSERT_TRUE(UiDriver::Drag("Root/Carrossel/Grade/Card1", {30, 0}));  // below the threshold: stays
    EXPECT_EQ(centred.back(), "Card1");
}

}  // namespace
