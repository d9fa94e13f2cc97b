#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TweenAlpha.h"
#include "game/foundation/VariaveisDeJogo.h"

class VariaveisUsuario;
class ControleFases;
class MoveCarro;
class ControlaInimigos;
class ControlaObjetos;
class ControlaGUIGP;
class ControlaAchievsGUI;
class ControlaRivais;
namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui

// The run controller: set-up for the mode and stage, then the heartbeat (speed, distance, XP, score and
// difficulty), the loot counters and the pause save. The score is kept in double precision: a float stops
// counting single points past 16,777,216 and late goals are in the millions.
class ControlaGameplay : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static engine::Ref<ControlaGameplay> Instance;
    static constexpr int32_t kRivais = 120;

    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControlaGUIGP> gui;
    engine::Ref<ControlaAchievsGUI> achievs;
    engine::Ref<ControlaRivais> rivais;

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
    // The defeated rivals (SituacaoRivais): 120 entries, 1 beaten, by stage index * 4 + rival.
    std::vector<int32_t> rivaisMortos;

    // The rivals of the stage and the "next" panel.
    int32_t rivalAtual = 0;  // 0-3, then 4 once all four have come
    std::array<double, 4> varskRivais{};
    std::string nomeRivalAtual;
    std::string fotoRivalAtual;                // sprite name of the photo
    engine::Ref<engine::Transform> fotoRival;  // the photo's widget, scaled by the swaps
    bool rivalColetado1 = false, rivalColetado2 = false, rivalColetado3 = false, rivalColetado4 = false;
    engine::Ref<engine::GameObject> checkRival;
    engine::Ref<engine::GameObject> varskRivaisTextoObj;  // the object of the rival score label
    // Post-game: the rivals not yet beaten, ascending, and the one offered now.
    std::vector<int32_t> situacaoRivaisFim;
    int32_t rivaisFinaisCont = 0;
    engine::Ref<engine::GameObject> varskRivaisProximo;
    int32_t qualRivalFim = 0;

    // The boss ladder.
    bool chefeFim = false;
    bool paraEventos = false;
    bool temPreChefe = false;
    int32_t varskPreChefe = 0;
    bool preparaPreChefe1 = false, preparaPreChefe2 = false, criouPreChefe = false, matouPreChefe = false;
    bool temSubChefe = false;
    bool preparaSubChefe1 = false, preparaSubChefe2 = false, criouSubChefe = false;
    bool proximoEhChefe = false;
    bool completouFase = false;
    int32_t qtdInimigosMortos = 0;
    engine::Ref<engine::AudioSource> musica, musicaPreChefe, musicaChefe;
    engine::Ref<engine::ParticleSystem> fogos;
    engine::Ref<engine::Light> luz;
    int32_t qtdLuz = 0;  // flashes asked for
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
    // The achievement banner's name and icon, filled when a slot completes.
    engine::Ref<engine::ui::Label> nomeAchiev;
    engine::Ref<engine::ui::Sprite> imagemAchiev;
    // Scene: the booster icons (Ultra, weapon, score) and their countdown fills.
    engine::Ref<engine::Transform> iconeBoostUltra, iconeBoostTiro, iconeBoostDunveld;
    engine::Ref<engine::ui::TweenAlpha> fill1, fill2, fill3;
    float periodoAceleracao = 1.15f;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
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
    void ParaEspeciais();
    void OrganizaBoosts();
    // The first touch: the fills of the boosters bought for this run start counting down.
    void IniciaBoosts();
    void Luz();
    void VoltaLuz();

    // Alert-close hooks of the run screens.
    void VarskPreChefe();
    void VarskChefes();
    void VarskTutorial();
    // The stage is cleared (sub-boss or boss death, or a training run's goal).
    void CompletouFase();
    void Fogos();
    void FogosPlay();
    void Anima();
    void Termina();
    void Fim();
    void GuiFinal();
    void TrocaFotoRival();
    // Post-game.
    void ChamaChefe();
    void ChamaRival();
    void GUIRivalFim();
    void RetiraGUIRivalFim();
    void ContaRivalFim();
    // Queries of the progress bar; rivalIndex is a rival of the current stage, 0-3.
    bool IsRivalDefeated(int32_t rivalIndex) const;
    std::optional<std::string> GetRivalSpriteName(int32_t rivalIndex) const;
    int32_t GetRivalIndex(int32_t index) const;
    std::vector<int32_t>& SituacaoRivais() { return rivaisMortos; }
    int32_t FaseAtual() const;

    int32_t XPDaCorrida() const;
    VariaveisDeJogo::TipoGP Modo() const;
    // The score labels: "12M", "123K" or the rounded number.
    static std::string FormataVarsk(double valor);
    // The multiplier of the special weapon level, or the scene's value outside 0-3.
    static float MultiplicadorDoNivel(int32_t levelEspecial, float padrao);
    // "rivaisMortos" as 120 entries: a missing or short list reads as zeros.
    static std::vector<int32_t> LeRivaisMortos();

  private:
    // To nearest, ties to even.
    static int32_t ArredondaPar(double v);
    void IniciaBatimento(float periodo, const char* contador);
    void DificuldadePor(double valor);
    bool TutorialDoMenuPassou50() const;
    int32_t PassoDoTutorial() const;
    void PreparaEscada();
    bool IsRivalDefeatedNoSave(int32_t rival) const;
    void Escada();
    void EscadaPreChefe();
    void EscadaMeta();
    void ContaRivais();
    void LimpaPerigos();
    void TocaMusica(engine::AudioSource* nova);
};
