#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/bosses/PadraoChefe.h"
#include "game/enemy/CarroInimigo.h"
#include "game/road/ControlaInimigos.h"
#include "tests/game/run/RunFixture.h"

namespace {

// What a fight shows of itself at one moment: every object of the boss with its place and whether it is on,
// the named timers of its controllers and of the traffic controller that it started, and its bodies' life.
// Taken in the first seconds of a fight, before the first lane move: from then on the lanes, drawn from the
// random numbers the road's scenery also draws from, and the shots that hit or miss by them, differ from
// fight to fight.
struct Foto {
    std::vector<std::string> objetos;
    std::vector<engine::Vector3> lugares;
    std::vector<std::string> timers;
    std::vector<int32_t> vidas;
};

// Children by name: the order a shot comes back to its gun in is no part of the fight.
void Percorre(const engine::Transform& t, const std::string& caminho, Foto& f) {
    std::string linha = caminho + (t.gameObject().activeSelf() ? " on" : " off");
    for (const auto* col : t.gameObject().GetComponents<engine::Collider>())
        if (!col->enabled()) linha += " (collider off)";
    f.objetos.push_back(linha);
    f.lugares.push_back(t.localPosition());
    std::vector<const engine::Transform*> filhos(t.children().begin(), t.children().end());
    std::stable_sort(filhos.begin(), filhos.end(), [](const auto* a, const auto* b) {
        return a->gameObject().name() < b->gameObject().name();
    });
    for (const auto* filho : filhos)
        Percorre(*filho, caminho + "/" + filho->gameObject().name(), f);
}

Foto Tira(engine::GameObject& raiz) {
    Foto f;
    Percorre(raiz.transform(), raiz.name(), f);
    for (auto* c : raiz.GetComponentsInChildren<PadraoChefe>(true))
        f.timers.push_back(c->gameObject().name() + (c->chegou ? " at its post" : " entering") +
                           (c->ponteChamada ? ", bridge called" : ""));
    static constexpr const char* kTimers[] = {"Move",  "Tiro",  "Tiro1",      "Tiro2", "Tiro3",
                                              "Tiro4", "Tiro5", "Carrega",    "Laser", "DesativaLaser",
                                              "Voa",   "Dano",  "SoltaBomba", "Frente"};
    for (auto* c : raiz.GetComponentsInChildren<PadraoChefe>(true))
        for (const char* nome : kTimers)
            if (c->IsInvoking(nome)) f.timers.push_back(c->gameObject().name() + ":" + nome);
    for (const char* nome : {"CriaMissilTeleguiadoPreChefe", "CriaBarreiraPreChefe"})
        if (ControlaInimigos::Instance->IsInvoking(nome)) f.timers.push_back(nome);
    for (auto* corpo : raiz.GetComponentsInChildren<CarroInimigo>(true))
        f.vidas.push_back(corpo->vida);
    return f;
}

// A post-game run on the last stage whose player takes no harm and never touches the road, so that nothing
// but the boss moves and draws random numbers.
class PostGameFightsTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        Save().Save<bool>("fim", true);
        Save().Save("rivaisMortos", std::vector<int32_t>(120, 1));
        SaveDeJogador(30);
        Carrega(Tipo::Normal);
        Gp().CancelInvoke("ChamaChefe");
        MoveCarro::Instance->escudoContinue = true;
    }

    // The boss (or pre-boss) copy of the post-game on the road, called the way ChamaChefe calls it.
    engine::GameObject* Chama(bool preChefe, int indice) {
        // Every fight begins on the same phase of the physics steps.
        while (engine::Time::frameCount() % 6 != 0)
            Frame();
        Vu().vida = Vu().vidaAtual = 1e7f;
        Gp().chefeFim = true;
        engine::GameObject* raiz = nullptr;
        if (preChefe) {
            Obj().PreparaPreChefeFim(indice);
            Obj().CriaPreChefe();
            raiz = Obj().inimigoPreChefe.get();
        } else {
            Obj().PreparaChefeFim(indice);
            Obj().CriaChefe();
            raiz = Obj().inimigoChefe.get();
        }
        return raiz;
    }

    // The player's fire ends every body of it; then the road is left alone until the next call.
    void Mata(engine::GameObject& raiz) {
        for (auto* corpo : raiz.GetComponentsInChildren<CarroInimigo>())
            if (corpo->gameObject().activeInHierarchy()) {
                corpo->visivel = true;
                corpo->Dano(corpo->vida);
            }
        EXPECT_FALSE(raiz.activeSelf());
        Segundos(6.0);
        Gp().CancelInvoke("ChamaChefe");
        Gp().CancelInvoke("ChamaRival");
    }

    // Snapshots on the way in and just after the arrival; the boss is killed at 12.5 s, when the second
    // pre-boss's beam burns, the fourth boss's bombs roll and the ninth boss is away on its flight.
    std::vector<Foto> Luta(engine::GameObject& raiz) {
        std::vector<Foto> fotos;
        Segundos(0.5);
        fotos.push_back(Tira(raiz));
        Segundos(2.0);
        fotos.push_back(Tira(raiz));
        Segundos(10.0);
        Mata(raiz);
        return fotos;
    }

    static void Compara(const std::vector<Foto>& nova, const std::vector<Foto>& reusada) {
        ASSERT_EQ(nova.size(), reusada.size());
        for (size_t i = 0; i < nova.size(); ++i) {
            SCOPED_TRACE("snapshot " + std::to_string(i));
            EXPECT_EQ(reusada[i].objetos, nova[i].objetos);
            EXPECT_EQ(reusada[i].timers, nova[i].timers);
            EXPECT_EQ(reusada[i].vidas, nova[i].vidas);
            ASSERT_EQ(reusada[i].lugares.size(), nova[i].lugares.size());
            for (size_t k = 0; k < nova[i].lugares.size(); ++k) {
                EXPECT_NEAR((reusada[i].lugares[k] - nova[i].lugares[k]).magnitude(), 0.0f, 0.02f)
                    << nova[i].objetos[k];
            }
        }
    }
};

