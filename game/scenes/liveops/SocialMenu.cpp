#include "game/scenes/liveops/SocialMenu.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "game/foundation/Nuvem.h"
#include "game/liveops/ConectaGPGS.h"
#include "game/liveops/Rate.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;

// Above the dialog frame's own parts.
constexpr int kQuadro = 105;

// Sprites are named, so that a drawing style can give each a picture.
using menu::Figura;
using menu::No;

ui::Label& Localizado(Transform& pai, const char* nome, Vector3 pos, int depth, const char* chave,
                      int tamanho) {
    auto& l = No(pai, nome, pos).AddComponent<ui::Label>();
    l.setSize(1100, 60);
    l.setDepth(depth);
    l.setFontSize(tamanho);
    l.setOverflow(ui::Overflow::ResizeHeight);
    l.gameObject().AddComponent<ui::Localize>().setKey(chave);
    return l;
}

// The question: five stars, a line of text and the Rate button; the frame's close button says no.
void Avaliacao(Prompt& prompt) {
    auto& go = No(*prompt.colecaoPrompts, "Rate", {}, false);
    auto& rate = go.AddComponent<Rate>();
    Rate::Conteudo = &rate;
    // The settlement asks after a good run; the flow itself checks that this menu is still there. A stand-in
    // set before the menu is built is kept.
    if (!ServicosDoRetorno::avaliacao) ServicosDoRetorno::avaliacao = &Rate::Espera;
    auto& t = go.transform();
    auto& estrelas = No(t, "Estrelas", {0, 170, 0});
    for (int i = 0; i < 5; ++i) {
        const std::string nome = "Estrela" + std::to_string(i + 1);
        Figura(estrelas.transform(), nome.c_str(), "estrela", {float(i - 2) * 150.0f, 0, 0}, 120, 120,
               kQuadro, Color(1.0f, 0.8f, 0.15f, 1));
    }
    // Narrower than the frame, so that the line breaks in two even halves.
    Localizado(t, "Texto", {0, 10, 0}, kQuadro, "rateTexto", 44).setSize(820, 60);
    auto& botao =
        Figura(t, "Avaliar", "botao_verde", {0, -200, 0}, 460, 140, kQuadro, Color(0.3f, 0.8f, 0.3f, 1));
    botao.gameObject().AddComponent<ui::TapArea>();
    botao.gameObject().AddComponent<ui::Button>().onClick.Add([r = engine::Ref<Rate>(&rate)] {
        if (auto* s = r.get()) s->Abrir();
    });
    Localizado(botao.transform(), "Rotulo", {}, kQuadro + 1, "rateBotao", 48).setSize(420, 60);
}

}  // namespace

void BuildSocialMenu(Transform& /*menu*/, Prompt& prompt) {
    // A root, so that it can outlive the menu; a later menu's copy removes itself.
    auto& conexao = GameObject::Create("ConectaGPGS");
    conexao.AddComponent<ConectaGPGS>();
    conexao.AddComponent<Nuvem>();

    Avaliacao(prompt);
}

}  // namespace game
