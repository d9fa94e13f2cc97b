/*
 * Checks where widgets end up and how large, opaque and visible they are after the layout code has
 * run. Screen size and safe area feed the Root mapping, anchors are resolved when a frame runs,
 * and grids and sprites change when Reposition or MakePixelPerfect is called. Expected numbers are
 * in virtual units, 1536 across the screen, with the origin at its centre and y pointing up.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Grid.h"
#include "engine/ui/WidgetBounds.h"

using namespace engine;
using namespace engine::ui;

namespace {

using Layout = UiTest;

// Compares edges instead of position and size, with a tolerance for the rounding that scaling and
// anchoring bring in.
void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin(), x0, 0.01f);
    EXPECT_NEAR(r.yMin(), y0, 0.01f);
    EXPECT_NEAR(r.xMax(), x1, 0.01f);
    EXPECT_NEAR(r.yMax(), y1, 0.01f);
}

TEST_F(Layout, RootMapsTheScreenToA1536WideSpace) {
    Screen::SetSize(1080, 1920);
    EXPECT_NEAR(Root::VirtualHeight(), 1536.0f * 1920.0f / 1080.0f, 0.01f);
    EXPECT_EQ(Root::ScreenToVirtual({540, 960}), Vector2::zero);
    // The bottom right pixel: half of 1536 to the right, and half of the virtual height, 2730.67 /
    // 2, downwards.
    EXPECT_EQ(Root::ScreenToVirtual({1080, 0}), Vector2(768.0f, -Root::VirtualHeight() * 0.5f));
    const Vector2 back = Root::VirtualToScreen(Root::ScreenToVirtual({123, 456}));
    EXPECT_NEAR(back.x, 123.0f, 1e-3f);
    EXPECT_NEAR(back.y, 456.0f, 1e-3f);
    Screen::setSafeArea(Rect(0, 96, 1080, 1728));  // a notch and a home bar
    const Rect safe = Root::SafeArea();
    // The safe area starts 96 pixels up, 864 below the middle; times 1536 / 1080 that is -1228.8.
    EXPECT_NEAR(safe.yMin(), (96.0f - 960.0f) * 1536.0f / 1080.0f, 0.01f);
    EXPECT_NEAR(safe.width, 1536.0f, 0.01f);
}

TEST_F(Layout, AnchorsFollowTheScreenAndMovingTargets) {
    // A top bar stretched across the screen, 10 units in, 100 high.
    auto& bar = AddSprite("Topo", 0, 0, 10, 10, 0, nullptr, false);
    bar.setPivot(Pivot::Top);
    bar.SetHorizontalAnchor(&root(), 10, -10);
    bar.topAnchor.Set(&root(), 1.0f, -10);
    bar.bottomAnchor.Set(&root(), 1.0f, -110);
    Frame();
    // On a 1536x2048 screen the edges are at 768 and 1024. Ten units in gives -758 and 758 across
    // and 1014 at the top; 110 below the edge gives 914.
    ExpectRect(bar.worldRect(), -758, 914, 758, 1014);

    Screen::SetSize(1536, 3072);  // a taller phone
    Frame();
    // Half the height is now 1536, so the bar rises by 512 with the top edge and keeps its height
    // of 100.
    ExpectRect(bar.worldRect(), -758, 1426, 758, 1526);

    // An arrow kept 5 units right of a card, its size its own; created before the card's own follower so the
    // chain must be ordered by the pass, not by creation.
    auto& arrow = AddSprite("Seta", 0, 0, 40, 40, 0, nullptr, false);
    auto& card = AddSprite("Carta", 0, 0, 200, 100, 0, nullptr, false);
    arrow.setPivot(Pivot::Left);
    arrow.leftAnchor.Set(&card.transform(), 1.0f, 5.0f);
    // The bottom edge sits 20 below the card's middle, half of the arrow's height of 40, which
    // keeps the two centred on each other.
    arrow.bottomAnchor.Set(&card.transform(), 0.5f, -20.0f);
    card.leftAnchor.Set(&bar.transform(), 0.0f, 0.0f);
    Frame();
    // The card starts at the bar's left edge, -758, and is 200 wide, so its right edge is at -558
    // and the arrow begins at -553.
    EXPECT_NEAR(arrow.worldRect().xMin(), -758.0f + 200.0f + 5.0f, 0.01f);
    EXPECT_NEAR(arrow.width(), 40.0f, 0.01f);

    // The card has no vertical anchor, so this y stands and the arrow has to follow it.
    card.transform().setLocalPosition({0, 300, 0});
    Frame();
    EXPECT_NEAR(arrow.worldRect().center().y, 300.0f, 0.01f);

    // Anchored once on enable, a widget stays put afterwards.
    arrow.anchorUpdate = AnchorUpdate::OnEnable;
    card.transform().setLocalPosition({0, -300, 0});
    Frame();
    EXPECT_NEAR(arrow.worldRect().center().y, 300.0f, 0.01f);
    arrow.gameObject().SetActive(false);
    arrow.gameObject().SetActive(true);
    // No frame runs here: switching the object on again places it at once.
    EXPECT_NEAR(arrow.worldRect().center().y, -300.0f, 0.01f);
}

TEST_F(Layout, GridPlacesChildrenInCells) {
    auto& go = Object("Grade");
    auto& grid = go.AddComponent<Grid>();
    grid.cellWidth = 100;
    grid.cellHeight = 50;
    grid.maxPerLine = 3;
    // Created in reverse order, so alphabetic sorting has something to change. The inactive child
    // must take up no cell.
    for (const char* n : {"e", "d", "hidden", "c", "b", "a"})
        Object(n, &go.transform());
    root().Find("Grade/hidden")->gameObject().SetActive(false);
    grid.sorting = GridSorting::Alphabetic;
    grid.Reposition();
    auto at = [&](const char* n) { return root().Find(std::string("Grade/") + n)->localPosition().xy(); };
    EXPECT_EQ(at("a"), Vector2(0, 0));
    EXPECT_EQ(at("c"), Vector2(200, 0));
    // Three cells fill the first row with a, b and c; d opens the second row, one cell height
    // down.
    EXPECT_EQ(at("d"), Vector2(0, -50));
    EXPECT_EQ(at("e"), Vector2(100, -50));

    grid.sorting = GridSorting::None;  // sibling order
    grid.arrangement = GridArrangement::Vertical;
    grid.maxPerLine = 2;
    grid.pivot = Pivot::Center;
    grid.Reposition();
    // Columns of two: e d | c b | a, centred on the grid.
    EXPECT_EQ(at("e"), Vector2(-100, 25));
    EXPECT_EQ(at("d"), Vector2(-100, -25));
    // Three columns 100 apart run from -100 to 100 and two rows 50 apart from 25 to -25; the lone
    // a takes the top of the last column.
    EXPECT_EQ(at("a"), Vector2(100, 25));
}

TEST_F(Layout, BoundsCoverTheActiveWidgetsOfASubtree) {
    auto& box = Object("Caixa");
    box.transform().setLocalPosition({100, 100, 0});
    AddSprite("A", -50, 0, 100, 100, 0, &box.transform(), false);
    AddSprite("B", 200, 50, 20, 20, 0, &box.transform(), false);
    auto& off = AddSprite("Off", 900, 900, 10, 10, 0, &box.transform(), false);
    off.gameObject().SetActive(false);

    const Bounds local = WidgetBounds::CalculateRelativeBounds(box.transform(), box.transform());
    EXPECT_EQ(local.min(), Vector3(-100, -50, 0));
    // A spans -100 to 0 across and -50 to 50 up, B 190 to 210 and 40 to 60. Their union leaves out
    // the inactive widget, whose far corner at 905 shows up once the last argument is true.
    EXPECT_EQ(local.max(), Vector3(210, 60, 0));
    const Bounds world = WidgetBounds::CalculateAbsoluteBounds(box.transform());
    EXPECT_EQ(world.min(), Vector3(0, 50, 0));
    EXPECT_EQ(WidgetBounds::CalculateRelativeBounds(box.transform(), box.transform(), true).max(),
              Vector3(905, 905, 0));
}

TEST_F(Layout, SpritesTakeTheirRegisteredNativeSize) {
    SpriteSizes::Register("Menu", "botao_verde", {310, 96}, {20, 20, 20, 20});
    auto& s = AddSprite("Botao", 0, 0, 10, 10, 0, nullptr, false);
    s.setAtlas("Menu");
    s.setSpriteName("botao_verde");
    s.MakePixelPerfect();
    EXPECT_EQ(s.size(), Vector2(310, 96));
    s.type = SpriteType::Sliced;  // stretches: keeps the size it is given
    s.setSize(500, 100);
    s.MakePixelPerfect();
    EXPECT_EQ(s.size(), Vector2(500, 100));
    s.setSpriteName("sumiu");
    s.MakePixelPerfect();
    // The name has no registered size, so the call leaves a warning that gives atlas and sprite.
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Menu/sumiu"));
    s.setFillAmount(1.5f);
    EXPECT_FLOAT_EQ(s.fillAmount(), 1.0f);
}

TEST_F(Layout, FinalAlphaAndVisibilityFollowParentsAndClipping) {
    auto& holder = Object("Painel");
    auto& panel = holder.AddComponent<Panel>();
    auto& parentWidget = AddSprite("Fundo", 0, 0, 500, 500, 0, &holder.transform(), false);
    auto& child = AddSprite("Icone", 100, 0, 50, 50, 1, &parentWidget.transform(), false);
    child.setAlpha(0.5f);
    parentWidget.setAlpha(0.5f);
    panel.setAlpha(0.8f);
    // The widget's own 0.5, its parent's 0.5 and the panel's 0.8 multiply to 0.2.
    EXPECT_NEAR(child.finalAlpha(), 0.2f, 1e-5f);
    EXPECT_TRUE(child.isVisible());

    panel.setClipping(Clipping::SoftClip);
    panel.setClipRegion({-200, 0}, {100, 100});
    // The icon spans 75 to 125 across, well to the right of the region.
    EXPECT_FALSE(child.isVisible());
    panel.setClipOffset({300, 0});  // the region slides over the icon
    EXPECT_TRUE(child.isVisible());
    // The icon lies inside the region at this point, so the disabled panel alone hides it.
    panel.setEnabled(false);
    EXPECT_FALSE(child.isVisible());
}

}  // namespace
