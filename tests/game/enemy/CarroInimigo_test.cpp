/*
 * Covers an enemy car from its appearance to its return to the pool: scaled life and damage, hits,
 * reward, ramming, freezing, truck blasts, the hovercraft change and the hit flash. The first
 * tests call pure rules without a scene. The others open a run of a given mode and stage, place a
 * car of a given kind from its pool, and act on it through the same methods that the game calls.
 * Because cars are reused, several tests place the same copy twice to see what one life leaves to
 * the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"

#include "engine/math/Mathf.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/enemy/ExplosaoCaminhao.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace {

TEST(CarroInimigoRules, RewardTextAbbreviatesThousandsAndMillions) {
    struct Caso {
        int64_t valor;
        const char* texto;
    };
    // Amounts below 10000 are written in full; from there thousands and then millions are cut, not
    // rounded, so 12500 gives 12K and 999999 stays 999K instead of becoming 1M.
    for (const auto& c : {Caso{250, "+250"}, Caso{9999, "+9999"}, Caso{10000, "+10K"}, Caso{12500, "+12K"},
                          Caso{999999, "+999K"}, Caso{1000000, "+1M"}, Caso{3400000, "+3M"}})
        EXPECT_EQ(CarroInimigo::TextoVarsk(c.valor), c.texto) << c.valor;
}

TEST(CarroInimigoRules, StageFactorTruncatesTowardZero) {
    EXPECT_EQ(CarroInimigo::Escala(150, 25), 187);  // 37.5 -> 37
    EXPECT_EQ(CarroInimigo::Escala(15, 50), 22);    // 7.5 -> 7
    EXPECT_EQ(CarroInimigo::Escala(31, 0), 31);
    // 50 % of -15 is -7.5, which is cut to -7 and gives -22; rounding down would give -23.
    EXPECT_EQ(CarroInimigo::Escala(-15, 50), -22);  // toward zero, not down
}

TEST(CarroInimigoRules, MovementTable) {
    const engine::Vector3 f{0.0f, 0.0f, 1.0f};
    // road 10, dt 0.02, velocidade 2
    struct Caso {
        bool unico, vivo, ultra, congelado;
        float z;
    };
    // Negative z is toward the player. Rows that follow the road start from 10 × 0.02 × 2 = 0.4,
    // so Ultra gives 0.4 × 0.3 = 0.12. Rows with their own speed start from 0.02 × 2 = 0.04, and
    // freezing halves both kinds of step except under Ultra.
    const Caso casos[] = {
        {true, true, true, false, -0.12f},   // Ultra: road x 0.3
        {true, true, true, true, -0.24f},    // Ultra and frozen: road x 0.6
        {true, true, false, true, -0.02f},   // own speed, halved
        {true, true, false, false, -0.04f},  // own speed
        {true, false, false, false, 0.04f},  // player dead: backs away
        {false, true, false, true, -0.2f},   // traffic frozen: half the road
        {false, true, true, false, -0.4f},   // traffic ignores Ultra
        {false, false, false, false, 0.4f},
    };
    for (const auto& c : casos) {
        CarroInimigo::Passo p{c.unico, c.vivo, c.ultra, c.congelado, 10.0f, 0.02f, 2.0f};
        EXPECT_NEAR(CarroInimigo::PassoDoMovimento(f, p).z, c.z, 1e-5f)
            << c.unico << c.vivo << c.ultra << c.congelado;
    }
}

class CarroInimigoTest : public EnemyTest {};

TEST_F(CarroInimigoTest, NormalModeScalesLifeAndDamageOncePerObject) {
    Abre(Tipo::Normal, 3);  // stage factor 25
    auto& c = Poe(9);       // template life 150, contact 40
    EXPECT_EQ(c.vidaInicial, 187);
    EXPECT_EQ(c.vida, 187);
    EXPECT_EQ(c.dano, 50);
    // Sends the car back to its pool, so the next one placed is this same object.
    c.Destroi(false, false, false);
    auto& de_novo = Poe(9);
    EXPECT_EQ(&de_novo, &c);  // the same pooled copy
    // Scaling an already scaled life would give 187 + 46 = 233, so the factor must be applied once
    // per object and not once per life.
    EXPECT_EQ(c.vidaInicial, 187);
}

TEST_F(CarroInimigoTest, OtherModesKeepTheTemplateValues) {
    Abre(Tipo::Dodge, 3);
    auto& c = Poe(9);
    // Stage 3 would give 187 and 50 in normal mode; here the mode alone keeps the template values.
    EXPECT_EQ(c.vidaInicial, 150);
    EXPECT_EQ(c.dano, 40);
}

TEST_F(CarroInimigoTest, HitsCountOnlyOnceSeenAndAKillPaysOut) {
    Abre(Tipo::Normal, 1);  // factor 5: a plain car's 30 becomes 31
    auto& c = Poe(0);
    c.visivel = false;
    // A hit on a car that no camera has drawn yet is ignored completely: no life is lost and the
    // bar stays hidden.
    c.Dano(10);
    EXPECT_EQ(c.vida, 31);
    EXPECT_FALSE(c.barra->gameObject().activeSelf());

    c.visivel = true;
    c.Dano(10);
    EXPECT_EQ(c.vida, 21);
    EXPECT_TRUE(c.barra->gameObject().activeSelf());
    // The bar's full width is 1.2 and shrinks with the share of life left, here to about 0.81.
    EXPECT_NEAR(c.LarguraBarra(), 1.2f * 21.0f / 31.0f, 1e-5f);
    c.Dano(5);  // 16 of 31: below two thirds
    EXPECT_EQ(c.barraVida->color().g, c.corAtencao.g);

    // Totals are read before the kill, so the checks below measure just what this one kill adds.
    double antes = Gp().varsk;
    int mortos = Gp().qtdInimigosMortos;
    int explosoes = Ativos(Obj().explosoesPequena);
    c.Dano(100);
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_DOUBLE_EQ(Gp().varsk - antes, c.varsk);
    EXPECT_EQ(Gp().qtdInimigosMortos, mortos + 1);
    EXPECT_EQ(Ativos(Obj().explosoesPequena), explosoes + 1);
    EXPECT_EQ(Ativos(Obj().varsk), 1);  // the +N label
    // Ready for its next life.
    EXPECT_EQ(c.vida, c.vidaInicial);
    EXPECT_FALSE(c.visivel);
    EXPECT_TRUE(c.primeiroTiro);
    EXPECT_FALSE(c.barra->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(c.LarguraBarra(), 1.2f);
}

TEST_F(CarroInimigoTest, SpecialCarsDropTheirOwnPickUpOncePerLife) {
    Abre(Tipo::Normal, 1);
    auto* go = Obj().inimigosAmbulancia.Coloca({0.0f, 0.0f, 20.0f}, engine::Vector3::zero);
    ASSERT_NE(go, nullptr);
    // The car prepares itself in its first frame, so that has to pass before it is hit.
    Frame();
    auto& c = *go->GetComponent<CarroInimigo>();
    c.visivel = true;
    c.Dano(1000);
    EXPECT_EQ(Ativos(Obj().bonusPools[12]), 1);  // the heal
    // This flag limits the car to one pick-up in each life.
    EXPECT_TRUE(c.jaDeuBonus);

    auto* missao = Obj().inimigosMissao.Coloca({0.0f, 0.0f, 20.0f}, engine::Vector3::zero);
    Frame();
    // The count of mission cars on screen goes up when one appears and must come down again when
    // it is removed, even if it was not killed by a shot.
    EXPECT_EQ(Obj().missaoNaTela, 1);
    missao->GetComponent<CarroInimigo>()->Destroi(false, false, false);
    EXPECT_EQ(Obj().missaoNaTela, 0);
}

TEST_F(CarroInimigoTest, TheScoreBoosterRewardLastsUntilTheNextLifeAfterIt) {
    Abre(Tipo::Normal, 1);
    // The car's factor multiplies the reward after the boosted base is rounded: 5 × 1.6 = 8, then
    // 3 × 8 = 24. Without the booster it is 3 × 5 = 15.
    ControleFases::Instance->fatorVarskDoCarroAtual = 3;
    Gp().boostDunveld = true;
    auto& c = Poe(0);        // base 5
    EXPECT_EQ(c.varsk, 24);  // 3 x round(8.0)
    EXPECT_EQ(c.varskTexto, "+24");
    Gp().boostDunveld = false;
    c.Destroi(false, false, false);
    // The reward is worked out when a life begins, so this new life is the first to drop the
    // booster.
    Poe(0);
    EXPECT_EQ(c.varsk, 15);
}

TEST_F(CarroInimigoTest, AnUnseenCarRammedByAnotherVanishesWithoutPay) {
    Abre(Tipo::Normal, 1);
    auto& c = Poe(0);
    auto& outro = Poe(1, {2.0f, 0.0f, 20.0f});
    c.visivel = false;
    double antes = Gp().varsk;
    int mortos = Gp().qtdInimigosMortos;
    // The contact is reported by hand. As the car was not seen, it is removed without reward and
    // without counting as a kill.
    c.OnTriggerEnter(*outro.GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_DOUBLE_EQ(Gp().varsk, antes);
    EXPECT_EQ(Gp().qtdInimigosMortos, mortos);
}

TEST_F(CarroInimigoTest, AWeakerCarMeetsTougherEnemiesFromTheirSecondLife) {
    Abre(Tipo::Normal, 4);  // group 1 with car 1: weaker than the stage; factor 20
    ASSERT_TRUE(Obj().carroPior);
    Gp().fatorDificuldade = 3;
    auto& c = Poe(9);  // 150 -> 180
    EXPECT_EQ(c.vida, 180);
    // The first life has the stage factor alone. The extra toughness, a fifth of 180, comes when
    // the same copy is placed again.
    c.Destroi(false, false, false);
    Poe(9);
    EXPECT_EQ(c.vida, 216);  // + round(36)
    c.visivel = true;
    c.Dano(1);
    // With 215 points left the bar is wider than its normal 1.2, so the width is measured against
    // a starting life that leaves out the extra points.
    EXPECT_GT(c.LarguraBarra(), 1.2f);
}

TEST_F(CarroInimigoTest, AFrozenCarLosesOneLifeEveryFiftySteps) {
    Abre(Tipo::Normal, 1);
    auto& c = Poe(0);
    c.visivel = true;
    c.freeze = true;
    // At zero the next step takes a point, which brings 31 down to 30. The following 49 steps take
    // nothing and the 50th takes the next one.
    c.intervalo = 0;
    c.FixedUpdate();
    EXPECT_EQ(c.vida, 30);
    for (int i = 0; i < 49; ++i)
        c.FixedUpdate();
    EXPECT_EQ(c.vida, 30);
    c.FixedUpdate();
    EXPECT_EQ(c.vida, 29);
    c.CancelaFreeze();
    EXPECT_FALSE(c.freeze);
}

TEST_F(CarroInimigoTest, RammingHurtsThePlayerUnlessShieldedAndAlwaysCounts) {
    // The achievements must exist before the car is placed, because the car looks up which drawn
    // ones concern it and in which slot.
    auto& achievs = engine::GameObject::Create("Achievs").AddComponent<ControlaAchievsGUI>();
    achievs.achievsSorteados = {8, 19, 20};  // the ramming group drawn in slot 1 (19 before 20)
    achievs.achievsRecolhidos = {0, 0, 0};
    achievs.totalAchievs.assign(40, 100);
    Abre(Tipo::Normal, 1);
    auto& c = Poe(0);
    EXPECT_EQ(c.qualAchievBloco7, 19);
    EXPECT_EQ(c.indexBloco7, 1);
    EXPECT_EQ(c.qualAchievBloco3, 8);

    float vida = Vu().vidaAtual;
    c.OnTriggerEnter(Jogador());
    // The car's own damage is taken from the player's life, and the car is destroyed by the
    // contact as well.
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida - static_cast<float>(c.dano));
    EXPECT_EQ(Vu().qtdTremidaForte, 1);
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_EQ(achievs.achievsRecolhidos[1], 1);

    auto& outro = Poe(0);
    // The shield saves the player's life but not the car, and the ramming still counts toward the
    // achievement, now at 2.
    Mc().escudoUltra = true;
    vida = Vu().vidaAtual;
    outro.OnTriggerEnter(Jogador());
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida);
    EXPECT_FALSE(outro.gameObject().activeSelf());
    EXPECT_EQ(achievs.achievsRecolhidos[1], 2);
}

TEST_F(CarroInimigoTest, ATruckBlastTakesItsNeighbourButDoesNotChain) {
    Abre(Tipo::Normal, 1);
    auto& a = Poe(2, {-2.0f, 0.0f, 20.0f});
    auto& b = Poe(2, {0.0f, 0.0f, 20.0f});
    auto& c = Poe(2, {2.0f, 0.0f, 20.0f});  // inside b's area, out of a's
    Frames(3);                              // the areas meet their neighbours
    // Confirms the layout before the blast: the first truck's area holds just the second one, so
    // the third can be lost only through a chain.
    ASSERT_EQ(a.areaExplosao->carros.size(), 1u);
    // All three are marked as seen, so the third truck does not survive merely for being unseen.
    for (auto* t : {&a, &b, &c})
        t->visivel = true;
    a.Dano(10000);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    // The mark records that another blast destroyed this truck, which is what keeps it from
    // setting off its own neighbours.
    EXPECT_TRUE(b.explodidoPorOutro);
    EXPECT_TRUE(c.gameObject().activeSelf());
}

TEST_F(CarroInimigoTest, ABlastSkipsAndLogsACarThatNoLongerExists) {
    Abre(Tipo::Normal, 1);
    auto& caminhao = Poe(2);
    auto& vizinho = Poe(0, {2.0f, 0.0f, 20.0f});
    vizinho.visivel = true;
    auto& sumiu = engine::GameObject::Create("Sumiu");
    auto& fantasma = sumiu.AddComponent<CarroInimigo>();
    auto& area = *caminhao.areaExplosao;
    // The area's list is filled by hand with the vanishing car first, so the blast has to go on
    // past it to reach the real neighbour.
    area.carros = {engine::Ref<CarroInimigo>(&fantasma), engine::Ref<CarroInimigo>(&vizinho)};
    // Destroyed at once, so the reference in the list no longer leads to an object when the blast
    // reads it.
    engine::GameObject::DestroyImmediate(sumiu);
    auto captura = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink escuta(captura);
    area.Explosao();
    EXPECT_TRUE(captura->Contains(engine::LogLevel::Info, "EXPLOSAOCAMINHAO: carros[i] NAO EXISTE"));
    EXPECT_FALSE(vizinho.gameObject().activeSelf());
    // The list is emptied after the blast, so a reused truck does not start with the neighbours of
    // its last life.
    EXPECT_TRUE(area.carros.empty());
}

TEST_F(CarroInimigoTest, TheHovercraftRemovesCarsThatCannotFloat) {
    Abre(Tipo::Normal, 1);
    auto& caminhao = Poe(2);
    auto& carro = Poe(0, {2.0f, 0.0f, 20.0f});
    double antes = Gp().varsk;
    // The truck has no floating form, so it is removed without paying; the plain car swaps its
    // normal model for the floating one and TirarJetSki swaps it back.
    caminhao.PoeJetski();
    carro.PoeJetski();
    EXPECT_FALSE(caminhao.gameObject().activeSelf());
    EXPECT_DOUBLE_EQ(Gp().varsk, antes);
    EXPECT_TRUE(carro.gameObject().activeSelf());
    EXPECT_TRUE(carro.jetski->activeSelf());
    EXPECT_FALSE(carro.carroNormal->activeSelf());
    carro.TirarJetSki();
    EXPECT_TRUE(carro.carroNormal->activeSelf());
}

// Copies of one kind come from one template material but flash alone: each glows on a material of its own
// (made when the copy is built), which also carries the stage group's paint.
TEST_F(CarroInimigoTest, AHitFlashesOnlyTheCarHit) {
    Abre(Tipo::Normal, 1);
    auto& atingido = Poe(0);
    auto& vizinho = Poe(0, {2.0f, 0.0f, 20.0f});
    ASSERT_FALSE(atingido._hitRenderers.empty());
    ASSERT_FALSE(vizinho._hitRenderers.empty());
    // The stage's paint is read from the phase controller's material and must appear on each car's
    // own copy of the material.
    const std::string pintura = ControleFases::Instance->material->mainTexture();
    ASSERT_FALSE(pintura.empty());
    atingido.SetColorGlow(0.6f);
    for (auto* c : {&atingido, &vizinho}) {
        for (const auto& ref : c->_hitRenderers) {
            auto* r = ref.get();
            ASSERT_NE(r, nullptr);
            // A renderer still on the shared material would pass the glow to the neighbour as
            // well.
            EXPECT_TRUE(r->hasInstancedMaterial());
            EXPECT_EQ(r->material()->mainTexture(), pintura);
            EXPECT_FLOAT_EQ(r->material()->GetFloat(CarroInimigo::kPropriedadeBrilho),
                            c == &atingido ? 0.6f : 0.0f);
        }
    }
}

TEST_F(CarroInimigoTest, TheHitFlashFadesInATenthOfASecond) {
    Abre(Tipo::Normal, 1);
    auto& c = Poe(0);
    ASSERT_FALSE(c._hitRenderers.empty());
    // The car must be seen, otherwise the hit is ignored and nothing flashes.
    c.visivel = true;
    c.Dano(1);
    Frame();
    EXPECT_GT(c._hitGlow, 0.0f);
    // The flash is still lit one frame after the hit and must be exactly zero after nine, not
    // merely faint.
    Frames(8);
    EXPECT_FLOAT_EQ(c._hitGlow, 0.0f);
}

}  // namespace
