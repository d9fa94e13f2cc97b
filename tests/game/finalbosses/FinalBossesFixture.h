#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/bosses/PadraoChefe.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/RunFixture.h"

// A stage run on a boss stage whose boss has been called onto the road, with helpers that watch its
// schedule in game time from its arrival at the post.
class FinalBossesTest : public RunTest {
  protected:
    // Stage `fase` (from 1) in Normal mode; the stage's boss enters. Null when no boss was prepared.
    engine::GameObject* Luta(int fase) {
        SaveDeJogador(fase);
        Carrega(Tipo::Normal);
        if (HasFatalFailure()) return nullptr;
        Obj().CriaChefe();
        return Obj().inimigoChefe.get();
    }

    // The player takes nothing (the revive shield), so that a long watch is not cut short by a wreck.
    void Blinda() { MoveCarro::Instance->escudoContinue = true; }

    // Frames until the boss is at its post; the arrival time is kept in chegada_.
    bool AteChegar(PadraoChefe& chefe, double limite = 10.0) {
        for (int i = 0; i < static_cast<int>(limite * 60.0) && !chefe.chegou; ++i)
            Frame();
        chegada_ = engine::Time::time();
        return chefe.chegou;
    }

    // Seconds of game time since the arrival.
    double DesdeChegada() const { return engine::Time::time() - chegada_; }

    // Frames for `segundos`, noting the time since arrival of every frame on which `evento` turns true.
    std::vector<double> Observa(double segundos, const std::function<bool()>& evento) {
        std::vector<double> tempos;
        bool antes = evento();
        for (int i = 0; i < static_cast<int>(segundos * 60.0 + 0.5); ++i) {
            Frame();
            bool agora = evento();
            if (agora && !antes) tempos.push_back(DesdeChegada());
            antes = agora;
        }
        return tempos;
    }

    // Each expected time is met on the first frame at or after it.
    static void EsperaTempos(const std::vector<double>& vistos, const std::vector<double>& esperados,
                             const std::string& oque) {
        ASSERT_GE(vistos.size(), esperados.size()) << oque;
        for (size_t i = 0; i < esperados.size(); ++i) {
            EXPECT_GE(vistos[i], esperados[i] - 1e-6) << oque << " #" << i;
            EXPECT_LT(vistos[i], esperados[i] + 1.0 / 60.0 + 1e-6) << oque << " #" << i;
        }
    }

    // A body that a camera has seen takes damage; kill it outright.
    static void Mata(CarroInimigo& corpo) {
        corpo.visivel = true;
        corpo.Dano(corpo.vida);
    }

    engine::Collider& ColisorDoJogador() {
        if (auto* go = engine::GameObject::FindWithTag("Player"))
            if (auto* col = go->GetComponent<engine::BoxCollider>()) return *col;
        auto& go = engine::GameObject::Create("JogadorDeTeste");
        go.setTag("Player");
        return go.AddComponent<engine::BoxCollider>();
    }

    // The player's car with the guns of a player this far (main gun 9, side guns 8) on car `carro`.
    void Armado(int carro) {
        Save().Save<int32_t>("carroEmUso", carro);
        Save().Save<int32_t>("carroAtual", carro);
        Save().Save<int32_t>("armaAtual", 9);
        Save().Save<int32_t>("lateralAtual", 8);
    }

    // One frame of driving with the car kept on x (its fire runs while it is driven), traffic held.
    void DirigeEm(float x) {
        auto* mc = MoveCarro::Instance.get();
        ControlaInimigos::Instance->paraTrafego = true;
        mc->tocando = true;
        mc->ultimaPosX = x;
        Frame();
    }

    double chegada_ = 0.0;
};
