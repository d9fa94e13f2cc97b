/*
 * Tests small interface components inside a simulated engine: forced layout rebuilds, a
 * cancellation token tied to an object's life, tint copying and an invisible tap catcher. Rebuild
 * tests build a little object tree whose layouts write their names to one journal, then advance
 * frames and take the journal to see who was rebuilt and how often. The other tests set up one
 * object each and look at its state, most after a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "sdk/core/EmptyGraphic.h"
#include "sdk/core/ForceRebuildLayout.h"
#include "sdk/core/ILayoutRebuildable.h"
#include "sdk/core/OnDestroyCancellationToken.h"
#include "sdk/core/SelectableMultiTargetGraphics.h"

using Zendrel::Core::ForceRebuildLayout;

namespace {

// A layout that notes each rebuild in a shared journal.
class Recording : public engine::Behaviour, public Zendrel::Core::ILayoutRebuildable {
  public:
    // The journal is borrowed, not owned, so the vector must outlive the component; here the
    // fixture holds it.
    explicit Recording(std::vector<std::string>* journal) : journal_(journal) {}
    void RebuildLayout() override { journal_->push_back(name()); }

  private:
    std::vector<std::string>* journal_;
};

class RebuildTest : public EngineTest {
  protected:
    // Painel > (A > A1), B (inactive); every object a rect transform with a recording layout.
    ForceRebuildLayout& Panel(ForceRebuildLayout::Execute when, bool children = true) {
        // Created inactive so that the mode and the children flag are in place before
        // SetActive(true) below. Modes that act on enabling or starting would otherwise run with
        // unset fields.
        auto& panel = engine::GameObject::Create("Painel", false);
        Layout(panel);
        auto& a = engine::GameObject::Create("A", true, &panel.transform());
        Layout(a);
        Layout(engine::GameObject::Create("A1", true, &a.transform()));
        Layout(engine::GameObject::Create("B", false, &panel.transform()));
        auto& rebuild = panel.AddComponent<ForceRebuildLayout>();
        rebuild._execute = when;
        rebuild._includeChildren = children;
        panel.SetActive(true);
        return rebuild;
    }
    void Layout(engine::GameObject& go) {
        go.AddComponent<engine::ui::RectTransform>();
        go.AddComponent<Recording>(&journal_);
    }
    // Hands over the entries and leaves the journal empty, so each call shows only the rebuilds
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(journal_, {}); }

    std::vector<std::string> journal_;
};

}  // namespace

TEST_F(RebuildTest, EveryFrameUntilDisabled) {
    auto& rebuild = Panel(ForceRebuildLayout::Execute::EveryFrame);
    EXPECT_TRUE(Take().empty());  // at the end of the frame, not before
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Painel", "A", "A1"}));  // active ones, object first
    Frame();
    EXPECT_EQ(Take().size(), 3u);
    // Turning the object off has to stop the repetition, which two further frames confirm.
    rebuild.gameObject().SetActive(false);
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(RebuildTest, OnDemandOncePerFrameWhateverTheCalls) {
    auto& rebuild = Panel(ForceRebuildLayout::Execute::OnDemand, false);
    Frames(2);
    EXPECT_TRUE(Take().empty());
    // Two requests in one frame merge into a single rebuild, and the frame after it stays quiet
    // because the request has been used up.
    rebuild.ForceRebuild();
    rebuild.ForceRebuild();
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"Painel"});  // its own rectangle only
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(RebuildTest, OnEnableAndOnStartRebuildOnce) {
    Panel(ForceRebuildLayout::Execute::OnStart);
    Frames(3);
    // Three entries are one pass over Painel, A and A1, so the three frames brought a single
    // rebuild.
    EXPECT_EQ(Take().size(), 3u);
    // The first panel stays alive and active. The three entries expected below therefore also show
    // that it does not rebuild again.
    auto& onEnable = Panel(ForceRebuildLayout::Execute::OnEnable);
    Frames(2);
    EXPECT_EQ(Take().size(), 3u);
    // Each new enabling counts, so switching off and on earns one more pass.
    onEnable.gameObject().SetActive(false);
    onEnable.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Take().size(), 3u);
}

namespace {
// The token is taken by value, which keeps a copy in the coroutine's frame while it is suspended.
// The one-hour delay is far longer than the test, so only cancellation can end the task.
engine::Task<> WaitForever(engine::CancellationToken token) {
    co_await engine::Delay(3600.0, token);
}
}  // namespace

TEST_F(EngineTest, DestroyTokenCancelsWorkOfTheObject) {
    auto& go = engine::GameObject::Create("Painel");
    auto& owner = go.AddComponent<Zendrel::Core::OnDestroyCancellationToken>();
    auto task = WaitForever(owner.CancellationToken());
    Frame();
    EXPECT_FALSE(task.IsCompleted());
    engine::GameObject::Destroy(go);
    // `go` and `owner` must not be used once destruction is requested; the test watches only the
    // task.
    Frames(2);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(EngineTest, TintIsCopiedOncePerChangeInTheSameFrame) {
    auto& go = engine::GameObject::Create("Botao");
    auto& face = go.AddComponent<engine::ui::Sprite>();
    face.setColor(engine::Color::white);
    go.AddComponent<engine::ui::TapArea>();
    auto& button = go.AddComponent<engine::ui::Button>();
    auto& caption =
        engine::GameObject::Create("Texto", true, &go.transform()).AddComponent<engine::ui::Label>();
    auto& icon = engine::GameObject::Create("Icone", true, &go.transform()).AddComponent<engine::ui::Image>();
    auto& copier = go.AddComponent<Zendrel::Core::SelectableMultiTargetGraphics>();
    // Two different kinds of graphic and an empty reference: the copier has to skip the empty one
    // and still serve the others.
    copier._targetGraphics = {engine::Ref<engine::Component>(&caption), engine::Ref<engine::Component>(&icon),
                              engine::Ref<engine::Component>()};
    Frame();
    EXPECT_EQ(caption.color(), engine::Color::white);
    EXPECT_EQ(icon.color, engine::Color::white);

    caption.setColor(engine::Color::red);  // changed by hand: not copied over while the tint stays
    Frame();
    EXPECT_EQ(caption.color(), engine::Color::red);

    // A new state changes the tint, so the copy runs again and also replaces the red set by hand.
    button.SetState(engine::ui::ButtonState::Pressed);
    Frame();
    EXPECT_EQ(caption.color(), button.pressedColor);
    EXPECT_EQ(icon.color, button.pressedColor);
}

TEST_F(EngineTest, EmptyGraphicDrawsNothingButCatchesTaps) {
    auto& go = engine::GameObject::Create("Bloqueio");
    go.AddComponent<engine::ui::RectTransform>();
    auto& graphic = go.AddComponent<Zendrel::Core::EmptyGraphic>();
    // Starts with four vertices so that an empty result proves they were removed, not just that
    // none were added.
    std::vector<engine::Vector3> vertices(4);
    graphic.OnPopulateMesh(vertices);
    EXPECT_TRUE(vertices.empty());
    // Nothing in this test adds a tap area, so it must have come with the graphic.
    EXPECT_NE(go.GetComponent<engine::ui::TapArea>(), nullptr);
}
