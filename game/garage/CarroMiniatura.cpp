/*
 * Dresses a miniature car by four levels: front weapon, side weapons, armour and special decide
 * which parts show, and the special also decides the texture. Seta picks the levels from the saved
 * car, the garage screen, the tutorial showcase or the current save, applies them, and in the
 * garage animates the parts the screen has flagged. SetaZerado applies a new car's levels without
 * animation. Animated parts move back to their rest state, and each landing shakes the garage
 * camera.
 */
#include "game/garage/CarroMiniatura.h"

#include <algorithm>
#include <functional>

#include "engine/physics/LayerMask.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/ControlaTelaCarros.h"

namespace {

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

// Ties the tween to scaled time, so it slows down or stops with the game's time scale.
engine::TweenHandle Escaled(engine::TweenHandle h) {
    return h.SetUpdate(engine::UpdateMode::Scaled);
}

}  // namespace

void CarroMiniatura::Start() {
    if (!loja) return;
    // These are the rest positions the upgrade animations return to. Only a miniature with loja
    // set animates, so the others skip them.
    if (auto* c = containerArma.get()) posInicialZ = c->localPosition().z;
    if (auto* c = containerEspecial.get()) posEspecial = c->localPosition();
}

// Up to level 1 piece 0 shows, from 2 to 4 piece 1, and from 5 piece 2. Level 3, for example,
// shows piece 1 and hides piece 0.
void CarroMiniatura::ModArmaFrontal(int32_t nivel) {
    auto mostra = [&](size_t i, bool on) {
        if (i < armaFrente.size()) Mostra(armaFrente[i], on);
    };
    if (nivel <= 1) {
        mostra(0, true);
    } else if (nivel <= 4) {
        mostra(1, true);
        mostra(0, false);
    } else {
        mostra(2, true);
        mostra(0, false);
        mostra(1, false);
    }
}

void CarroMiniatura::ModArmaLateral(int32_t nivel) {
    // Piece i shows once the level is above its entry. Level 5 passes 0, 2 and 4 and shows three
    // pieces; level 9 shows five, and the sixth needs level 10.
    static constexpr int32_t kAcima[] = {0, 2, 4, 6, 8, 9};
    for (size_t i = 0; i < armaLados.size() && i < std::size(kAcima); ++i)
        Mostra(armaLados[i], nivel > kAcima[i]);
}

// The level is the number of pieces shown from the front of the list: 2 shows pieces 0 and 1, and
// a level beyond the list shows them all.
void CarroMiniatura::ModArmadura(int32_t nivel) {
    for (size_t i = 0; i < armadura.size(); ++i)
        Mostra(armadura[i], int32_t(i) < nivel);
}

void CarroMiniatura::ModEspecial(int32_t nivel) {
    Mostra(armaEspecial, nivel > 0);
    if (material) {
        // The second texture is used only if the car has one; with a single texture the special
        // leaves the car on texture 0.
        const bool comEspecial = nivel > 0 && texturaCarro.size() >= 2;
        if (!texturaCarro.empty()) material->setMainTexture(texturaCarro[comEspecial ? 1 : 0]);
    }
}

void CarroMiniatura::Seta(bool temAsas, bool useSavedCar) {
    carros = ControlaTelaCarros::Instance;
    auto& save = SaveGame::Instance();
    const int32_t id = useSavedCar ? save.Load<int32_t>("carroEmUso", 1) : qualCarro();
    const std::string k = std::to_string(id);
    auto* garagem = carros.get();
    const int32_t passo = ServicosDoMenu::PassoTutorial();
    // The order of these cases matters. A tile showing its own car reads that car's saved levels;
    // the garage model takes the screen's levels in memory; only without that screen do the
    // showcase levels of tutorial step 0 or the current save count.
    if (!useSavedCar) {
        const auto n = ControlaTelaCarros::NiveisSalvos(id);
        arma = n[0];
        lateral = n[1];
        armad = n[2];
        especial = n[3];
    } else if (loja && garagem) {
        arma = garagem->arma;
        lateral = garagem->lateral;
        armad = garagem->armadura;
        especial = garagem->especial;
    } else if (passo == 0) {
        armad = kVitrineArmadura;
        arma = kVitrineArma;
        lateral = kVitrineLateral;
        especial = kVitrineEspecial;
    } else {
        // Saved levels are forced into range. The front weapon's minimum is 1, so a saved 0
        // becomes 1, while the other three may stay at 0.
        arma = std::clamp(save.Load<int32_t>("armaAtual", 1), 1, ControlaTelaCarros::kNivelMaximo);
        lateral = std::clamp(save.Load<int32_t>("lateralAtual", 0), 0, ControlaTelaCarros::kNivelMaximo);
        armad = std::clamp(save.Load<int32_t>("armaduraAtual", 0), 0, ControlaTelaCarros::kNivelMaximo);
        especial = std::clamp(save.Load<int32_t>("especialAtual", 0), 0, ControlaTelaCarros::kEspecialMaximo);
    }
    // The garage's animation flags below are read only when this is true, which also guards
    // against a null garagem.
    const bool anima = loja && garagem;

    ModArmaFrontal(arma);
    if (anima && garagem->animaArmas)
        if (auto* c = containerArma.get()) {
            auto p = c->localPosition();
            // Starts from the stored rest z, not the current one, so an interrupted animation does
            // not shift the weapon for good. With a rest z of 1.5 it jumps to 4.5 and moves back
            // in half a second.
            p.z = posInicialZ;
            c->setLocalPosition(p);
            // An earlier tween still running would move the same container against the new one.
            engine::Tweens::Kill(c);
            c->setLocalPosition({p.x, p.y, p.z + 3.0f});
            Escaled(engine::Tweens::MoveLocalZ(*c, posInicialZ, 0.5f))
                .SetEase(engine::Ease::InCubic)
                .OnComplete([self = engine::Ref<CarroMiniatura>(this)] {
                    // The model can be destroyed before the tween ends, so the callback holds a
                    // Ref and tests it instead of keeping a bare pointer.
                    if (auto* s = self.get()) s->Treme();
                });
            Efeito();
        }
    ModArmaLateral(lateral);
    ModArmadura(armad);
    // Side weapons and armour share one animation: the container jumps to three times its size and
    // shrinks to 1. Both flags are evaluated behind anima, so a missing garage gives false.
    for (auto [flag, container] : {std::pair{anima && garagem->animaLateral, &containerLateral},
                                   std::pair{anima && garagem->animaArmadura, &containerArmadura}}) {
        auto* c = container->get();
        if (!flag || !c) continue;
        c->setLocalScale(engine::Vector3::one);
        engine::Tweens::Kill(c);
        c->setLocalScale(engine::Vector3(3.0f, 3.0f, 3.0f));
        Escaled(engine::Tweens::Scale(*c, 1.0f, 0.5f))
            .SetEase(engine::Ease::InCubic)
            .OnComplete([self = engine::Ref<CarroMiniatura>(this)] {
                if (auto* s = self.get()) s->Treme();
            });
        Efeito();
    }
    ModEspecial(especial);
    if (anima && garagem->animaEspecial)
        if (auto* c = containerEspecial.get()) {
            c->setLocalPosition(posEspecial);
            engine::Tweens::Kill(c);
            // At level 1 there is no earlier special to take away, so it drops in at once;
            // otherwise the container first shrinks to nothing in 0.2 seconds and then drops in.
            if (especial == 1) {
                RetornaEspecial();
            } else {
                Escaled(engine::Tweens::Scale(*c, 0.0f, 0.2f))
                    .OnComplete([self = engine::Ref<CarroMiniatura>(this)] {
                        if (auto* s = self.get()) s->RetornaEspecial();
                    });
            }
        }
    Mostra(asas, temAsas);
    // Each car has its own colour key, so id 4 reads "histCor4" and falls back to the car's
    // default colour. Tutorial step 0 ignores both and uses the showcase orange.
    if (PodePintar())
        material->setColor(passo == 0 ? kLaranja : save.Load("histCor" + k, DadosCarro->DefaultColor));
}

