/*
 * Runs the fuel tank from two saved values: the unit count and the moment the tank will be full. A
 * one-second tick compares the two and hands back units through UsaGasolina, which also handles
 * spends and purchases. A spend pushes that moment later, a purchase pulls it nearer, and reaching
 * capacity goes through GasolinaMaxima, which stops the tick. Start has to settle whether fuel is
 * unlimited before IniciaGasolina reads the save.
 */
#include "game/foundation/ControlaGasolina.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

engine::Ref<ControlaGasolina> ControlaGasolina::Instance;

namespace {

engine::DateTime Agora() {
    return engine::DateTime::Now();
}

// A stored tick count outside the valid DateTime range is replaced by the default, so later date
// arithmetic starts from a usable value.
engine::DateTime LoadData(std::string_view chave, engine::DateTime padrao) {
    const auto valor = SaveGame::Instance().Load<engine::DateTime>(chave, padrao);
    return engine::DateTime::IsValidTicks(valor.Ticks()) ? valor : padrao;
}

}  // namespace

void ControlaGasolina::RegisterMethods(engine::MethodTable& m) {
    m.Add("Cronometro", &ControlaGasolina::Cronometro);
}

void ControlaGasolina::Awake() {
    if (!Instance) Instance = this;
}

void ControlaGasolina::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ControlaGasolina::Start() {
    infinita = false;
    // Tutorial step 0 has unlimited fuel but leaves the bars on screen; with the remote flag off,
    // the infinity icon replaces them.
    if (ServicosDoMenu::PassoTutorial() == 0) {
        Infinita(true);
    } else if (!Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetBool(
                   Zendrel::RemoteConfig::RemoteConfigManager::Instance(), "stamina_enabled", false)) {
        Infinita(false);
    }
    IniciaGasolina();
}

void ControlaGasolina::Infinita(bool tutorial) {
    infinita = true;
    if (auto* g = gasolinaJogar.get()) g->SetActive(false);
    if (!tutorial) {
        if (auto* b = barrasContainer.get()) b->SetActive(false);
        if (auto* i = infinitoIcone.get()) i->SetActive(true);
    }
    GasolinaMaxima();
}

void ControlaGasolina::GasolinaMaxima() {
    qtdGasolina = qtdMaxima;
    auto& save = SaveGame::Instance();
    save.Save<int32_t>("gasolina", qtdMaxima);
    // With the present saved as the full moment, the next IniciaGasolina takes the full-tank path
    // and the next spend counts from its own time.
    save.Save("tempoGasolina", Agora());
    PintaTodas(corCheia);
    MostraSemGasolina(false);
    // Full: nothing left to count, and a tick per second would rewrite the save for nothing.
    CancelInvoke("Cronometro");
}

void ControlaGasolina::IniciaGasolina() {
    if (infinita) {
        GasolinaMaxima();
        return;
    }
    tempoGasolina = kSegundosPorUnidade;
    // Bars are indexed by the count: a saved value outside the tank is brought back into it.
    qtdGasolina =
        std::clamp<int32_t>(SaveGame::Instance().Load<int32_t>("gasolina", kCapacidade), 0, qtdMaxima);
    if (qtdGasolina > 0) {
        PintaVazias(qtdGasolina);
    } else {
        MostraSemGasolina(true);
    }

    const auto agora = Agora();
    const auto limite = agora.AddMinutes(kMinutosMaximos);
    // Without a stored moment this is now, so the tank is filled whatever count was saved. A
    // moment beyond the 70-minute limit is cut to it and saved back, which bounds the wait.
    auto cheio = std::min(LoadData("tempoGasolina", agora), limite);
    if (cheio > agora) {
        tempoFuturo = LoadData("tempoGasolina", agora.AddSeconds(2));
        if (tempoFuturo > limite) {
            tempoFuturo = limite;
            SaveGame::Instance().Save("tempoGasolina", tempoFuturo);
        }
        InvokeRepeating("Cronometro", 0.0f, 1.0f);
    } else {
        GasolinaMaxima();
    }
}

void ControlaGasolina::Cronometro() {
    if (infinita) {
        CancelInvoke("Cronometro");
        return;
    }
    const auto agora = Agora();
    segundos = static_cast<float>(std::ceil((tempoFuturo - agora).TotalMinutes()));
    minutos = static_cast<float>(static_cast<int>(tempoGasolina) / 60);
    // Units that should be in the tank by now: the missing ones are the remaining minutes divided
    // by 7, rounded up. With 15 minutes left, 3 are missing and total is 4. A moment long past
    // gives a huge value, hence the cap before the cast; a non-finite result counts as 0.
    const double permitido = double(kCapacidade) - std::ceil(double(segundos) / double(minutos));
    total =
        (std::isfinite(permitido) && permitido > 0.0) ? static_cast<int32_t>(std::min(permitido, 1e9)) : 0;

    if (total > qtdGasolina) {
        UsaGasolina(1, false);
    } else if (total >= qtdMaxima) {
        GasolinaMaxima();
    }

    if (qtdGasolina == 0) {
        const double s = std::ceil((tempoFuturo - agora).TotalSeconds());
        // The full moment also covers the six units after the next one, so their 2520 s are taken
        // off: 2645 s to full leaves 125 s, shown as "02m 05s".
        tempoParaProximo = static_cast<float>(s - kSegundosPorUnidade * (qtdMaxima - qtdGasolina - 1));
        if (auto* t = textoCronometro.get())
            t->setText(FormataCronometro(static_cast<int>(std::max(0.0f, tempoParaProximo))));
    }
}

