#pragma once

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"

// What the menu's screen builders share: objects, widgets by sprite name (the window draws a sprite by its
// name, data/ui/styles.json), labels in legible sizes, buttons, and tweens that wait to be played.
namespace game::menu {

// Font sizes in interface units: small print, body text, numbers and button labels, titles, big numbers.
inline constexpr int kFontePequena = 40;
inline constexpr int kFonteTexto = 50;
inline constexpr int kFonteBotao = 64;
inline constexpr int kFonteTitulo = 72;
inline constexpr int kFonteGrande = 110;

inline engine::GameObject& No(engine::Transform& pai, const char* nome, engine::Vector3 pos = {},
                              bool ativo = true) {
    auto& go = engine::GameObject::Create(nome, ativo, &pai);
    go.transform().setLocalPosition(pos);
    return go;
}

template <typename W>
W& Widget(engine::Transform& pai, const char* nome, engine::Vector3 pos, float w, float h, int depth,
          bool ativo = true) {
    auto& widget = No(pai, nome, pos, ativo).AddComponent<W>();
    widget.setSize(w, h);
    widget.setDepth(depth);
    return widget;
}

inline engine::ui::Sprite& Figura(engine::Transform& pai, const char* nome, const char* sprite,
                                  engine::Vector3 pos, float w, float h, int depth, bool ativo = true) {
    auto& s = Widget<engine::ui::Sprite>(pai, nome, pos, w, h, depth, ativo);
    s.setSpriteName(sprite);
    return s;
}

// A tinted sprite.
inline engine::ui::Sprite& Figura(engine::Transform& pai, const char* nome, const char* sprite,
                                  engine::Vector3 pos, float w, float h, int depth, engine::Color cor,
                                  bool ativo = true) {
    auto& s = Figura(pai, nome, sprite, pos, w, h, depth, ativo);
    s.setColor(cor);
    return s;
}

inline engine::ui::Texture& Imagem(engine::Transform& pai, const char* nome, engine::Vector3 pos, float w,
                                   float h, int depth) {
    return Widget<engine::ui::Texture>(pai, nome, pos, w, h, depth);
}

inline engine::ui::Label& Texto(engine::Transform& pai, const char* nome, engine::Vector3 pos, int depth,
                                int fonte, const std::string& texto = {}, bool ativo = true) {
    auto& l = Widget<engine::ui::Label>(pai, nome, pos, 300, 60, depth, ativo);
    l.setFontSize(fonte);
    l.setOverflow(engine::ui::Overflow::ResizeFreely);
    l.setText(texto);
    return l;
}

inline engine::ui::Label& Localizado(engine::Transform& pai, const char* nome, engine::Vector3 pos, int depth,
                                     int fonte, const char* chave) {
    auto& l = Texto(pai, nome, pos, depth, fonte);
    l.gameObject().AddComponent<engine::ui::Localize>().setKey(chave);
    return l;
}

// A text that wraps at the given width and grows downwards.
inline engine::ui::Label& Paragrafo(engine::Transform& pai, const char* nome, engine::Vector3 pos, int depth,
                                    float largura, int fonte = kFonteTexto) {
    auto& l = Texto(pai, nome, pos, depth, fonte);
    l.setWidth(largura);
    l.setOverflow(engine::ui::Overflow::ResizeHeight);
    return l;
}

// A label that grows to the right of where it stands.
inline engine::ui::Label& AEsquerda(engine::ui::Label& l) {
    l.setPivot(engine::ui::Pivot::Left);
    return l;
}

template <typename F>
engine::ui::Button& Botao(engine::Transform& pai, const char* nome, const char* sprite, engine::Vector3 pos,
                          float w, float h, int depth, F&& aoClicar, bool ativo = true) {
    auto& s = Figura(pai, nome, sprite, pos, w, h, depth, ativo);
    s.gameObject().AddComponent<engine::ui::TapArea>();
    auto& b = s.gameObject().AddComponent<engine::ui::Button>();
    b.onClick.Add(std::forward<F>(aoClicar));
    return b;
}

// A sound played when asked, never on its own when the scene starts.
inline engine::AudioSource& Som(engine::GameObject& go, const char* clip) {
    auto& s = go.AddComponent<engine::AudioSource>();
    s.setPlayOnAwake(false);
    s.setClip(clip);
    return s;
}

template <typename T>
T& TweenParado(engine::GameObject& go) {
    auto& t = go.AddComponent<T>();
    t.setEnabled(false);
    return t;
}

// A collect button ("Coletar", a BotaoDeColeta) with its idle pulse, hidden until its panel shows it; a tap
// calls `clique` on it. Its label comes after whatever the caller puts on it.
template <typename T>
T& BotaoColeta(engine::Transform& pai, engine::Vector3 pos, int depth, void (T::*clique)()) {
    auto& botao = Botao(
        pai, "Coletar", "botao", pos, 250, 130, depth, [] {}, false);
    auto& coleta = botao.gameObject().template AddComponent<T>();
    coleta.col = botao.gameObject().template GetComponent<engine::ui::TapArea>();
    auto& idle = TweenParado<engine::ui::TweenScale>(botao.gameObject());
    idle.from = engine::Vector3::one;
    idle.to = {1.08f, 1.08f, 1.0f};
    idle.duration = 0.6f;
    idle.style = engine::ui::TweenStyle::PingPong;
    coleta.tween = &idle;
    botao.onClick.Clear();
    botao.onClick.Add([c = engine::Ref<T>(&coleta), clique] {
        if (auto* b = c.get()) (b->*clique)();
    });
    return coleta;
}

// A screen's dark veil over the whole menu, taking the taps behind it, and the screen's fade-in, stopped
// until the screen opens.
inline engine::ui::TweenAlpha& VeuEFade(engine::GameObject& tela, float escuro) {
    auto& veu = Figura(tela.transform(), "Veu", "lente", {}, 1536, 4000, 0);
    veu.setColor(engine::Color(0, 0, 0, escuro));
    veu.gameObject().AddComponent<engine::ui::TapArea>();
    auto& fade = TweenParado<engine::ui::TweenAlpha>(tela);
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.3f;
    return fade;
}

// A screen-wide box that takes every tap while it is shown: the input lock of a screen.
inline engine::GameObject& Trava(engine::Transform& pai, const char* nome, int depth) {
    auto& s = Figura(pai, nome, "lente_trava", {}, 1536, 4000, depth, false);
    s.setColor(engine::Color(0, 0, 0, 0));
    s.gameObject().AddComponent<engine::ui::TapArea>();
    return s.gameObject();
}

}  // namespace game::menu
