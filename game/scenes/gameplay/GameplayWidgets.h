#pragma once

// The widget helpers of the run's interface builders: one look for every screen of the run. Layout in the
// interface's virtual units (1536 wide, origin at the centre, y up); every object on the "UI" layer, so a
// tap on a button never steers the car.

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"

class ControlaGUIGP;
class ControlaGameplay;

namespace game::gameplay::widgets {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;

// Draw and hit order of the run's interface, bottom to top.
inline constexpr int kTopo = 10;
inline constexpr int kInicial = 20;
inline constexpr int kLente = 40;
inline constexpr int kMorto = 50;
inline constexpr int kFinal = 60;
inline constexpr int kItens = 70;
inline constexpr int kAlerta = 80;      // the banners, over every screen but the pause and the quit dialog
inline constexpr int kPainelPause = 1;  // a panel of its own, above the rest, so its fade dims all of it
inline constexpr int kPainelSair = 2;   // the quit dialog, above the pause

inline const Color kPainel{0.14f, 0.19f, 0.32f, 1.0f};
inline const Color kBotao{1.0f, 0.70f, 0.22f, 1.0f};
inline const Color kBotaoSecundario{0.30f, 0.56f, 0.88f, 1.0f};
inline const Color kTexto{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color kTextoEscuro{0.23f, 0.12f, 0.01f, 1.0f};
inline const Color kOuro{0.97f, 0.79f, 0.28f, 1.0f};
inline const Color kGema{0.21f, 0.79f, 0.95f, 1.0f};
inline const Color kCheck{0.37f, 0.83f, 0.42f, 1.0f};

inline int CamadaUI() {
    static const int camada = engine::LayerMask::NameToLayer("UI");
    return camada;
}

inline GameObject& No(Transform& pai, const std::string& nome, Vector3 pos = {}, bool ativo = true) {
    auto& go = GameObject::Create(nome, ativo, &pai);
    go.setLayer(CamadaUI());
    go.transform().setLocalPosition(pos);
    return go;
}

inline ui::Sprite& Imagem(Transform& pai, const std::string& nome, const char* sprite, Vector3 pos, float w,
                          float h, int depth, Color cor, bool ativo = true) {
    auto& s = No(pai, nome, pos, ativo).AddComponent<ui::Sprite>();
    s.setSpriteName(sprite);
    s.setSize(w, h);
    s.setDepth(depth);
    s.setColor(cor);
    return s;
}

inline ui::Label& Texto(Transform& pai, const std::string& nome, Vector3 pos, int depth, int tamanho,
                        const std::string& texto = {}, Color cor = kTexto, bool ativo = true) {
    auto& l = No(pai, nome, pos, ativo).AddComponent<ui::Label>();
    l.setSize(600, static_cast<float>(tamanho) * 1.4f);
    l.setDepth(depth);
    l.setFontSize(tamanho);
    l.setOverflow(ui::Overflow::ResizeFreely);
    l.setColor(cor);
    l.effect = ui::LabelEffect::Outline;
    l.setText(texto);
    return l;
}

inline ui::Label& Localizado(Transform& pai, const std::string& nome, Vector3 pos, int depth, int tamanho,
                             const char* chave, Color cor = kTexto) {
    auto& l = Texto(pai, nome, pos, depth, tamanho, {}, cor);
    l.gameObject().AddComponent<ui::Localize>().setKey(chave);
    return l;
}

template <typename F>
GameObject& Botao(Transform& pai, const std::string& nome, const char* sprite, Vector3 pos, float w, float h,
                  int depth, Color cor, F&& aoClicar) {
    auto& s = Imagem(pai, nome, sprite, pos, w, h, depth, cor);
    s.gameObject().AddComponent<ui::TapArea>();
    s.gameObject().AddComponent<ui::Button>().onClick.Add(std::forward<F>(aoClicar));
    return s.gameObject();
}

// A button without a handler of its own yet (the boosters come with the in-run panels): it takes its taps,
// so a finger on it never reaches the road.
inline GameObject& BotaoSemAcao(Transform& pai, const std::string& nome, const char* sprite, Vector3 pos,
                                float w, float h, int depth, Color cor) {
    auto& s = Imagem(pai, nome, sprite, pos, w, h, depth, cor);
    s.gameObject().AddComponent<ui::TapArea>();
    return s.gameObject();
}

// The run interface's builders that live in files of their own, called by MontaGUI.
void MontaAlertas(Transform& raiz, ControlaGUIGP& c,
                  ControlaGameplay* jogo);                   // the banners and the quit dialog
void MontaPaineis(ControlaGUIGP& c, GameObject& gui);        // boosters, mission blocks, achievements, XP bar
void MontaProgresso(Transform& raiz, ControlaGUIGP& c);      // the stage run's progress bar
void MontaDatas(Transform& raiz);                            // the seasons' particles
void MontaVideosBooster(ControlaGUIGP& c, GameObject& gui);  // the start screen's booster videos
void MontaBuscaAd(ControlaGUIGP& c);                         // the ad-search panel

}  // namespace game::gameplay::widgets
