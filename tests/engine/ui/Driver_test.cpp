/*
 * Builds small UI trees under "Root" and drives them through UiDriver by slash-separated paths,
 * then compares what the driver reports with what the components did. A press or release passes
 * through EventSystem to the trigger callbacks and to the button's tint, and the tests read both
 * back. Call order matters: a release needs an earlier press, and the back key shows up after a
 * frame has run.
 */
#include <string>

#include "UiFixture.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"

using namespace engine;
using namespace engine::ui;

namespace {

using Driver = UiTest;

TEST_F(Driver, DumpShowsTheTree) {
    auto& menu = Object("Menu");
    menu.AddComponent<Panel>();
    int clicks = 0;
    auto& play = AddButton("Jogar", 0, 0, 1, &clicks, &menu.transform());
    auto& caption = Object("Texto", &play.transform());
    auto& label = caption.AddComponent<Label>();
    label.setSize(180, 40);
    // The markup tags vanish from the dump, while the line break and quotes come out escaped, so
    // an object stays on one line of output.
    label.setText("[b]Jogar\n\"agora\"[/b]");
    // The width of 50.5 checks that a fraction is printed while whole sizes such as 20 get no
    // decimals. The final false leaves out the tap area, hence the bare [Sprite] in the dump.
    auto& hidden = AddSprite("Loja", 0, -200, 50.5f, 20, 0, &menu.transform(), false);
    hidden.gameObject().SetActive(false);
    auto& sdk = Object("Consentimento", &menu.transform());
    sdk.AddComponent<RectTransform>().setSizeDelta({300, 120});
    // Unlike the Label above, Text keeps "[b]" as literal characters in the dump.
    sdk.AddComponent<Text>().setText("[b]plain");

    EXPECT_EQ(UiDriver::Dump("Root/Menu"),
              "Menu [Panel] active\n"
              "  Jogar [Sprite TapArea Button] active 200x100\n"
              "    Texto [Label] active 180x40 \"Jogar\\n\\\"agora\\\"\"\n"
              "  Loja [Sprite] inactive 50.5x20\n"
              "  Consentimento [RectTransform Text] active 300x120 \"[b]plain\"\n");
    EXPECT_EQ(UiDriver::Dump("Root/Nada"), "");
}

TEST_F(Driver, FindTextAndShown) {
    auto& menu = Object("Menu");
    int clicks = 0;
    auto& play = AddButton("Jogar", 0, 0, 1, &clicks, &menu.transform());
    Object("Texto", &play.transform()).AddComponent<Label>().setText("Jogar");
    menu.SetActive(false);

    EXPECT_EQ(UiDriver::Find("/Root/Menu/Jogar"), &play.gameObject());  // inactive objects are found
    EXPECT_EQ(UiDriver::Find("Root/Menu/Sair"), nullptr);
    EXPECT_EQ(UiDriver::Find(""), nullptr);
    EXPECT_EQ(UiDriver::Text("Root/Menu/Jogar"), "Jogar");  // from the label below
    // The button is active itself; its switched-off parent is what hides it.
    EXPECT_FALSE(UiDriver::IsShown("Root/Menu/Jogar"));
    menu.SetActive(true);
    EXPECT_TRUE(UiDriver::IsShown("Root/Menu/Jogar"));
    EXPECT_EQ(UiDriver::PathOf(play.gameObject()), "Root/Menu/Jogar");
}

TEST_F(Driver, PressAndReleaseAreAClickOnlyOnTheSameTarget) {
    std::vector<std::string> log;
    auto& a = AddSprite("A", -300, 0, 200, 200);
    auto& b = AddSprite("B", 300, 0, 200, 200);
    for (auto* s : {&a, &b}) {
        auto& t = s->gameObject().AddComponent<EventTrigger>();
        // The name is copied into the callbacks because the loop variables are gone by the time
        // they run. The log outlives them, so a reference is enough.
        const std::string n = s->name();
        t.onPress.Add([&log, n] { log.push_back(n + " press"); });
        t.onRelease.Add([&log, n] { log.push_back(n + " release"); });
        t.onClick.Add([&log, n] { log.push_back(n + " click"); });
    }
    EXPECT_FALSE(UiDriver::Release("Root/A"));  // nothing held
    ASSERT_TRUE(UiDriver::Press("Root/A"));
    EXPECT_EQ(EventSystem::selectedObject(), &a.gameObject());
    ASSERT_TRUE(UiDriver::Release("Root/B"));
    ASSERT_TRUE(UiDriver::Press("Root/A"));
    ASSERT_TRUE(UiDriver::Release("Root/A"));
    // A press on A lifted over B gives A its release and B nothing. The second press is lifted
    // over A again, which adds the click, and that comes after the release.
    EXPECT_EQ(log, (std::vector<std::string>{"A press", "A release", "A press", "A release", "A click"}));
}

TEST_F(Driver, ButtonColoursFollowItsState) {
    int clicks = 0;
    Button& b = AddButton("Jogar", 0, 0, 1, &clicks);
    auto& sprite = *b.GetComponent<Sprite>();
    sprite.setColor(Color::blue);  // coloured after the button was added: still its normal colour
    ASSERT_TRUE(UiDriver::Press("Root/Jogar"));
    EXPECT_EQ(sprite.color(), b.pressedColor);
    ASSERT_TRUE(UiDriver::Release("Root/Jogar"));
    EXPECT_EQ(sprite.color(), Color::blue);
    b.setIsEnabled(false);
    EXPECT_EQ(sprite.color(), b.disabledColor);
    EXPECT_FALSE(UiDriver::Click("Root/Jogar"));
    b.setIsEnabled(true);
    EXPECT_EQ(sprite.color(), Color::blue);
    EXPECT_TRUE(UiDriver::Click("Root/Jogar"));
    // Press plus Release made the first click and the final Click the second; the refused one
    // while disabled added none.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Driver, BackKeyGoesThroughInput) {
    UiDriver::BackKey();
    EXPECT_FALSE(EventSystem::backKeyDown());
    Frame();
    // The key becomes visible one frame after BackKey, and the next frame finds Escape up again,
    // so the press lasts a single frame.
    EXPECT_TRUE(EventSystem::backKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
