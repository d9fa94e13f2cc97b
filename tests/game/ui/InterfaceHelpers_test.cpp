/*
 * Exercises the small components that place, size, toggle and route the game's interface, against
 * objects built by hand in the tests. The fixtures derived from GameUiTest supply the shared
 * scenes: a column of cards, a pager with a nested list, and anchored widgets. A test sets a
 * component's fields, then either calls its method directly or runs frames so that it acts by
 * itself, and compares positions, sizes and flags with worked numbers. Where fields must be in
 * place before a component wakes, its object is kept inactive until they are set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUiFixture.h"
#include "engine/core/Journal.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/UiDriver.h"
#include "game/ui/AjustaFundoTelaInteira.h"
#include "game/ui/AjustaGrid.h"
#include "game/ui/Ancora.h"
#include "game/ui/MenuTooltip.h"
#include "game/ui/MoveRodasMenu.h"
#include "game/ui/OpenURL.h"
#include "game/ui/SafeZone.h"
#include "game/ui/SimpleToggle.h"
#include "game/ui/TamanhoDaTela.h"
#include "game/ui/UIButtonHandler.h"
#include "game/ui/UIDragScrollViewQuorvin.h"
#include "game/ui/UILayoutGroup.h"
#include "game/ui/UIWidgetBounds.h"
#include "game/ui/UIWidgetExtensions.h"

using engine::Vector2;
using engine::Vector3;
using engine::ui::Widget;

namespace {

// A card's position is the centre of its widget, so expected values are an edge of the group plus
// or minus half the card's height. cards_ holds plain pointers in sibling order, valid while the
// scene keeps the cards.
class LayoutTest : public GameUiTest {
  protected:
    // A group 600 high (H = 300) and cards with one widget each, in sibling order.
    UILayoutGroup& Group(const std::vector<float>& heights, float spacing = 20.0f) {
        auto& group = AddWidget("Grupo", 0.0f, 0.0f, 400.0f, 600.0f);
        auto& go = group.gameObject();
        // Inactive before the component is added, so a test can still set fields such as
        // reverseAlignment or forceExpand before the layout first runs. The group is returned
        // inactive and the caller activates it.
        go.SetActive(false);
        auto& layout = go.AddComponent<UILayoutGroup>();
        layout.spacing = spacing;
        for (size_t i = 0; i < heights.size(); ++i) {
            auto& card = Object("Carta" + std::to_string(i), &go.transform());
            // 999 marks a card the layout has not placed, and 7 shows whether the axis across the
            // stack was kept.
            card.transform().setLocalPosition({7.0f, 999.0f, 0.0f});
            auto& widget = card.AddComponent<Widget>();
            widget.setSize(300.0f, heights[i]);
            card.AddComponent<UIWidgetBounds>().SetupWidgets();
            cards_.push_back(&card.transform());
        }
        return layout;
    }
    float Y(size_t i) const { return cards_[i]->localPosition().y; }

    std::vector<engine::Transform*> cards_;
};

}  // namespace

TEST_F(LayoutTest, VerticalCardsStackFromTheTopWithTheGap) {
    auto& layout = Group({100.0f, 60.0f});
    layout.gameObject().SetActive(true);
    EXPECT_EQ(Y(0), 999.0f);  // placed on the next frame
    Frame();
    Frame();
    // The group's top edge is at 300, so the first centre is 300 - 50 = 250 and the second is 250
    // - 50 - 20 - 30 = 150.
    EXPECT_FLOAT_EQ(Y(0), 250.0f);
    EXPECT_FLOAT_EQ(Y(1), 250.0f - 50.0f - 20.0f - 30.0f);
    EXPECT_FLOAT_EQ(cards_[0]->localPosition().x, 7.0f);  // the other axis is left alone
}

TEST_F(LayoutTest, ReverseAlignmentStartsWithTheLastSiblingAtTheBottom) {
    auto& layout = Group({100.0f, 60.0f});
    layout.reverseAlignment = true;
    layout.gameObject().SetActive(true);
    // The direct call places the cards at once, without waiting for a frame.
    layout.UpdateLayout();
    // Stacking runs up from the bottom edge at -300: the last card, 60 high, centres at -270, and
    // the one before it at -170 after the gap of 20.
    EXPECT_FLOAT_EQ(Y(1), -300.0f + 30.0f);
    EXPECT_FLOAT_EQ(Y(0), -300.0f + 60.0f + 20.0f + 50.0f);
}

TEST_F(LayoutTest, ForceExpandSpreadsTheCardsAndEmptyCardsStay) {
    auto& layout = Group({100.0f, 100.0f, 80.0f});
    layout.forceExpand = true;
    // With its widget disabled the third card has nothing to measure, so it takes no room and is
    // not counted: the free space is shared by two cards, not three.
    cards_[2]->gameObject().GetComponent<Widget>()->setEnabled(false);
    layout.gameObject().SetActive(true);
    layout.UpdateLayout();
    // (600 - 200) / 2 cards = 200.
    EXPECT_FLOAT_EQ(Y(0), 250.0f);
    // The computed gap of 200 replaces the spacing of 20, which puts the second card at -50.
    EXPECT_FLOAT_EQ(Y(1), 250.0f - 50.0f - 200.0f - 50.0f);
    EXPECT_FLOAT_EQ(Y(2), 999.0f);
}

TEST_F(LayoutTest, HorizontalCardsRunRightFromTheLeftEdge) {
    auto& group = AddWidget("Linha", 0.0f, 0.0f, 1000.0f, 100.0f);
    auto& layout = group.gameObject().AddComponent<UILayoutGroup>();
    layout.direction = UILayoutGroup::DirectionType::Horizontal;
    layout.spacing = 10.0f;
    std::vector<engine::Transform*> cards;
    for (float w : {200.0f, 100.0f}) {
        auto& card = AddWidget("C", 0.0f, 0.0f, w, 50.0f, &group.transform());
        card.gameObject().AddComponent<UIWidgetBounds>().SetupWidgets();
        cards.push_back(&card.transform());
    }
    layout.UpdateLayout();
    // The left edge is at -500, so the first card centres at -500 + 100 = -400 and the second at
    // -240.
    EXPECT_FLOAT_EQ(cards[0]->localPosition().x, -400.0f);
    EXPECT_FLOAT_EQ(cards[1]->localPosition().x, -500.0f + 200.0f + 10.0f + 50.0f);
}

namespace {

// The main horizontal pager holds a vertical list whose item routes the drags.
class DragRouterTest : public GameUiTest {
  protected:
    void SetUp() override {
        GameUiTest::SetUp();
        pager_ = &View("Pager", &root(), engine::ui::Movement::Horizontal);
        list_ = &View("Lista", &pager_->transform(), engine::ui::Movement::Vertical);
        auto& item = AddWidget("Item", 0.0f, 0.0f, 300.0f, 100.0f, &list_->transform());
        item.gameObject().AddComponent<engine::ui::TapArea>();
        router_ = &item.gameObject().AddComponent<UIDragScrollViewQuorvin>();
        // The test hands over the outer view; the inner one is left for the router to find.
        router_->scrollViewPrincipal = pager_;
        Frame();
    }
    // Builds a view whose movement can be compared with exact drag distances: neither a panel
    // limit nor a drag effect alters where it ends up.
    engine::ui::ScrollView& View(const std::string& name, engine::Transform* parent, engine::ui::Movement m) {
        auto& go = Object(name, parent);
        go.AddComponent<engine::ui::Panel>();
        auto& view = go.AddComponent<engine::ui::ScrollView>();
        view.movement = m;
        view.restrictWithinPanel = false;
        view.dragEffect = engine::ui::DragEffect::None;
        return view;
    }
    Vector3 PagerAt() const { return pager_->transform().localPosition(); }
    Vector3 ListAt() const { return list_->transform().localPosition(); }

    engine::ui::ScrollView* pager_ = nullptr;
    engine::ui::ScrollView* list_ = nullptr;
    UIDragScrollViewQuorvin* router_ = nullptr;
};

}  // namespace

// Equal x and y decide nothing, so (5, 5) moves neither view. (2, 30) is clearly vertical and
// gives the gesture to the list until the release; the later (40, 3) moves neither the pager nor
// the list, whose y stays at 30. The second press starts afresh, and (-50, 10) gives that gesture
// to the pager.
TEST_F(DragRouterTest, TheFirstClearDirectionOwnsTheGesture) {
    EXPECT_EQ(router_->scrollView.get(), list_);  // found among the parents
    router_->OnPress(true);
    router_->OnDrag({5.0f, 5.0f});  // neither way
    EXPECT_EQ(PagerAt(), Vector3::zero);
    EXPECT_EQ(ListAt(), Vector3::zero);
    router_->OnDrag({2.0f, 30.0f});
    router_->OnDrag({40.0f, 3.0f});  // turned horizontal: still the list's
    EXPECT_EQ(PagerAt(), Vector3::zero);
    EXPECT_FLOAT_EQ(ListAt().y, 30.0f);
    router_->OnPress(false);

    router_->OnPress(true);
    router_->OnDrag({-50.0f, 10.0f});
    router_->OnDrag({0.0f, 60.0f});  // turned vertical: still the pager's
    EXPECT_FLOAT_EQ(PagerAt().x, -50.0f);
    EXPECT_FLOAT_EQ(ListAt().y, 30.0f);
    router_->OnPress(false);
    // The release clears both direction flags, so the next press can choose again.
    EXPECT_FALSE(router_->pressionadoHorizontal);
    EXPECT_FALSE(router_->pressionadoVertical);
}

TEST_F(DragRouterTest, FingerDragsMoveEachViewOnce) {
    // The drag is made through the driver by object path, not by calling the router. A view moved
    // twice for one drag would read 240 instead of 120.
    ASSERT_TRUE(engine::ui::UiDriver::Drag("Root/Pager/Lista/Item", {0.0f, 120.0f}));
    EXPECT_FLOAT_EQ(ListAt().y, 120.0f);
    EXPECT_EQ(PagerAt(), Vector3::zero);
    ASSERT_TRUE(engine::ui::UiDriver::Drag("Root/Pager/Lista/Item", {-200.0f, 0.0f}));
    EXPECT_FLOAT_EQ(PagerAt().x, -200.0f);
    EXPECT_FLOAT_EQ(ListAt().y, 120.0f);
}

namespace {

class SafeAreaTest : public GameUiTest {
  protected:
    // The bottom edge hangs on the root at relative 0 and the top edge at relative 1, each with
    // its own absolute offset. Those offsets are what the components under test change.
    Widget& Anchored(const std::string& name, float bottom, float top) {
        auto& w = AddWidget(name, 0.0f, 0.0f, 100.0f, 100.0f);
        w.bottomAnchor.Set(&root(), 0.0f, bottom);
        w.topAnchor.Set(&root(), 1.0f, top);
        return w;
    }
};

}  // namespace

TEST_F(SafeAreaTest, NoUnsafeAreaLeavesAnchorsAlone) {
    auto& top = Anchored("Topo", -200.0f, -100.0f);
    auto& zone = top.gameObject().AddComponent<SafeZone>();
    zone.topo = true;
    zone.duplo = true;
    auto& line = Anchored("Linha", -50.0f, -50.0f);
    line.gameObject().AddComponent<Ancora>();
    Frame();
    // feito is set even when there was nothing to shift.
    EXPECT_TRUE(zone.feito);
    EXPECT_FLOAT_EQ(top.bottomAnchor.absolute, -200.0f);
    EXPECT_FLOAT_EQ(top.topAnchor.absolute, -100.0f);
    EXPECT_FLOAT_EQ(line.topAnchor.absolute, -50.0f);
}

TEST_F(SafeAreaTest, MarginsMoveTheAnchorsOnce) {
    // A notch of 80 pixels at the top, a gesture bar of 30 at the bottom.
    engine::Screen::setSafeArea({0.0f, 30.0f, 1536.0f, 2048.0f - 80.0f - 30.0f});

    // topo with duplo shifts both anchors down by the 80 at the top: -200 - 80 = -280 and -100 -
    // 80 = -180.
    auto& both = Anchored("Ambos", -200.0f, -100.0f);
    auto& bothZone = both.gameObject().AddComponent<SafeZone>();
    bothZone.topo = true;
    bothZone.duplo = true;
    // baixo without duplo leaves the bottom anchor at 100 and raises the top one by 80, from 200
    // to 280.
    auto& stretch = Anchored("Estica", 100.0f, 200.0f);
    stretch.gameObject().AddComponent<SafeZone>().baixo = true;
    Frame();
    EXPECT_FLOAT_EQ(both.bottomAnchor.absolute, -280.0f);
    EXPECT_FLOAT_EQ(both.topAnchor.absolute, -180.0f);
    EXPECT_FLOAT_EQ(bothZone.resto, 80.0f);
    EXPECT_FLOAT_EQ(stretch.bottomAnchor.absolute, 100.0f);
    EXPECT_FLOAT_EQ(stretch.topAnchor.absolute, 280.0f);
    // Waking the object again must not shift it a second time, which would give -360.
    both.gameObject().SetActive(false);
    both.gameObject().SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(both.bottomAnchor.absolute, -280.0f);  // feito

    // Anchor lines: created inactive so the builder's flags are in before it wakes.
    auto& topLine = Anchored("LinhaTopo", -10.0f, -10.0f);
    topLine.gameObject().SetActive(false);
    auto& ancora = topLine.gameObject().AddComponent<Ancora>();
    ancora.topo = true;
    // Adjusted twice, the line still ends at -10 - 80 = -90; adding up both shifts would give
    // -170.
    ancora.onStart = true;  // the second adjustment replaces the first
    topLine.gameObject().SetActive(true);
    auto& bottomLine = Anchored("LinhaBaixo", 10.0f, 10.0f);
    bottomLine.gameObject().SetActive(false);
    bottomLine.gameObject().AddComponent<Ancora>().baixo = true;
    bottomLine.gameObject().SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(topLine.topAnchor.absolute, -90.0f);
    EXPECT_FLOAT_EQ(topLine.bottomAnchor.absolute, -90.0f);
    // The lower line rises by the bottom margin: 10 + 30 = 40.
    EXPECT_FLOAT_EQ(bottomLine.bottomAnchor.absolute, 40.0f);
    EXPECT_FLOAT_EQ(bottomLine.topAnchor.absolute, 40.0f);
}

TEST_F(GameUiTest, ScreenSizeAndFullWidthBackgrounds) {
    auto& screen = AddWidget("Tela", 0.0f, 0.0f, 1536.0f, 2048.0f);
    screen.gameObject().AddComponent<TamanhoDaTela>();
    auto& second = AddWidget("Tela2", 0.0f, 0.0f, 10.0f, 10.0f);
    second.gameObject().AddComponent<TamanhoDaTela>();
    // A Ref turns empty when its widget is destroyed, so it can still be asked afterwards, when
    // the plain reference may no longer be used.
    const engine::Ref<Widget> secondRef(second);
    Frame();
    ASSERT_TRUE(TamanhoDaTela::Instance);
    EXPECT_EQ(TamanhoDaTela::Instance->altura, 2048);
    EXPECT_FALSE(secondRef);  // the second one removed itself

    auto& back = AddWidget<engine::ui::Sprite>("Fundo", 0.0f, 0.0f, 100.0f, 100.0f);
    back.gameObject().AddComponent<AjustaFundoTelaInteira>();
    // No frame runs in between: the sprite already has the screen's size once the component has
    // been added.
    EXPECT_FLOAT_EQ(back.width(), 1536.0f);
    EXPECT_FLOAT_EQ(back.height(), 2048.0f);
    auto& grid = Object("Grade").AddComponent<engine::ui::Grid>();
    grid.gameObject().AddComponent<AjustaGrid>();
    EXPECT_FLOAT_EQ(grid.cellWidth, 1536.0f);
}

TEST_F(GameUiTest, TooltipReopenedWhileClosingStaysShown) {
    auto& balloon = Object("Balao");
    auto& tooltip = balloon.AddComponent<MenuTooltip>();
    tooltip.Popup();
    Frames(30);
    EXPECT_NEAR(balloon.transform().localScale().x, 1.0f, 1e-4f);

    // Reopening with no frame in between catches the tooltip in the middle of closing. The last
    // part of the test sees a close finish within 20 frames, so after 30 a close that had not been
    // dropped would have hidden the balloon.
    tooltip.Close();
    tooltip.Popup();
    Frames(30);
    EXPECT_TRUE(balloon.activeSelf());
    EXPECT_NEAR(balloon.transform().localScale().x, 1.0f, 1e-4f);

    tooltip.Close();
    Frames(20);
    EXPECT_FALSE(balloon.activeSelf());
}

TEST_F(GameUiTest, ToggleAndButtonHandler) {
    auto& on = Object("Ligado");
    auto& off = Object("Desligado");
    auto& toggle = Object("Chave").AddComponent<SimpleToggle>();
    toggle._on = &on;
    toggle._off = &off;
    std::vector<bool> changes;
    toggle.onValueChanged.Subscribe([&](bool v) { changes.push_back(v); });
    toggle.OnToggle();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    // The two objects still switch, yet changes keeps its single entry from OnToggle.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_TRUE(off.activeSelf());
    EXPECT_EQ(changes, std::vector<bool>{true});

    auto& button = AddWidget<engine::ui::Sprite>("Botao", 0.0f, 0.0f, 100.0f, 100.0f);
    // An uneven colour shows that fading touches the alpha alone; green is the channel checked,
    // and it stays at 0.2.
    button.setColor({1.0f, 0.2f, 0.3f, 1.0f});
    auto& area = button.gameObject().AddComponent<engine::ui::TapArea>();
    auto& handler = button.gameObject().AddComponent<UIButtonHandler>();
    handler._buttonCollider = &area;
    handler._widgetsToFade.emplace_back(&button);
    handler.setInteractable(false);
    EXPECT_FALSE(area.enabled());
    EXPECT_FLOAT_EQ(button.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(button.color().g, 0.2f);
    handler.setInteractable(true);
    EXPECT_TRUE(area.enabled());
    EXPECT_FLOAT_EQ(button.alpha(), 1.0f);
}

TEST_F(GameUiTest, WidgetPlacedByAnyPivotAndFaded) {
    auto& widget = AddWidget("Caixa", 0.0f, 0.0f, 200.0f, 100.0f);
    // The top-left corner goes to (10, 20), so the centre of a 200 by 100 box lands at 10 + 100 =
    // 110 and 20 - 50 = -30.
    UIWidgetExtensions::SetPosition(widget, engine::ui::Pivot::TopLeft, {10.0f, 20.0f, 0.0f});
    EXPECT_NEAR(widget.transform().position().x, 110.0f, 1e-4f);
    EXPECT_NEAR(widget.transform().position().y, -30.0f, 1e-4f);
    EXPECT_NEAR(widget.worldCorners()[1].x, 10.0f, 1e-4f);  // top-left corner on the point
    EXPECT_NEAR(widget.worldCorners()[1].y, 20.0f, 1e-4f);

    // Both tweens run side by side on the same widget, and 30 frames are enough for their 0.25 s.
    UIWidgetExtensions::DOAlpha(widget, 0.0f, 0.25f);
    UIWidgetExtensions::DOScale(widget, {2.0f, 2.0f, 1.0f}, 0.25f);
    Frames(30);
    EXPECT_FLOAT_EQ(widget.alpha(), 0.0f);
    EXPECT_NEAR(widget.transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(GameUiTest, MenuWheelsStartOverInTheirLane) {
    auto& wheel = Object("Roda");
    // The wheel starts a hair short of 900, and a single one-second frame takes it back to the
    // start. All three coordinates are replaced, not just x: y goes from 10 to -165 and z from 5
    // to 0.
    wheel.transform().setLocalPosition({899.999f, 10.0f, 5.0f});
    wheel.AddComponent<MoveRodasMenu>().dois = true;
    Frame(1.0);
    EXPECT_EQ(wheel.transform().localPosition(), (Vector3{-900.0f, -165.0f, 0.0f}));
}

TEST_F(GameUiTest, OpenUrlRefusesAnythingButWebAddresses) {
    std::vector<std::string> opened;
    // The opener is static, shared by the OpenURL components. The recorder takes its place, so the
    // test notes addresses instead of launching them.
    OpenURL::SetOpener([&](const std::string& url) { opened.push_back(url); });
    auto& link = Object("Link").AddComponent<OpenURL>();
    for (const char* url : {"https://example.com/privacy", "file:///etc/passwd", "https://a.com/$(reboot) x",
                            "javascript:alert(1)", "https://"}) {
        link._url = url;
        link.Open();
    }
    // The recorder refers to the local vector, so it is taken out before that vector goes out of
    // scope.
    OpenURL::SetOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"});
}
