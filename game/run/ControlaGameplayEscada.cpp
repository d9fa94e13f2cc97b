// The run controller's boss ladder, rivals, stage clear and post-game.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/SaveGame.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/MusicaGameplay.h"
#include "game/run/VariaveisUsuario.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaRivais.h"

namespace {

using Tipo = VariaveisDeJogo::TipoGP;

// X - p % of the goal, computed the way the thresholds always were: X + G * (-p) / 100.
double Abaixo(double x, double meta, double p) {
    // The percentage is taken from the goal, not from x. With x = 4000, a goal of 10000 and p = 10
    // the result is 4000 + 10000 * (-10) / 100 = 3000.
    return x + meta * (-p) / 100.0;
}

bool SomSoEfeitos() {
    return MusicaGameplay::SomDesligado();
}

// A volume fade that outlives neither its source nor the scene.
void Volume(engine::AudioSource& fonte, float alvo, float duracao, float atraso) {
    engine::Ref<engine::AudioSource> som = &fonte;
    engine::Tweens::Volume([som] { return som ? som->volume() : 0.0f; },
                           [som](float v) {
                               if (auto* s = som.get()) s->setVolume(v);
                           },
                           alvo, duracao)
        .SetDelay(atraso);
}

// Both callbacks go through the Ref, so a light destroyed during the tween reads as 0 and its
// writes are dropped. An empty fim registers no completion at all.
void Intensidade(engine::Light& luz, float alvo, float duracao, std::function<void()> fim) {
    engine::Ref<engine::Light> l = &luz;
    auto t = engine::Tweens::To([l] { return l ? l->intensity() : 0.0f; },
                                [l](float v) {
                                    if (auto* x = l.get()) x->setIntensity(v);
                                },
                                alvo, duracao);
    if (fim) t.OnComplete(std::move(fim));
}

// Bounds-checked lookup: a negative index or one past the end gives null, which callers treat as
// "no such entry". The pointer goes into the list itself, so it must not be kept across a change
// to that list.
template <typename T>
const T* Item(const std::vector<T>& lista, int64_t i) {
    if (i < 0 || static_cast<size_t>(i) >= lista.size()) return nullptr;
    return &lista[static_cast<size_t>(i)];
}

}  // namespace

// Zero-based, and 0 as well when there is no stage controller. The rival lists hold four entries
// per stage, so faseAtual * 4 + n is the index used throughout.
int32_t ControlaGameplay::FaseAtual() const {
    return fase ? fase->faseAtual : 0;
}

