#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/foundation/VariaveisDeJogo.h"

class VariaveisUsuario;
class ControleFases;
class MoveCarro;
class ControlaInimigos;
class ControlaObjetos;
class ControlaGUIGP;
class ControlaAchievsGUI;

// The run controller: set-up for the mode and stage, then the heartbeat (speed, distance, XP, score and
// difficulty), the loot counters and the pause save. The score is kept in double precision: a float stops
// counting single points past 16,777,216 and late goals are in the millions.
class ControlaGameplay : public engine::Behaviour {
  public:
    static engine::Ref<ControlaGameplay> Instance;
    static constexpr int32_t kRivais = 120;

    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControlaGUIGP> gui;
    engine::Ref<ControlaAchievsGUI> achievs;

    bool primeiroToque = false;
    float velocidade = 4.0f;
    float velocidadeAlternativa = 4.0f;
    float velocidadeMaxima = 16.0f;
    float taxaDeAceleracao = 0.5f;
    float fatorVarsk = 1.0f;
    double metaVarsk = 0.0;
    int32_t fatorDificuldade = 0;
    double fator1 = 0.0, fator2 = 0.0, fator3 = 0.0;
    double varsk = 0.0;
    float bonusVarsk = 1.0f;
    std::string varskTexto;
    double melhorDunveld = 0.0;
    bool bateuRecorde = false;
    float multiplicador = 1.0f;
    double varskAteRival = 0.0;
    std::string varskRivaisTexto;
    std::vector<int32_t> rivaisMortos;
    bool paraEventos = false;
    bool temSubChefe = false;
    int32_t totalMoedas = 0;
    std::string moedasTexto;
    int32_t totalGemas = 0;
    bool temMissao = true;
    bool missaoConcluida = false;
    int32_t totalMissao = 20;
    int32_t missaoColetados = 0;
    int32_t itensMissao = 0;
    std::string missaoTexto;
    bool blocoMissaoVisivel = true;
    double distancia = 0.0;
    double distanciaJaContabilizada = 0.0;
    double xpTotal = 0.0;
    double xpPego = 0.0;
    int32_t qualAchievBloco4 = 0;
    int32_t indexBloco4 = 0;
    int32_t sensibilidade = 0;
    float campoDeVisao = 85.0f;  // the sensitivity camera's field of view (scene value until set-up)
    bool fim = false;
    std::string texturaPista;
    int32_t grupoSombra = 0;
    float intensidadeLuz = 1.0f;
    bool boostDunveld = false, boostTiro = false, boostUltra = false;
    float periodoAceleracao = 1.15f;

    ControlaGameplay();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pausado) override;

    void Aceleracao();
    void ContaVarsk();
    void ContaVarskEventos();
    void MostraVarsk();
    void ContaMoedas(int32_t qtdMoedas);
    void XPPego();
    void ContaMissao();
    void Achiev();
    void AlertaAchiev(int32_t qualAchiev);
    void TiraBoostDunveld();
    void TiraBoostTiro();
    void SalvaRivais();

    int32_t XPDaCorrida() const;
    VariaveisDeJogo::TipoGP Modo() const;
    // The score labels: "12M", "123K" or the rounded number.
    static std::string FormataVarsk(double valor);
    // The multiplier of the special weapon level, or the scene's value outside 0-3.
    static float MultiplicadorDoNivel(int32_t levelEspecial, float padrao);
    // "rivaisMortos" as 120 entries: a missing or short list reads as zeros.
    static std::vector<int32_t> LeRivaisMortos();

  private:
    void IniciaBatimento(float periodo, const char* contador);
    void DificuldadePor(double valor);
    bool TutorialDoMenuPassou50() const;
    int32_t PassoDoTutorial() const;
};
