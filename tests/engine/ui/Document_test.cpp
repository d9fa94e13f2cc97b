/*
 * Builds small element trees in a document and checks them from both sides: queries and layout
 * boxes on the elements, and the widgets, taps, keys and draw order they produce. Each test hands
 * a build function to Show, which sets it as the document's tree and runs a frame so that the
 * widgets exist. Later changes to a style are followed by MarkDirty, and by another frame where a
 * widget is to be inspected. Elements are looked up again through Root rather than kept from the
 * build function.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/doc/UIDocument.h"

namespace doc = engine::ui::doc;

namespace {

// A document on a panel of 1536 x 2048 units, so that one layout unit is one virtual unit.
class DocumentTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& go = Object("Doc");
        document_ = &go.AddComponent<doc::UIDocument>();
        document_->panelSettings->referenceWidth = 1536;
        document_->panelSettings->referenceHeight = 2048;
    }
    // The build function fills the root it is given. Locals it captures by reference must outlive
    // the document's use of the handlers, so tests declare them before calling Show.
    void Show(std::function<void(doc::VisualElement&)> build) {
        document_->setVisualTreeAsset(std::make_shared<doc::VisualTreeAsset>("Screen", std::move(build)));
        Frame();
    }
    doc::VisualElement& Root() { return document_->rootVisualElement(); }

    doc::UIDocument* document_ = nullptr;
};

TEST_F(DocumentTest, QueriesFindTheFirstMatchByNameAndClass) {
    Show([](doc::VisualElement& root) {
        auto& a = root.Add(std::make_unique<doc::VisualElement>("a"));
        a.AddToClassList("item");
        auto& b = a.Add(std::make_unique<doc::Label>("b"));
        b.AddToClassList("item");
        b.AddToClassList("label");
        root.Add(std::make_unique<doc::VisualElement>("b")).AddToClassList("item");
    });
    EXPECT_EQ(Root().Q({}, "item")->name, "a");
    // Both a Label and a later plain element are named "b". The search goes down into "a" before
    // moving on to its sibling, so the Label nested there comes first.
    EXPECT_EQ(Root().Q("b")->kind(), "Label");
    EXPECT_EQ(Root().Q<doc::Label>({}, "label")->name, "b");
    // The name matches, but neither "b" is a ScrollView, and the requested type has to match too.
    EXPECT_EQ(Root().Q<doc::ScrollView>("b"), nullptr);
    EXPECT_EQ(Root().Q("missing"), nullptr);
    // The nested Label counts along with the two direct children of the root.
    EXPECT_EQ(Root().QueryAll({}, "item").size(), 3u);
    Root().Q("a")->RemoveFromClassList("item");
    EXPECT_EQ(Root().QueryAll({}, "item").size(), 2u);
}

TEST_F(DocumentTest, LayoutResolvesWidthsAndWrapsRows) {
    Show([](doc::VisualElement& root) {
        auto& half = root.Add(std::make_unique<doc::VisualElement>("half"));
        half.style.width = doc::Length::Percent(50);
        half.style.height = doc::Length::Px(100);
        auto& row = root.Add(std::make_unique<doc::VisualElement>("row"));
        row.style.flexDirection = doc::FlexDirection::Row;
        row.style.flexWrap = true;
        // The padding leaves 1536 - 36 = 1500 units for cells, which is exactly five cells of 300;
        // the row's own width stays 1536.
        row.style.paddingLeft = 36;
        for (int i = 0; i < 8; ++i) {
            auto& cell = row.Add(std::make_unique<doc::VisualElement>("cell" + std::to_string(i)));
            cell.style.width = doc::Length::Px(300);
            cell.style.height = doc::Length::Px(200);
        }
    });
    EXPECT_FLOAT_EQ(Root().Q("half")->resolvedWidth(), 768.0f);
    auto* row = Root().Q("row");
    EXPECT_FLOAT_EQ(row->resolvedWidth(), 1536.0f);
    EXPECT_FLOAT_EQ(row->resolvedHeight(), 400.0f);  // five a line: two lines
    // The fifth cell still fits on the first line, after the padding and four cells: 36 + 4 * 300
    // = 1236.
    EXPECT_FLOAT_EQ(Root().Q("cell4")->layout().x, 36.0f + 1200.0f);
    // The sixth cell opens the second line, 200 down. The row itself starts at 100, so a box is
    // measured from its parent and not from the screen.
    EXPECT_FLOAT_EQ(Root().Q("cell5")->layout().y, 200.0f);
    EXPECT_FLOAT_EQ(Root().Q("row")->layout().y, 100.0f);

    // A change is laid out as soon as a box is read.
    Root().Q("half")->style.width = doc::Length::Px(10);
    // The style is a plain field written directly, so this call is what tells the document that
    // its layout is out of date. No frame is run before the width is read again.
    Root().Q("half")->MarkDirty();
    EXPECT_FLOAT_EQ(Root().Q("half")->resolvedWidth(), 10.0f);
    EXPECT_TRUE(std::isnan(doc::VisualElement().resolvedWidth()));  // in no document
}

TEST_F(DocumentTest, ElementsBecomeWidgetsThatFingersTap) {
    int clicks = 0;
    std::vector<std::string> heard;
    Show([&](doc::VisualElement& root) {
        auto& button = root.Add(std::make_unique<doc::Button>("go"));
        button.style.height = doc::Length::Px(200);
        auto& label = button.Add(std::make_unique<doc::Label>("caption"));
        label.setText("<b>Play</b>");
        button.AddClickHandler([&](doc::VisualElement& target) { heard.push_back("button:" + target.name); });
        // Clicks travel up from the button to the root, and the root's handler still receives the
        // button as target, hence "root:go".
        root.AddClickHandler([&](doc::VisualElement& target) { heard.push_back("root:" + target.name); });
        auto& hidden = root.Add(std::make_unique<doc::Button>("hidden"));
        hidden.style.visible = false;
        hidden.AddClickHandler([&](doc::VisualElement&) { ++clicks; });
        auto& gone = root.Add(std::make_unique<doc::Button>("gone"));
        // Turning display off leaves no object to find, whereas the hidden element above is
        // checked just for refusing the click.
        gone.style.display = false;
        gone.AddClickHandler([&](doc::VisualElement&) { ++clicks; });
    });
    EXPECT_TRUE(engine::ui::UiDriver::Click("Root/Doc/go"));
    EXPECT_EQ(heard, (std::vector<std::string>{"button:go", "root:go"}));
    EXPECT_EQ(engine::ui::UiDriver::Text("Root/Doc/go/caption"), "<b>Play</b>");  // shown literally
    EXPECT_FALSE(engine::ui::UiDriver::Click("Root/Doc/hidden"));
    EXPECT_EQ(engine::ui::UiDriver::Find("Root/Doc/gone"), nullptr);
    EXPECT_EQ(clicks, 0);

    auto* widget = engine::ui::UiDriver::Find("Root/Doc/go")->GetComponent<engine::ui::Widget>();
    EXPECT_FLOAT_EQ(widget->width(), 1536.0f);
    EXPECT_FLOAT_EQ(widget->height(), 200.0f);
    // Layout counts down from the top edge while world y counts up from the screen centre. The top
    // is at 1024 and the button is 200 high, so its middle is at 924.
    EXPECT_FLOAT_EQ(widget->transform().position().y, 1024.0f - 100.0f);

    // A handler that replaces the tree under the finger ends the click there.
    Root().Q("go")->AddClickHandler([&](doc::VisualElement&) { document_->setVisualTreeAsset(nullptr); });
    heard.clear();
    EXPECT_TRUE(engine::ui::UiDriver::Click("Root/Doc/go"));
    EXPECT_EQ(heard, (std::vector<std::string>{"button:go"}));
    // The widgets of the replaced tree are looked for after a frame has passed, not straight after
    // the click.
    Frame();
    EXPECT_EQ(engine::ui::UiDriver::Find("Root/Doc/go"), nullptr);
}

TEST_F(DocumentTest, BackgroundImagesAndTheBackKeyReachTheFocusedElement) {
    std::vector<std::string> keys;
    Show([&](doc::VisualElement& root) {
        auto& box = root.Add(std::make_unique<doc::VisualElement>("box"));
        box.style.height = doc::Length::Px(100);
        box.focusable = true;
        box.AddKeyUpHandler([&](doc::KeyUpEvent& e) {
            keys.push_back("box");
            // Without this the key would go on to the root's handler and "root" would appear in
            // the list as well.
            e.StopPropagation();
        });
        root.AddKeyUpHandler([&](doc::KeyUpEvent&) { keys.push_back("root"); });
    });
    auto image = std::make_shared<engine::Texture2D>(2, 2);
    image->name = "banner.png";
    Root().Q("box")->style.backgroundImage = image;
    Root().Q("box")->MarkDirty();
    Frame();
    auto* texture = engine::ui::UiDriver::Find("Root/Doc/box")->GetComponent<engine::ui::Texture>();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->textureName(), "banner.png");
    EXPECT_EQ(texture->mainTexture, image);  // what the window draws

    engine::ui::UiDriver::BackKey();
    Frames(3);
    // The root has a handler too, but with no focused element the key is delivered to neither.
    EXPECT_TRUE(keys.empty());  // nothing focused
    Root().Q("box")->Focus();
    EXPECT_TRUE(Root().Q("box")->IsFocused());
    engine::ui::UiDriver::BackKey();
    Frames(3);
    EXPECT_EQ(keys, (std::vector<std::string>{"box"}));

    document_->setEnabled(false);
    // Disabling empties the element tree at once; the widget is checked after the next frame.
    EXPECT_EQ(Root().childCount(), 0u);
    Frame();
    EXPECT_EQ(engine::ui::UiDriver::Find("Root/Doc/box"), nullptr);
}

TEST_F(DocumentTest, ADocumentDrawsAndTakesTapsAboveTheGamesInterface) {
    int game = 0, panel = 0;
    // The button gets a depth of 500, so the document has to come out on top despite a high depth
    // in the game's interface.
    AddButton("Game", 0, 0, 500, &game);
    Show([&](doc::VisualElement& root) {
        auto& cover = root.Add(std::make_unique<doc::Button>("cover"));
        cover.style.height = doc::Length::Percent(100);
        cover.style.backgroundColor = engine::Color(0, 0, 0, 1);
        cover.AddClickHandler([&](doc::VisualElement&) { ++panel; });
    });
    std::vector<engine::ui::DrawItem> drawn;
    engine::ui::UiSystem::CollectDrawList(drawn);
    // One item is the game's button and the other the cover. The list runs from back to front, so
    // the cover being last means it is drawn on top.
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_TRUE(drawn.back().widget);
    EXPECT_EQ(drawn.back().widget->gameObject().name(), "cover");
    // A raw touch at the screen centre, where both buttons lie, lets hit testing choose between
    // them; a click by path would name its target in advance. Press and release each get their own
    // frame.
    Touch(engine::TouchPhase::Began, 0, 0);
    Frame();
    Touch(engine::TouchPhase::Ended, 0, 0);
    Frame();
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(game, 0);
}

TEST_F(DocumentTest, ARootWithTouchesOffTakesNoTaps) {
    int clicks = 0;
    AddButton("Under", 0, 0, 0, &clicks);
    // The first click proves that the button works, so the refusal below can be put down to the
    // switch on the root, and the count stays at 1.
    EXPECT_TRUE(engine::ui::UiDriver::Click("Root/Under"));
    root_->setTouchesEnabled(false);
    EXPECT_FALSE(engine::ui::UiDriver::Click("Root/Under"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
