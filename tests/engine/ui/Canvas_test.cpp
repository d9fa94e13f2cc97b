#include "engine/ui/Canvas.h"
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A services panel on its own canvas: a backdrop over the whole screen, a dialog in the middle and an OK
// button in the dialog's bottom-right corner.
class CanvasTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &GameObject::Create("Consent").AddComponent<Canvas>();
        canvas->setSortingOrder(10);
        backdrop = &Element("Fundo", canvas->transform());
        backdrop->Stretch();
        backdrop->gameObject().AddComponent<TapArea>();
        dialog = &Element("Dialogo", backdrop->transform());
        dialog->setSizeDelta({800, 600});
        ok = &Element("Ok", dialog->transform());
        ok->setAnchors({1, 0}, {1, 0});
        ok->setPivot({1, 0});
        ok->setAnchoredPosition({-20, 20});
        ok->setSizeDelta({200, 80});
        ok->gameObject().AddComponent<TapArea>();
        ok->gameObject().AddComponent<EventTrigger>().onClick.Add([this] { ++okClicks; });
    }
    RectTransform& Element(const char* name, Transform& parent) {
        auto& go = GameObject::Create(name, true, &parent);
        go.AddComponent<Image>();
        return go.AddComponent<RectTransform>();
    }
    Canvas* canvas = nullptr;
    RectTransform* backdrop = nullptr;
    RectTransform* dialog = nullptr;
    RectTransform* ok = nullptr;
    int okClicks = 0;
};

TEST_F(CanvasTest, RectsChainFromTheCanvas) {
    EXPECT_EQ(canvas->size(), Vector2(1536, 2048));
    EXPECT_EQ(backdrop->WorldRect(), Rect(-768, -1024, 1536, 2048));
    EXPECT_EQ(ok->WorldRect(), Rect(400 - 20 - 200, -300 + 20, 200, 80));
    // The canvas follows the screen.
    Screen::SetSize(768, 2048);
    EXPECT_EQ(canvas->size(), Vector2(1536, 4096));
    EXPECT_EQ(ok->WorldRect(), Rect(180, -280, 200, 80));
}

// What a rectangle hangs from changes: a new parent, a parent's rect transform gone, a canvas of its own.
TEST_F(CanvasTest, RectsFollowWhatTheyHangFrom) {
    ok->transform().SetParent(&backdrop->transform(), false);
    EXPECT_EQ(ok->WorldRect(), Rect(768 - 20 - 200, -1024 + 20, 200, 80));

    auto& plain = GameObject::Create("Plain");
    plain.transform().setPosition({100, 50, 0});
    ok->transform().SetParent(&plain.transform(), false);
    EXPECT_EQ(ok->WorldRect(), Rect(100 - 20 - 200, 50 + 20, 200, 80));

    ok->transform().SetParent(&dialog->transform(), false);
    EXPECT_EQ(ok->WorldRect(), Rect(400 - 20 - 200, -300 + 20, 200, 80));
    GameObject::Destroy(*dialog);
    Frame();
    // The dialog's object is a plain parent now, at the canvas centre.
    EXPECT_EQ(ok->WorldRect(), Rect(-20 - 200, 20, 200, 80));

    ok->gameObject().AddComponent<Canvas>();
    EXPECT_EQ(ok->WorldRect().size(), Vector2(1536, 2048));
}

TEST_F(CanvasTest, CanvasAboveTheInterfaceBlocksItAndTakesItsOwnTaps) {
    int play = 0;
    AddButton("Jogar", 0, 0, 50, &play);
    EXPECT_FALSE(UiDriver::Click("Root/Jogar"));
    EXPECT_TRUE(UiDriver::Click("Consent/Fundo/Dialogo/Ok"));
    EXPECT_EQ(okClicks, 1);

    // Faded out and letting taps through, the panel no longer stands in the way.
    auto& group = backdrop->gameObject().AddComponent<CanvasGroup>();
    group.setAlpha(0.0f);
    EXPECT_FALSE(UiDriver::IsShown("Consent/Fundo/Dialogo/Ok"));
    EXPECT_FALSE(UiDriver::Click("Consent/Fundo/Dialogo/Ok"));
    group.blocksRaycasts = false;
    EXPECT_TRUE(UiDriver::Click("Root/Jogar"));
    EXPECT_EQ(play, 1);
}

TEST_F(CanvasTest, RectMaskClipsTapsWithItsPadding) {
    auto& mask = dialog->gameObject().AddComponent<RectMask>();
    EXPECT_TRUE(UiDriver::CanTap("Consent/Fundo/Dialogo/Ok"));
    mask.padding = Vector4(0, 150, 0, 0);  // the bottom 150 units are cut away, the button with them
    std::string why;
    EXPECT_FALSE(UiDriver::CanTap("Consent/Fundo/Dialogo/Ok", &why));
    EXPECT_EQ(why, "not shown (alpha zero or clipped)");
    EXPECT_EQ(EventSystem::HitTest(Root::VirtualToScreen({280, -260})).object, &backdrop->gameObject());
}

// A front end draws canvas pictures and texts among the widgets: by sorting order as a panel depth, and
// only what shows (active, visible through its groups, inside its masks, not transparent, not empty).
TEST_F(CanvasTest, TheDrawListHoldsShownCanvasGraphicsInOrderAmongWidgets) {
    AddSprite("Widget", 0, 0, 100, 100, 5);
    auto& baixo = GameObject::Create("Baixo").AddComponent<Canvas>();  // order 0, with the interface
    Element("Barra", baixo.transform());
    auto& escondida = Element("Escondida", baixo.transform());
    escondida.gameObject().AddComponent<CanvasGroup>().setAlpha(0.0f);
    Element("Transparente", baixo.transform()).gameObject().GetComponent<Image>()->color.a = 0.0f;
    auto& mascara = Element("Mascara", baixo.transform());
    mascara.gameObject().AddComponent<RectMask>().padding = {0, 0, 0, 0};
    auto& cortada = Element("Cortada", mascara.transform());
    cortada.setAnchoredPosition({500, 0});  // wholly outside its mask
    auto& textoGo = GameObject::Create("Texto", true, &baixo.transform());
    textoGo.AddComponent<RectTransform>();
    auto& texto = textoGo.AddComponent<Text>();
    texto.color = Color::white;
    GameObject::Create("Vazio", true, &baixo.transform()).AddComponent<Text>().color = Color::white;
    dialog->gameObject().SetActive(false);

    std::vector<DrawItem> lista;
    UiSystem::CollectDrawList(lista);
    std::vector<std::string> nomes;
    for (const auto& d : lista)
        nomes.push_back(d.widget  ? d.widget->gameObject().name()
                        : d.image ? d.image->gameObject().name()
                                  : d.text->gameObject().name());
    // The text is empty until it is given one.
    EXPECT_EQ(nomes, (std::vector<std::string>{"Barra", "Mascara", "Widget", "Fundo"}));
    texto.setText("novo recorde");
    UiSystem::CollectDrawList(lista);
    ASSERT_EQ(lista.size(), 5u);
    EXPECT_EQ(lista[2].text, &texto);
}

TEST_F(CanvasTest, AGraphicsRectangleFollowsItsScaleBelowTheCanvas) {
    canvas->transform().setLocalScale({3, 3, 1});  // the canvas's own scale is not the graphic's
    ok->transform().setLocalScale({2, 0.5f, 1});
    const Rect r = UiSystem::GraphicWorldRect(*ok->gameObject().GetComponent<Image>());
    EXPECT_EQ(r.center(), ok->WorldRect().center());
    EXPECT_EQ(r.size(), Vector2(400, 40));
}

}  // namespace
