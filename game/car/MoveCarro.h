#pragma once

#include <cstdint>
#include <string_view>

#include "engine/async/Event.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "game/car/TweenCampoDeVisao.h"

class ControleCarro;
class ControlaGameplay;
class ControlaObjetos;
class VariaveisUsuario;
class ControlaInimigos;
class ControlaGUIGP;
class ControleFases;
class ControlaAchievsGUI;

// The player's car controller: touch steering, the follow camera and its views, automatic fire, the
// power-ups and the shield flags that every damaging object checks.
class MoveCarro : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    enum class CameraType { TopDown = 0, Night = 1, PowerUp = 2, Ultra = 3 };
    enum class View3DType { Ultra = 0, Bullet = 1, Aviao = 2, Hovercraft = 3, Tutorial = 4, Final = 5 };

    static engine::Ref<MoveCarro> Instance;

    // The run's singletons, taken on the first frame; `carro` is the car holder (this object unless set).
    engine::Ref<engine::GameObject> carro;
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<ControlaGUIGP> gui;
    engine::Ref<ControleFases> fase;
    engine::Ref<ControlaAchievsGUI> achievs;

    float carroDistanciaZ = -6.0f;
    bool tocando = false;
    bool clicado = true;
    bool clicouUI = false;
    int32_t layer = 0, layerUI = 0;
    float carPosX = 0.0f;
    float ultimaPosX = 0.0f, ultimaPosZ = -6.0f;
    float posCarroZ = -6.0f;
    float limitePosX = 4.5f;
    float angulo = 0.0f;
    float distancia = 0.0f;
    bool naPonte = false;

    // Scene: the camera rig, the cameras whose rays hit the touch surface and the interface, and the two
    // field-of-view tweens.
    engine::Ref<engine::Transform> camPosition;
    engine::Ref<engine::Camera> camTouch, camUI;
    engine::Ref<engine::Transform> camTouchTrans;
    engine::Ref<TweenCampoDeVisao> camFOV, camAltFOV;

    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Transform> transRigid;
    engine::Ray castPoint;
    engine::RaycastHit hit;
    engine::Vector3 offset;
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    float incrementoCam = 3.5f;
    bool faseCompleta = false;
    bool tutorial = false;

    // Camera presets (scene): the top-down pose is the rig's start pose; the others are the chase presets.
    float _camera2dZ = -9.8f, _camera2dRotation = 45.0f;
    float _cameraNightY = 7.5f, _cameraNightZ = -11.0f, _cameraNightRotation = 43.0f;
    float _cameraPowerupY = 14.0f, _cameraPowerupZ = -10.0f, _cameraPowerupRotation = 55.0f;
    float _cameraUltraY = 7.5f, _cameraUltraZ = -11.0f, _cameraUltraRotation = 43.0f;

    engine::Event<bool> On3DViewChanged;

    int32_t qualAchievBloco1 = 0, indexBloco1 = 0;
    float tempoAchiev = 0.0f;
    bool contaAchiev = true;
    CameraType _cameraType = CameraType::TopDown;
    float _zMin = -6.0f, _zMax = -6.0f;

    // Fire.
    engine::Ref<engine::Transform> armaLateral, armaFontral;
    engine::Vector3 posicaoArmaLateral, posicaoArmaFrontal;
    float tiroTempo = 0.0f;
    float disparoTempo = 0.0f;
    bool atira = true;
    engine::Vector3 passo1{0.5f, 0.5f, 0.5f};
    engine::Vector3 passo2{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> disparoEsquerda, disparoDireita, disparoFrontal;
    engine::Ref<engine::Transform> tiroEsquerda, tiroDireita, tiroFrontal;
    engine::Ref<engine::Transform> droneEsq, droneDir;

    // Power-ups.
    float velocidadeAtual = 0.0f;
    bool bonus3D = false, ultra = false, bullet = false;
    engine::CoroutineHandle rotinaUltra, rotinaContinue, rotinaBullet, rotinaMagneto, rotinaPontos,
        rotinaAviao, rotinaHovercraft, rotinaDroneDir, rotinaDroneEsq;
    bool escudoUltra = false, escudoAviao = false, escudoBullet = false, escudoContinue = false,
         escudoHovercraft = false;
    // The weapon power-up's level in this run (0 to 3), not the car's gun level.
    int32_t levelTiro = 0;
    engine::Ref<engine::BoxCollider> colliderMagneto;
    int32_t qtdDroneCura = 0, qtdDroneEscudo = 0;
    int32_t qualDroneDir = 0, qualDroneEsq = 0;
    bool aviao = false, hovercraft = false;
    engine::Ref<engine::ui::TweenAlpha> alphaHovercraft;
    engine::Ref<engine::GameObject> agua;
    bool auraVida = false, auraEscudo = false;
    // Screen overlays of Ultra and Bullet (scene, on the interface).
    engine::Ref<engine::GameObject> ultraTela, bulletTela;

    // Sounds (scene).
    engine::Ref<engine::AudioSource> tiroAudio, wooshAudio, ignicaoAudio, musicaPrincipal;
    engine::Ref<engine::AudioSource> audioBonusMoeda, audioBonusTiro, audioBonusDobro, audioBonusMagneto,
        audioBonusXP, audioBonusEspecial, audioBonusGema, audioBonusDrone, audioBonusVida,
        audioBonusMoedaExtra, audioBonusUltraIn, audioBonusUltraWoosh, audioBonusUltraOut, audioBonusBulletIn,
        audioBonusBulletOut, audioBonusRival, audioBonusMissao, audioAviao, audioPouso, audioTransformacao,
        audioHovercraft;
    engine::TweenHandle _speedTween;

    // Shield drones spent in this run (read by tests and the drone screens).
    int32_t qtdDroneEscudoGasto = 0;
    // "battle_play" was sent for this run.
    bool battlePlayEnviado = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The first touch on the road: starts the run (timers, hazards, analytics, boosters). The input calls it;
    // tests call it to start a run without a finger.
    void PrimeiroToque();

    // Views.
    void visao2D();
    void visao3D(View3DType qualVisao);
    void IniciaEvento();
    bool vendo3D() const { return _vendo3D; }
    void vendo3D(bool valor);
    float CameraHeight2D() const { return _cameraHeight2D; }
    void CameraHeight2D(float altura) { _cameraHeight2D = altura; }
    float CameraDefaultY() const;
    float CameraDefaultZ() const;
    float CameraDefaultRotation() const;
    void SetupFreestyleZClamp();
    void Marca();
    void AcabaFase();
    void RetornoHoverCraft();
    void ResetaAchievs();
    // The camera type named by the remote value, letter case ignored; anything else is TopDown.
    static CameraType CameraTypeDoNome(std::string_view nome);

    // Power-ups and pick-up effects.
    void Ultra();
    void Bullet();
    void Magneto();
    void Tiro();
    void Pontos();
    void Vida();
    void Aviao();
    void Hovercraft();
    void Drone();
    void Especial();
    void XP();
    void Ouro(int32_t qtdOuro);
    void Gema();
    void Rival();
    void Missao();
    void ParaUltraNaHora();
    void ParaBulletNaHora();
    void ParaAviaoNaHora();
    void ParaHovercraftNaHora();
    void ParaDronesNaHora();
    void ParaDroneEscudo();
    void VoltaEspecial();
    void InvencivelContinue();
    void TiraInvencivelContinue();
    void ParaBonus();
    void TiraHovercraft();
    void TiraAviao();

    // Any of the five shield flags; `semHovercraft` leaves the hovercraft's out (for the shots that pass it).
    bool Escudado() const;
    bool EscudadoSemHovercraft() const;
    // The heal of one heal pick-up for a full life.
    static float CuraDoVida(float vida, int32_t levelVida);

  private:
    void PegaSingletons();
    void Entrada();
    void Dirige(const engine::Vector2* toque, float dxToque);
    void Parado();
    void SegueCamera();
    void Dispara();
    void ParaDisparo();
    void ContaAchievLateral(float x);
    bool RaioNoToque(const engine::Vector2& ponto, engine::RaycastHit& saida);
    bool ToqueNaInterface(const engine::Vector2& ponto);
    void IniciaCorrida();
    void AplicaBoosters();
    void EnviaBattlePlay();
    void PoeMarcas(bool comSom);
    void DeixaNaPista(engine::GameObject& marcas);
    engine::TweenHandle PoseDoRig(float pitch, float altura, float profundidade, float duracao,
                                  engine::Ease ease, float atraso, bool escalado);
    void Woosh(float atraso = 0.0f);
    void Toca(const engine::Ref<engine::AudioSource>& som);
    void Particula(const engine::Ref<engine::ParticleSystem>& p);
    void MostraAura(const engine::Ref<engine::GameObject>& aura, bool ativo);
    void Coleta(bool ativo);
    void ReiniciaSeta();
    void FOV(bool frente);
    void PerigosLiberados(bool liberados);
    void TweenDaVelocidade(float alvo, float duracao);
    void MontaAviao(bool aberto, bool comTempo);
    void PousaAviao(bool comTempo);
    void SaiDaAgua();
    void Niveis(int32_t& ultraL, int32_t& bulletL, int32_t& magnetoL, int32_t& tiroL, int32_t& dobroL,
                int32_t& veiculoL, int32_t& hoverL) const;
    void Para(engine::CoroutineHandle& rotina);
    // An end routine's length: level / divisor + base seconds, on whole numbers.
    static float Duracao(int32_t nivel, int32_t divisor, int32_t base);

    engine::Coroutine FimUltra(float espera, bool booster);
    engine::Coroutine FimBullet(float duracao);
    engine::Coroutine FimMagneto(float duracao);
    engine::Coroutine FimTiro(float duracao);
    engine::Coroutine FimPontos(float duracao);
    engine::Coroutine FimAviao(float duracao);
    engine::Coroutine FimHovercraft(float duracao);

    bool _vendo3D = true;
    float _cameraHeight2D = 6.8f;
    bool noRoad_ = false;  // the current touch began on the road
    engine::TweenHandle _timeTween;
};