void CarroMiniatura::RetornaEspecial() {
    auto* c = containerEspecial.get();
    if (!c) return;
    // Undoes the shrink to 0 that comes before this at higher levels; without it the special would
    // land invisible.
    c->setLocalScale(engine::Vector3::one);
    // The current position is taken as the landing place, so Seta puts the container at
    // posEspecial first. A y of 1 starts at 4 and falls back to 1.
    const auto p = c->localPosition();
    c->setLocalPosition({p.x, p.y + 3.0f, p.z});
    Escaled(engine::Tweens::MoveLocalY(*c, p.y, 0.5f))
        .SetEase(engine::Ease::InCubic)
        .OnComplete([self = engine::Ref<CarroMiniatura>(this)] {
            if (auto* s = self.get()) s->Treme();
        });
    Efeito();
}

// Called as a part lands; without a garage screen or its camera there is no shake.
void CarroMiniatura::Treme() {
    auto* garagem = carros.get();
    if (auto* cam = garagem ? garagem->cam.get() : nullptr)
        Escaled(engine::Tweens::ShakePosition(cam->transform(), 0.7f, 0.3f, 25.0f, 50.0f, true));
}

void CarroMiniatura::Efeito() {
    if (auto* s = som.get()) s->Play();
    auto* garagem = carros.get();
    if (auto* p = garagem ? garagem->partUpgrade.get() : nullptr) p->Play();
}

// Resets the level members as well as the visible parts, so they match what is shown. The car's
// default colour is applied only after tutorial step 0.
void CarroMiniatura::SetaZerado() {
    arma = 1;
    lateral = armad = especial = 0;
    ModArmaFrontal(arma);
    ModArmaLateral(lateral);
    ModArmadura(armad);
    Mostra(armaEspecial, false);
    Mostra(asas, false);
    if (material) {
        if (!texturaCarro.empty()) material->setMainTexture(texturaCarro[0]);
        if (ServicosDoMenu::PassoTutorial() > 0 && DadosCarro) material->setColor(DadosCarro->DefaultColor);
    }
}

void CarroMiniatura::SetaCor() {
    if (!material) return;
    auto* jogo = VariaveisDeJogo::Instance.get();
    if (!jogo) return;
    // The tween holds the material weakly and so does not keep it alive; once it is gone the
    // getter returns a default colour and the setter does nothing.
    std::weak_ptr<engine::Material> m = material;
    Escaled(engine::Tweens::ColorTo(
                [m] {
                    auto x = m.lock();
                    return x ? x->color() : engine::Color();
                },
                [m](engine::Color c) {
                    if (auto x = m.lock()) x->setColor(c);
                },
                jogo->cor, 0.5f))
        .SetTarget(this, "cor");
}

void CarroMiniatura::SetLayer(const std::string& layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // An unknown layer name leaves the whole model on its present layers.
    if (layer < 0) return;
    // A std::function lets the lambda call itself for each child. It is captured by reference,
    // which holds because it is used only within this call.
    std::function<void(engine::Transform&)> poe = [&](engine::Transform& t) {
        t.gameObject().setLayer(layer);
        for (int i = 0; i < t.childCount(); ++i)
            poe(*t.GetChild(i));
    };
    poe(transform());
}