// Sets up what Escada later reads. It first draws the pre-boss, then takes one of four paths: the
// post-game lists the rivals still standing, a normal run (passo above 50) gets four rival points,
// the intro (passo 0 or less) shows a boss, and the training steps in between show a tutorial name
// and picture.
void ControlaGameplay::PreparaEscada() {
    const int32_t passo = PassoDoTutorial();
    const double meta = metaVarsk;
    const int32_t faseAtual = FaseAtual();
    auto& save = SaveGame::Instance();

    // The pre-boss: from the third stage on, half the runs, never two runs running.
    if (passo >= 1 && faseAtual >= 2 && engine::Random::value() > 0.5f && !fim) {
        // The flag is written as 1 when the pre-boss appears in EscadaPreChefe, not when it is
        // drawn here. A run that finds it set clears it and goes without, which leaves the next
        // run free to draw again.
        if (save.Load<int32_t>("ultimoPreChefe", 0) != 0) {
            save.Save<int32_t>("ultimoPreChefe", 0);
        } else {
            temPreChefe = true;
            if (auto* i = inimigos.get()) i->temPreChefe = true;
            // The pre-boss point lies between 30 % and 55 % of the goal: a goal of 10000 passes
            // 3000 and 5500 to ArredondaPar. When the two rounded ends meet, as with a tiny goal,
            // there is no range to draw from and a is used.
            int32_t a = ArredondaPar(meta * 0.3);
            int32_t b = ArredondaPar(meta * 0.55);
            varskPreChefe = b > a ? engine::Random::Range(a, b) : a;
        }
    }

    auto* r = rivais.get();
    if (fim) {
        // Cleared first so that a second call does not list the same rivals twice. ChamaRival and
        // GUIRivalFim walk this list with rivaisFinaisCont.
        situacaoRivaisFim.clear();
        for (int32_t i = 0; i < kRivais; ++i) {
            const int32_t* v = Item(rivaisMortos, i);
            if (!v) {
                engine::Log::Info("CONTROLAGAMEPLAY: situacaoRivais[i] NAO EXISTE SE EH FIM DO JOGO");
                continue;
            }
            if (*v == 0) situacaoRivaisFim.push_back(i);
        }
        return;
    }
    if (passo > 50) {
        for (int32_t i = 0; i < 4; ++i) {
            // The table holds percentages of the goal, four per stage. Stage index 2 reads entries
            // 8 to 11, and an entry of 30 with a goal of 10000 puts that rival at 3000.
            const int32_t* pct = r ? Item(r->varskRivais, faseAtual * 4 + i) : nullptr;
            if (!pct) {
                engine::Log::Info(
                    "CONTROLAGAMEPLAY: rivais.varskRivais[(fase.faseAtual * 4) + i] NAO EXISTE");
                // The point for this rival keeps its earlier value; the other three are still
                // filled.
                continue;
            }
            varskRivais[static_cast<size_t>(i)] = meta * static_cast<double>(*pct) / 100.0;
        }
        const int32_t indice = faseAtual * 4 + rivalAtual;
        if (r) {
            nomeRivalAtual = r->NomeRival(indice);
            fotoRivalAtual = r->Rival(indice);
        }
        // Defeats from earlier runs are loaded into the flags, so the check mark shows for a rival
        // already beaten.
        rivalColetado1 = IsRivalDefeatedNoSave(0);
        rivalColetado2 = IsRivalDefeatedNoSave(1);
        rivalColetado3 = IsRivalDefeatedNoSave(2);
        rivalColetado4 = IsRivalDefeatedNoSave(3);
        if (auto* c = checkRival.get()) c->SetActive(rivalColetado1);
        varskRivaisTexto = FormataVarsk(varskRivais[0]);
        return;
    }
    if (passo <= 0) {
        // The intro run is fought against the first gang's boss.
        if (r) {
            nomeRivalAtual = r->NomeChefe(2);
            fotoRivalAtual = r->Chefe(2);
        }
        if (auto* g = gui.get(); g && g->chefe)
            engine::Tweens::Scale(*g->chefe, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    } else {
        // Steps 30, 40 and 50 are numbered; at the other training steps nomeRivalAtual stays as it
        // was.
        const char* passos = passo == 30 ? " 1/3" : passo == 40 ? " 2/3" : passo == 50 ? " 3/3" : nullptr;
        if (passos) {
            // Arabic is read from right to left, so the fraction is written with its sides
            // swapped: step 30 gives 3/1 instead of 1/3.
            std::string sufixo = passos;
            if (engine::Localization::language() == "Arabic")
                sufixo = passo == 30 ? " 3/1" : passo == 40 ? " 3/2" : " 3/3";
            nomeRivalAtual = engine::Localization::Get("tutorialTreino") + sufixo;
        }
        fotoRivalAtual = "TUTORIAL-1";
    }
    // The intro and training runs have no rivals on the way, so the boss counts as next from the
    // start.
    proximoEhChefe = true;
    if (auto* c = checkRival.get()) c->SetActive(false);
}

// An entry missing from the list counts as not defeated, the opposite of IsRivalDefeated, so the
// two cannot be swapped freely.
bool ControlaGameplay::IsRivalDefeatedNoSave(int32_t rival) const {
    const int32_t* v = Item(rivaisMortos, FaseAtual() * 4 + rival);
    return v && *v > 0;
}

// Can be called again and again as varsk rises. The two boss steps latch behind their prepara and
// criou flags, while ContaRivais moves on by at most one rival per call, so a jump past two rivals
// needs two calls.
void ControlaGameplay::Escada() {
    EscadaPreChefe();
    EscadaMeta();
    ContaRivais();
}

// Clears the road ahead of a boss. The pending releases are cancelled before the flags go down;
// one left running would still fire after the hazards were switched off. especialNaTela stays true
// until the ladder creates its boss.
void ControlaGameplay::LimpaPerigos() {
    if (auto* i = inimigos.get()) {
        i->CancelInvoke("LiberaMissel");
        i->CancelInvoke("LiberaBarreira");
        i->criaMissil = false;
        i->criaBarreira = false;
        i->criaPonteRua = false;
    }
    if (auto* o = objetos.get()) o->especialNaTela = true;
}

// Cross-fades to a boss track, or does nothing when the music is off. The old track fades out in
// 0.2 s. The new one starts playing at once but silent, waits 3 s and rises for 2 s, so it is at
// full volume 5 s after the call. A null track just silences the current one.
void ControlaGameplay::TocaMusica(engine::AudioSource* nova) {
    if (SomSoEfeitos()) return;
    if (auto* m = musica.get()) Volume(*m, 0.0f, 0.2f, 0.0f);
    if (nova) {
        nova->setVolume(0.0f);
        nova->Play();
        Volume(*nova, 1.0f, 2.0f, 3.0f);
    }
}

// Runs the pre-boss in stages as varsk nears its point. With the point at 4000 and a goal of
// 10000: power-up flags go up from 3000, hazards are cleared at 3600, the alert and music come at
// 3900, and the pre-boss appears at 4000. A single call that jumps past several thresholds runs
// their steps in this order.
void ControlaGameplay::EscadaPreChefe() {
    if (!temPreChefe || matouPreChefe) return;
    const double t = static_cast<double>(varskPreChefe);
    const double meta = metaVarsk;
    auto* o = objetos.get();
    if (varsk >= Abaixo(t, meta, 10.0) && o) {
        o->ultraNaTela = true;
        o->bulletNaTela = true;
    }
    if (varsk >= Abaixo(t, meta, 4.0) && !preparaPreChefe1) {
        preparaPreChefe1 = true;
        LimpaPerigos();
    }
    if (varsk >= t + meta / -100.0 && !preparaPreChefe2) {
        preparaPreChefe2 = true;
        ParaEspeciais();
        if (auto* v = variaveis.get()) v->paraEventos = true;
        if (auto* i = inimigos.get()) i->Destroi();
        if (auto* g = gui.get()) g->AlertaPreChefe(o ? o->qualPreChefe : 0);
        TocaMusica(musicaPreChefe.get());
    }
    if (varsk >= t && !criouPreChefe) {
        // The pre-boss waits while the Ultra or Bullet power-up is on.
        auto* c = carro.get();
        // Returning before criouPreChefe is set is what makes the next call try again.
        if (c && (c->ultra || c->bullet)) return;
        criouPreChefe = true;
        paraEventos = true;
        ParaEspeciais();
        if (auto* i = inimigos.get()) i->CriaPreChefe();
        // Read by PreparaEscada to keep the next run without a pre-boss.
        SaveGame::Instance().Save<int32_t>("ultimoPreChefe", 1);
        if (o) o->ultraNaTela = o->bulletNaTela = o->especialNaTela = false;
        // A second pass one second later ends a special that came on just after the first one.
        Invoke("ParaEspeciais", 1.0f);
    }
}

// The same staging as the pre-boss, measured from the goal itself. With a goal of 10000 the steps
// fall at 9000, 9500, 9900 and 10000. What appears at the end depends on temSubChefe, set by
// ControlaObjetos::PreparaChefes, and on the tutorial step.
void ControlaGameplay::EscadaMeta() {
    const double meta = metaVarsk;
    const int32_t passo = PassoDoTutorial();
    auto* o = objetos.get();
    auto* v = variaveis.get();
    if (varsk >= Abaixo(meta, meta, 10.0) && o) {
        o->ultraNaTela = true;
        o->bulletNaTela = true;
    }
    if (varsk >= Abaixo(meta, meta, 5.0) && !preparaSubChefe1) {
        preparaSubChefe1 = true;
        LimpaPerigos();
        if (temSubChefe && passo <= 50) {
            if (v) v->paraEventos = true;
            if (passo >= 1)
                if (auto* g = gui.get()) g->AlertaTutorialNiveis();
        }
    }
    if (varsk >= meta + meta / -100.0 && !preparaSubChefe2) {
        preparaSubChefe2 = true;
        ParaEspeciais();
        if (v) v->paraEventos = true;
        if (auto* i = inimigos.get()) i->Destroi();
        // Training steps 1 to 50 with temSubChefe set get no boss alert or music, because they end
        // at the goal without a fight.
        if (!temSubChefe || passo == 0 || passo > 50) {
            if (auto* g = gui.get()) g->AlertaChefe();
            TocaMusica(musicaChefe.get());
        }
    }
    if (varsk >= meta && !criouSubChefe) {
        // Latched before the branches, so CompletouFase and the creation calls below run once even
        // though varsk stays past the goal.
        criouSubChefe = true;
        paraEventos = true;
        ParaEspeciais();
        auto* i = inimigos.get();
        if (!temSubChefe) {
            if (i) i->CriaChefe();
            if (passo == 0 && v) v->tutorial = 1;
        } else if (passo > 50) {
            if (i) i->CriaSubChefe();
        } else if (passo >= 1) {
            // A training run ends at its goal, without a boss.
            CompletouFase();
        } else {
            if (i) i->CriaSubChefe();
            if (v) v->tutorial = 1;
        }
        if (o) o->ultraNaTela = o->bulletNaTela = o->especialNaTela = false;
        Invoke("ParaEspeciais", 1.0f);
    }
}

// Keeps varskAteRival, the distance to the next rival, and brings the rival in when it reaches
// zero. After the fourth rival the distance runs to the goal. Intro and training runs stop at the
// plain distance to the goal.
void ControlaGameplay::ContaRivais() {
    const double meta = metaVarsk;
    if (PassoDoTutorial() <= 50) {
        varskAteRival = meta - varsk;
        return;
    }
    varskAteRival = rivalAtual < 4 ? varskRivais[static_cast<size_t>(rivalAtual)] - varsk : meta - varsk;
    auto* i = inimigos.get();
    // No new barriers within the last 2 % of the goal before a rival: 200 with a goal of 10000.
    // They are switched back on once the rival has been handed over.
    if (varskAteRival <= (meta + meta) / 100.0 && i) i->criaBarreira = false;
    if (varskAteRival > 0.0) return;
    const int32_t faseAtual = FaseAtual();
    if (rivalAtual < 4 && i) {
        // qualRival is the place within the stage, 0 to 3, while qualFotoRival counts across
        // stages: place 1 of stage index 2 is 1 + 8 = 9.
        i->qualRival = rivalAtual;
        i->qualFotoRival = rivalAtual + faseAtual * 4;
        i->criaRival = true;
    }
    // Advanced before the photo tween starts, since TrocaFotoRival reads the new value when the
    // shrink ends.
    rivalAtual += 1;
    auto* r = rivais.get();
    auto* foto = fotoRival.get();
    if (rivalAtual < 4) {
        if (r) nomeRivalAtual = r->NomeRival(faseAtual * 4 + rivalAtual);
        // The picture is swapped at zero scale, where the change cannot be seen. Without a photo
        // object there is no tween to wait for and the swap is made directly.
        if (foto)
            engine::Tweens::Scale(*foto, 0.0f, 0.3f)
                .SetEase(engine::Ease::InBack)
                .OnComplete([self = engine::Ref<ControlaGameplay>(this)] {
                    if (auto* g = self.get()) g->TrocaFotoRival();
                });
        else
            TrocaFotoRival();
        if (auto* c = checkRival.get()) c->SetActive(IsRivalDefeatedNoSave(rivalAtual));
    } else {
        if (r) nomeRivalAtual = r->NomeChefe(faseAtual);
        // This branch can be reached again once the goal is passed; the flag keeps the photo swap
        // and the boss icon's entrance to the first time.
        if (!proximoEhChefe) {
            if (foto)
                engine::Tweens::Scale(*foto, 0.0f, 0.3f)
                    .SetEase(engine::Ease::InBack)
                    .OnComplete([self = engine::Ref<ControlaGameplay>(this)] {
                        if (auto* g = self.get()) g->TrocaFotoRival();
                    });
            else
                TrocaFotoRival();
            if (auto* g = gui.get(); g && g->chefe)
                engine::Tweens::Scale(*g->chefe, 1.0f, 0.5f).SetDelay(0.2f).SetEase(engine::Ease::OutBack);
        }
        proximoEhChefe = true;
        if (auto* c = checkRival.get()) c->SetActive(false);
    }
    if (i) i->criaBarreira = true;
}

// Second half of the photo change: picks the rival, or the stage's boss once all four rivals are
// behind, and grows the picture back.
void ControlaGameplay::TrocaFotoRival() {
    const int32_t faseAtual = FaseAtual();
    if (auto* r = rivais.get())
        fotoRivalAtual = rivalAtual < 4 ? r->Rival(rivalAtual + faseAtual * 4) : r->Chefe(faseAtual);
    if (auto* foto = fotoRival.get()) engine::Tweens::Scale(*foto, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

// Lands one short of the pre-boss point. With a goal of 100 or more this is already past the
// preparation thresholds, so they run before the pre-boss appears.
void ControlaGameplay::VarskPreChefe() {
    varsk = static_cast<double>(varskPreChefe) - 1.0;
}

// Lands exactly on the goal, so the next EscadaMeta runs its preparation and creates the boss
// within one call.
void ControlaGameplay::VarskChefes() {
    varsk = metaVarsk;
}

void ControlaGameplay::VarskTutorial() {
    varsk = metaVarsk - 1.0;
}

// Takes the place within the stage. A negative place or one past the list counts as defeated.
bool ControlaGameplay::IsRivalDefeated(int32_t rivalIndex) const {
    if (rivalIndex < 0) return true;
    const int64_t i = static_cast<int64_t>(rivalIndex) + static_cast<int64_t>(FaseAtual()) * 4;
    if (i >= static_cast<int64_t>(rivaisMortos.size())) return true;
    return rivaisMortos[static_cast<size_t>(i)] > 0;
}

// Needs the entry to exist both in rivaisMortos and in the rivals' own list; otherwise it gives
// nullopt. The name is returned as a copy.
std::optional<std::string> ControlaGameplay::GetRivalSpriteName(int32_t rivalIndex) const {
    if (rivalIndex < 0) return std::nullopt;
    const int64_t i = static_cast<int64_t>(rivalIndex) + static_cast<int64_t>(FaseAtual()) * 4;
    auto* r = rivais.get();
    if (i >= static_cast<int64_t>(rivaisMortos.size()) || !r) return std::nullopt;
    const std::string* nome = Item(r->rivais, i);
    if (!nome) return std::nullopt;
    return *nome;
}

int32_t ControlaGameplay::GetRivalIndex(int32_t index) const {
    return index + FaseAtual() * 4;
}

void ControlaGameplay::SalvaRivais() {
    // Without a stage controller FaseAtual would give 0 and the defeats would land on the first
    // stage's rivals, so nothing is written until one is found.
    if (!fase) {
        if (!ControleFases::Instance) {
            engine::Log::Info("VERSAO 1.8.0: NAO TEM O ControleFases.Instance DISPONIVEL. ERRO!");
            return;
        }
        fase = ControleFases::Instance;
    }
    // In the post-game ContaRivalFim has already marked the list itself, so it is just saved.
    if (!fim) {
        const bool coletados[4] = {rivalColetado1, rivalColetado2, rivalColetado3, rivalColetado4};
        for (int32_t n = 0; n < 4; ++n) {
            const int64_t i = static_cast<int64_t>(FaseAtual()) * 4 + n;
            // An entry goes from 0 to 1 and is otherwise left alone, so a value already there
            // survives a repeated win.
            if (coletados[n] && i >= 0 && static_cast<size_t>(i) < rivaisMortos.size() &&
                rivaisMortos[static_cast<size_t>(i)] == 0)
                rivaisMortos[static_cast<size_t>(i)] = 1;
        }
    }
    SaveGame::Instance().Save("rivaisMortos", rivaisMortos);
}

// Ends the active power-ups at once and returns the run to its alternative speed. The speed is set
// last so that it holds whatever the stop calls did to it. The ladder also invokes this method by
// name, so renaming it means changing those strings.
void ControlaGameplay::ParaEspeciais() {
    if (auto* c = carro.get()) {
        if (c->bullet) c->ParaBulletNaHora();
        if (c->ultra) c->ParaUltraNaHora();
        if (c->aviao) c->ParaAviaoNaHora();
        if (c->hovercraft) c->ParaHovercraftNaHora();
        c->ParaDronesNaHora();
    }
    if (auto* v = variaveis.get(); v && v->levelEspecial > 0) v->ParaEspecial();
    velocidade = velocidadeAlternativa;
}

// A flash: 0.25 s up to 1.6, then VoltaLuz takes 0.25 s back to the resting level.
void ControlaGameplay::Luz() {
    ++qtdLuz;
    if (auto* l = luz.get())
        Intensidade(*l, 1.6f, 0.25f, [self = engine::Ref<ControlaGameplay>(this)] {
            if (auto* g = self.get()) g->VoltaLuz();
        });
}

void ControlaGameplay::VoltaLuz() {
    // Must match the resting light of the stage: estagio 7 is darker than the others.
    const float volta = fase && fase->estagio == 7 ? 0.65f : 1.0f;
    if (auto* l = luz.get()) Intensidade(*l, volta, 0.25f, nullptr);
}

// Closes a won run: saves the results, moves to the next stage and starts the chain Anima,
// Termina, then Fim and GuiFinal.
void ControlaGameplay::CompletouFase() {
    const int32_t passo = PassoDoTutorial();
    // Has to come before faseAtual is raised below, since SalvaRivais uses it to find this stage's
    // four entries.
    if (Modo() == Tipo::Normal && passo > 50) SalvaRivais();
    if (auto* c = carro.get()) {
        c->tocando = false;
        c->faseCompleta = true;
        c->escudoContinue = true;
        c->atira = false;
    }
    if (auto* g = gui.get()) g->podePausar = false;
    auto* modelo = ControleCarro::Instance.get();
    if (modelo) engine::Tweens::MoveX(modelo->transform(), 0.0f, 1.1f).SetDelay(0.7f);
    // Slow motion for the closing scene; Termina puts the scale back to 1, so the chain must reach
    // it.
    engine::Time::setTimeScale(0.4f);
    auto& save = SaveGame::Instance();
    save.Save<int32_t>("ouroColetado", totalMoedas);
    save.Save<int32_t>("gemasColetadas", totalGemas);
    save.Save<int32_t>("xpColetado", XPDaCorrida());
    save.Save<int32_t>("missaoColetados", itensMissao);
    if (passo > 50) {
        if (auto* f = fase.get()) {
            if (f->faseAtual < 29) {
                // The save counts stages from 1 and the controller from 0. Clearing index 4 saves
                // 6 and moves the controller to 5, which is the same stage.
                save.Save<int32_t>("faseAtual", f->faseAtual + 2);
                f->faseAtual += 1;
                save.Save<int32_t>("passouFase", 1);
            } else {
                // The last stage's first clear is a stage passed like the others (its boss prize is paid in
                // the menu); a post-game clear pays nothing.
                if (!fim) save.Save<int32_t>("passouFase", 1);
                // The last index, 29, does not advance; the saved flag opens the post-game
                // instead.
                save.Save<bool>("fim", true);
            }
            f->SetaFase();
        }
    }
    if (auto* c = carro.get()) c->visao3D(MoveCarro::View3DType::Final);
    if (modelo)
        engine::Tweens::RotateLocal(modelo->transform(), engine::Vector3::zero, 0.5f)
            .SetEase(engine::Ease::InExpo);
    Invoke("Anima", 1.0f);
}

void ControlaGameplay::Fogos() {
    Invoke("FogosPlay", 3.0f);
}

void ControlaGameplay::FogosPlay() {
    if (auto* f = fogos.get()) f->Play();
}

// The closing shot: the cameras' field of view goes to 35, the car turns 60 degrees and its holder
// slides back, and the end of that slide calls Termina.
void ControlaGameplay::Anima() {
    auto* c = carro.get();
    if (c) {
        for (auto* fov : {c->camFOV.get(), c->camAltFOV.get()}) {
            if (!fov) continue;
            fov->delay = 0.85f;
            fov->duration = 0.15f;
            fov->to = 35.0f;
            fov->PlayForward();
        }
    }
    if (auto* modelo = ControleCarro::Instance.get()) {
        auto& t = modelo->transform();
        // The rotation is zeroed first so that the turn to 60 degrees starts from a known angle.
        t.setRotation(engine::Quaternion::identity);
        t.setLocalRotation(engine::Quaternion::identity);
        t.setLocalEulerAngles(engine::Vector3::zero);
        engine::Tweens::RotateLocal(t, {0.0f, 60.0f, 0.0f}, 0.5f)
            .SetDelay(1.0f)
            .SetEase(engine::Ease::InExpo);
    }
    // Prefers the inner car object and falls back to MoveCarro's own transform. With no car there
    // is nothing to tween, so Termina is called directly and the run still ends.
    auto* suporte = c && c->carro ? &c->carro->transform() : (c ? &c->transform() : nullptr);
    if (suporte)
        engine::Tweens::MoveLocalZ(*suporte, -5.0f, 0.5f)
            .SetDelay(1.2f)
            .SetEase(engine::Ease::InExpo)
            .OnComplete([self = engine::Ref<ControlaGameplay>(this)] {
                if (auto* g = self.get()) g->Termina();
            });
    else
        Termina();
    if (c) {
        if (auto* som = c->ignicaoAudio.get()) som->PlayDelayed(1.3f);
        c->AcabaFase();
    }
}

// Restores normal time before the final timers are set, then shows the skid marks with the model's
// wheels switched off.
void ControlaGameplay::Termina() {
    if (auto* v = variaveis.get()) v->acabou = true;
    completouFase = true;
    engine::Time::setTimeScale(1.0f);
    if (auto* modelo = ControleCarro::Instance.get()) {
        modelo->LigaRodas(false);
        if (auto* marcas = modelo->marcas.get()) {
            auto p = marcas->transform().localPosition();
            marcas->transform().setLocalPosition({p.x, 0.0f, -4.3f});
            marcas->SetActive(true);
        }
    }
    Invoke("Fim", 0.22f);
    Invoke("GuiFinal", 2.0f);
}

void ControlaGameplay::Fim() {
    if (auto* v = variaveis.get()) v->gira = true;
}

void ControlaGameplay::GuiFinal() {
    if (auto* g = gui.get()) {
        g->IniciaLente();
        g->IniciaTelaFinal(true);
    }
}

// Starts a post-game boss fight, once until chefeFim is lowered. Old enemies are destroyed before
// the new one is made.
void ControlaGameplay::ChamaChefe() {
    if (chefeFim) return;
    chefeFim = true;
    LimpaPerigos();
    ParaEspeciais();
    if (auto* v = variaveis.get()) v->paraEventos = true;
    paraEventos = true;
    auto* i = inimigos.get();
    if (i) i->Destroi();
    auto* o = objetos.get();
    // About two times in three a boss, otherwise a pre-boss. Decide must precede Cria, because
    // Cria brings in whichever copy Decide has just set.
    if (engine::Random::value() > 0.33f) {
        if (o) o->DecideChefeFim();
        if (i) i->CriaChefe();
    } else {
        if (o) o->DecidePreChefeFim();
        if (i) i->CriaPreChefe();
    }
}

// Brings in the post-game rival at the current position of the list. With {3, 7} and a counter of
// 1 the photo is 7. The pool place is 0 here, so qualRivalFim keeps the real number for
// ContaRivalFim.
void ControlaGameplay::ChamaRival() {
    const int32_t* n = Item(situacaoRivaisFim, rivaisFinaisCont);
    if (!n) return;
    if (auto* i = inimigos.get()) {
        i->qualRival = 0;
        i->qualFotoRival = *n;
        i->criaRival = true;
    }
    qualRivalFim = *n;
}

// Reads the same counter as ChamaRival, so it must run before RetiraGUIRivalFim moves it on.
void ControlaGameplay::GUIRivalFim() {
    const int32_t* n = Item(situacaoRivaisFim, rivaisFinaisCont);
    if (!n) return;
    if (auto* r = rivais.get()) {
        nomeRivalAtual = r->NomeRival(*n);
        fotoRivalAtual = r->Rival(*n);
    }
    if (auto* g = gui.get(); g && g->barraComputador)
        engine::Tweens::MoveLocalX(g->barraComputador->transform(), 0.0f, 0.7f)
            .SetEase(engine::Ease::OutBack);
}

void ControlaGameplay::RetiraGUIRivalFim() {
    // Once the counter passes the end of the list, ChamaRival and GUIRivalFim do nothing.
    rivaisFinaisCont += 1;
    if (auto* g = gui.get(); g && g->barraComputador)
        engine::Tweens::MoveLocalX(g->barraComputador->transform(), 600.0f, 0.7f)
            .SetEase(engine::Ease::InBack);
}

// Marks the defeat in memory; SalvaRivais writes the list to the save.
void ControlaGameplay::ContaRivalFim() {
    if (qualRivalFim < 0 || static_cast<size_t>(qualRivalFim) >= rivaisMortos.size()) {
        engine::Log::Info("CONTROLAGAMEPLAY: SituacaoRivais[qualRivalFim] NAO EXISTE");
        return;
    }
    rivaisMortos[static_cast<size_t>(qualRivalFim)] = 1;
}