std::string ControlaGasolina::FormataCronometro(int segundosRestantes) {
    char texto[48];
    std::snprintf(texto, sizeof texto, "%02dm %02ds", segundosRestantes / 60, segundosRestantes % 60);
    return texto;
}

void ControlaGasolina::UsaGasolina(int qtd, bool ganho) {
    qtdGasolina += qtd;

    auto& save = SaveGame::Instance();
    const int passo = ServicosDoMenu::PassoTutorial();
    if (passo == 31) {
        save.Save<int32_t>("droneCells", 50);
        save.Save<int32_t>("tutorial", 40);
    } else if (passo == 21) {
        save.Save<int32_t>("tutorial", 30);
    } else if (passo == 2) {
        if (auto* mao = maoTutorial.get())
            engine::Tweens::Scale(*mao, 0.0f, 0.2f).SetEase(engine::Ease::InBack);
    }

    if (qtdGasolina >= qtdMaxima) {
        GasolinaMaxima();
    } else {
        if (qtd > 0) {
            PintaVazias(qtdGasolina);
            for (int i = 0; i < std::min<int>(qtdGasolina, int(barras.size())); ++i)
                if (auto* b = barras[size_t(i)].get()) b->setColor(corCheia);
            if (ganho) {
                // A purchase saves 420 s of waiting per unit, so the full moment moves earlier.
                // The tick passes ganho as false because the time for its units has already
                // elapsed.
                tempoFuturo = tempoFuturo.AddSeconds(-double(qtd) * tempoGasolina);
                save.Save("tempoGasolina", tempoFuturo);
            }
        }
        if (infinita) {
            // Unlimited: a spend only starts the run; the tank stays full and no tick runs.
            StartCoroutine(TiraMenosUm());
            GasolinaMaxima();
        } else {
            if (qtd < 0) {
                PintaVazias(qtdGasolina);
                // After the decrement the count is the index of the bar just emptied: going from 7
                // to 6 empties bar 6.
                if (qtdGasolina >= 0 && size_t(qtdGasolina) < barras.size()) {
                    if (auto* barra = barras[size_t(qtdGasolina)].get()) {
                        const auto lugar = barra->transform().position();
                        if (auto* p = particula.get()) {
                            p->transform().setPosition(lugar);
                            p->Play();
                        }
                        if (auto* m = menosUm.get()) {
                            m->gameObject().SetActive(true);
                            m->setPosition(lugar);
                            engine::Tweens::MoveLocalY(*m, m->localPosition().y - 55.0f, 0.6f)
                                .SetEase(engine::Ease::OutCirc);
                        }
                    }
                }
                if (auto* t = tween.get()) t->PlayForward();
                StartCoroutine(TiraMenosUm());

                const auto agora = Agora();
                auto base = LoadData("tempoGasolina", agora.AddSeconds(2));
                // From a full tank the stored moment is past, so the wait starts now and ends in
                // 420 s; a second spend right away builds on that and gives 840 s.
                if (base < agora) base = agora;
                tempoFuturo = base.AddSeconds(kSegundosPorUnidade);
                save.Save("tempoGasolina", tempoFuturo);
            }
            save.Save<int32_t>("gasolina", qtdGasolina);
            ReiniciaCronometro();
        }
    }

    MostraSemGasolina(qtdGasolina <= 0);
}

// The run starts from here, 1.5 s after the spend, which leaves time for the 0.6 s marker
// animation to finish.
engine::Coroutine ControlaGasolina::TiraMenosUm() {
    co_await engine::WaitForSeconds{1.5f};
    ServicosDoMenu::Jogar();
}

void ControlaGasolina::PintaVazias(int desde) {
    const int inicio = std::max(desde, 0);
    for (int i = int(barras.size()) - 1; i >= inicio; --i)
        if (auto* b = barras[size_t(i)].get()) b->setColor(corVazia);
}

void ControlaGasolina::PintaTodas(const engine::Color& cor) {
    for (auto& b : barras)
        if (auto* s = b.get()) s->setColor(cor);
}

void ControlaGasolina::MostraSemGasolina(bool mostra) {
    if (auto* t = textoCronometro.get()) t->gameObject().SetActive(mostra);
    if (auto* m = maisGasolina.get()) m->SetActive(mostra);
    // Black replaces the colours painted earlier, so UsaGasolina makes this call last.
    if (mostra) PintaTodas(engine::Color::black);
}

void ControlaGasolina::ReiniciaCronometro() {
    // Cancelling first keeps a single tick series running however often the count changes.
    CancelInvoke();
    InvokeRepeating("Cronometro", 0.0f, 1.0f);
}