TEST_F(PostGameFightsTest, AReusedBossOrPreBossFightsItsSecondFightAsANewCopyFightsItsFirst) {
    struct Caso {
        bool preChefe;
        int indice;
    };
    std::vector<Caso> casos;
    for (int i = 0; i < 10; ++i)
        casos.push_back({false, i});
    for (int i = 0; i < 3; ++i)
        casos.push_back({true, i});
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.preChefe ? "pre-boss " : "boss ") + std::to_string(c.indice + 1));
        auto* primeira = Chama(c.preChefe, c.indice);
        ASSERT_NE(primeira, nullptr);
        const auto nova = Luta(*primeira);
        auto* segunda = Chama(c.preChefe, c.indice);
        ASSERT_EQ(segunda, primeira) << "the post-game reuses its copy";
        Compara(nova, Luta(*segunda));
    }
}

TEST_F(PostGameFightsTest, TheSecondFightsOfTheRelayBossesEndOnTheirBridgeToo) {
    for (int indice : {1, 4, 8}) {
        SCOPED_TRACE("boss " + std::to_string(indice + 1));
        for (int luta = 1; luta <= 2; ++luta) {
            SCOPED_TRACE("fight " + std::to_string(luta));
            auto* raiz = Chama(false, indice);
            ASSERT_NE(raiz, nullptr);
            auto* chefe = raiz->GetComponent<PadraoChefe>();
            ASSERT_NE(chefe, nullptr);
            for (int i = 0; i < 600 && !chefe->chegou; ++i)
                Frame();
            ASSERT_TRUE(chefe->chegou);
            auto& corpo = *chefe->carroInimigo;
            corpo.visivel = true;
            EXPECT_FALSE(chefe->ponteChamada);
            for (int i = 0; i < 200 && !chefe->ponteChamada; ++i)
                chefe->Dano();
            EXPECT_TRUE(chefe->ponteChamada);
            // The finishing bridge is on the road and the boss waits for it, its timers stopped.
            auto* ponte = Obj().pontes.at(0);
            ASSERT_NE(ponte, nullptr);
            EXPECT_TRUE(ponte->activeSelf());
            EXPECT_FALSE(chefe->IsInvoking());
            Mata(*raiz);
            // The next call finds the bridge back in its pool.
            for (int i = 0; i < 60 * 60 && ponte->activeSelf(); ++i)
                Frame();
            ASSERT_FALSE(ponte->activeSelf());
        }
    }
}

}  // namespace
