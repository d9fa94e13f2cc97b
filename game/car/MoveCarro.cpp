/*
 * Drives the player's car by touch, fires its guns and poses the camera rig. Start collects the
 * singletons and the model's mount points; from then on Update reads the touch in Entrada, which
 * sets `tocando`, and passes control to Dirige, which steers and fires, or to Parado, which lets
 * the car settle. The camera follows last, using that frame's carPosX. PrimeiroToque opens the run
 * through IniciaCorrida, whose primeiroToque flag keeps it from starting twice. Views are tweens
 * on the rig, and _vendo3D decides how closely the camera tracks the car sideways.
 */
#include "game/car/MoveCarro.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/ControleCarro.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/road/ControlaInimigos.h"
#include "game/road/MoveMarcaPneus.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/MusicaGameplay.h"
#include "game/run/VariaveisUsuario.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/DatasEspeciaisGP.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

engine::Ref<MoveCarro> MoveCarro::Instance;

namespace {

using Tipo = VariaveisDeJogo::TipoGP;
using engine::Vector3;

constexpr float kDistanciaDoRaio = 1000.0f;
// Ultra widens the view by this much for the feel of speed (scene value of the two field-of-view tweens).
constexpr float kCampoUltra = 10.0f;
constexpr float kDuracaoCampoUltra = 0.75f;

Tipo ModoAtual() {
    return ModoDoJogo::Atual();
}

// The muzzle flashes are hidden by a zero scale through this helper, not by switching their
// objects off.
void Escala(const engine::Ref<engine::Transform>& t, const Vector3& s) {
    if (auto* tr = t.get()) tr->setLocalScale(s);
}

// Blend of a yaw towards a target, by a factor per frame.
void GiraPara(engine::Transform& t, float yaw, float fator) {
    t.setRotation(engine::Quaternion::Slerp(t.rotation(), engine::Quaternion::Euler(0.0f, yaw, 0.0f), fator));
}

}  // namespace

// Names under which these methods can be started by string, as IniciaCorrida does with
// Invoke("Marca", 0.5f). Renaming one means changing such strings too.
void MoveCarro::RegisterMethods(engine::MethodTable& m) {
    m.Add("Marca", &MoveCarro::Marca);
    m.Add("TiraInvencivelContinue", &MoveCarro::TiraInvencivelContinue);
    m.Add("TiraHovercraft", &MoveCarro::TiraHovercraft);
    m.Add("TiraAviao", &MoveCarro::TiraAviao);
    m.Add("RetornoHoverCraft", &MoveCarro::RetornoHoverCraft);
    m.Add("ResetaAchievs", &MoveCarro::ResetaAchievs);
    m.Add("AcabaFase", &MoveCarro::AcabaFase);
}

void MoveCarro::Awake() {
    if (!Instance) Instance = this;
    if (!carro) carro = &gameObject();
}

void MoveCarro::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Compares without regard to case, so "PowerUp" and "powerup" are the same; an unknown or empty
// name gives TopDown. The unsigned char cast matters because tolower is undefined for negative
// values other than EOF.
MoveCarro::CameraType MoveCarro::CameraTypeDoNome(std::string_view nome) {
    std::string n;
    for (char c : nome)
        n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (n == "topdown") return CameraType::TopDown;
    if (n == "night") return CameraType::Night;
    if (n == "powerup") return CameraType::PowerUp;
    if (n == "ultra") return CameraType::Ultra;
    return CameraType::TopDown;
}

// Start calls this, and PrimeiroToque calls it again when the gameplay object was not there yet.
void MoveCarro::PegaSingletons() {
    controleCarro = ControleCarro::Instance;
    gameplay = ControlaGameplay::Instance;
    objetos = ControlaObjetos::Instance;
    variaveis = VariaveisUsuario::Instance;
    inimigos = ControlaInimigos::Instance;
    gui = ControlaGUIGP::Instance;
    fase = ControleFases::Instance;
    achievs = ControlaAchievsGUI::Instance;
}

void MoveCarro::Start() {
    using Manager = Zendrel::RemoteConfig::RemoteConfigManager;
    _cameraType = CameraType::TopDown;
    // Without a remote config manager, or without a value, the TopDown default set above stands.
    if (Manager::InstanceExists()) {
        std::optional<std::string> valor;
        if (Manager::Instance().TryGetString("camera_type", valor) && valor)
            _cameraType = CameraTypeDoNome(*valor);
    }
    PegaSingletons();
    if (auto* musica = MusicaGameplay::Instance.get())
        if (musica->som) musicaPrincipal = musica->som;

    // From here on every tween ignores the time scale unless it picks its own mode.
    engine::Tweens::Install();
    engine::Tweens::SetDefaultUpdateMode(engine::UpdateMode::Unscaled);

    // Taken once; Dispara uses it as the recoil direction of the guns, whichever way the body
    // turns later.
    forward = transform().forward();
    auto* rig = controleCarro.get();
    if (rig) {
        rigid = rig->rigidyExplosao;
        if (auto* rb = rigid.get()) transRigid = &rb->transform();
    } else {
        engine::Log::Info("MOVECARRO: controleCarro NAO EXISTE");
    }
    if (auto* cam = camPosition.get()) {
        cam->setPosition({0.0f, 6.8f, -9.8f});
        cam->setEulerAngles({45.0f, 0.0f, 0.0f});
    }
    if (auto* g = gameplay.get())
        if (auto* cam = camTouch.get()) cam->setFieldOfView(g->campoDeVisao);
    // Each tween starts from the view it finds: a field of view of 60 would widen to 70 in 0.75
    // seconds.
    for (auto* fov : {camFOV.get(), camAltFOV.get()}) {
        if (!fov) continue;
        fov->from = fov->value();
        fov->to = fov->from + kCampoUltra;
        fov->duration = kDuracaoCampoUltra;
    }

    posCarroZ = carroDistanciaZ;
    ultimaPosZ = carroDistanciaZ;
    layer = engine::LayerMask::GetMask({"Touch"});
    layerUI = engine::LayerMask::GetMask({"UI"});

    // Guns and muzzles.
    if (rig) {
        armaLateral = rig->armaLateral;
        armaFontral = rig->armaFrontal;
        // The resting places of the guns must be saved before the ParaDisparo call below, which
        // writes them back.
        if (auto* a = armaLateral.get()) posicaoArmaLateral = a->localPosition();
        if (auto* a = armaFontral.get()) posicaoArmaFrontal = a->localPosition();
        if (auto* d = rig->disparoEsquerda.get()) disparoEsquerda = &d->transform();
        if (auto* d = rig->disparoDireita.get()) disparoDireita = &d->transform();
        tiroEsquerda = rig->tiroEsquerda;
        tiroDireita = rig->tiroDireita;
        tiroFrontal = rig->tiroNormal;
        droneEsq = rig->droneEsq;
        droneDir = rig->droneDir;
        // A collider set beforehand is kept; only a missing one is looked up under the model's
        // "Coletor".
        if (!colliderMagneto)
            if (auto* modelo = rig->carroTrans.get())
                if (auto* coletor = modelo->Find("Coletor"))
                    colliderMagneto = coletor->gameObject().GetComponent<engine::BoxCollider>();
        int32_t nivel = variaveis ? variaveis->levelTiro : 1;
        // The same bands as ControleCarro::ModArmaFrontal: level 1 takes flash 0, levels 2 to 4
        // flash 1, and 5 upwards flash 2. Without a player state the level is taken as 1.
        size_t qual = nivel < 2 ? 0 : (nivel < 5 ? 1 : 2);
        if (qual < rig->disparosFrente.size()) {
            if (auto* d = rig->disparosFrente[qual].get()) {
                disparoFrontal = &d->transform();
                d->SetActive(true);
            }
        } else if (!rig->disparosFrente.empty()) {
            engine::Log::Info("MOVECARRO: disparosFrente[" + std::to_string(qual) + "] NAO EXISTE");
        }
    }
    // Starts the run with the flashes shrunk to nothing, including the front one just activated.
    ParaDisparo();

    // The lateral-position achievement of this run: 1, else 2, else 3.
    if (auto* a = achievs.get()) {
        // The search order sets the priority, not the order of the draw. With {5, 2, 3} drawn, 1
        // is absent and 2 is found, so qualAchievBloco1 is 2 and indexBloco1, its slot, is 1.
        for (int32_t procurado : {1, 2, 3}) {
            auto it = std::find(a->achievsSorteados.begin(), a->achievsSorteados.end(), procurado);
            if (it != a->achievsSorteados.end()) {
                qualAchievBloco1 = procurado;
                indexBloco1 = static_cast<int32_t>(it - a->achievsSorteados.begin());
                break;
            }
        }
    }
    // Needs transRigid, so it runs after the rig has been read.
    SetupFreestyleZClamp();
}

void MoveCarro::SetupFreestyleZClamp() {
    auto* cam = engine::Camera::main();
    if (!cam) cam = camTouch.get();
    auto* corpo = transRigid.get();
    if (!cam || !corpo) return;
    const Vector3 normal = corpo->up();
    const Vector3 ponto = corpo->position();
    // Both ends start at the body's own z, which stays as the limit for a ray that finds no point
    // on the plane.
    float zs[2] = {ponto.z, ponto.z};
    for (int i = 0; i < 2; ++i) {
        engine::Ray raio = cam->ViewportPointToRay(Vector3(0.5f, static_cast<float>(i), 0.0f));
        float denom = Vector3::Dot(normal, raio.direction);
        // A ray almost parallel to the plane would divide by nearly zero; a negative t below means
        // the plane lies behind the ray's origin.
        if (engine::Mathf::Abs(denom) < 1e-6f) continue;
        float t = Vector3::Dot(normal, ponto - raio.origin) / denom;
        if (t < 0.0f) continue;
        zs[i] = raio.GetPoint(t).z;
    }
    // Sorted, because the clamp in Dirige needs the smaller limit first whichever way the camera
    // faces.
    _zMin = std::min(zs[0], zs[1]);
    _zMax = std::max(zs[0], zs[1]);
}

// ---------------------------------------------------------------------------------------------------------
// Input and driving.

void MoveCarro::Update() {
    auto* v = variaveis.get();
    // A missing player state counts as a run in play, so the car can still be driven.
    bool emJogo = !v || (v->vivo && !v->acabou);
    if (emJogo && !faseCompleta) {
        Entrada();
        if (tocando) {
            // Driven without a finger (a run started by code) the car keeps its place.
            if (engine::Input::touchCount() > 0) {
                // Only the first touch steers; further fingers are ignored here and in Entrada.
                const auto& t = engine::Input::touches().front();
                Dirige(&t.position, t.deltaPosition.x);
            } else {
                Dirige(nullptr, 0.0f);
            }
        } else {
            Parado();
        }
    } else {
        ParaDisparo();
    }
    SegueCamera();
}

// Two separate tests, colliders seen by the interface camera and then widgets. Both count only on
// the UI layer, so a widget on another layer does not block driving.
bool MoveCarro::ToqueNaInterface(const engine::Vector2& ponto) {
    if (auto* cam = camUI.get()) {
        engine::RaycastHit uiHit;
        if (engine::Physics::Raycast(cam->ScreenPointToRay(ponto), kDistanciaDoRaio, layerUI, uiHit))
            return true;
    }
    // Widgets on the interface layer take their touches as well.
    auto achado = engine::ui::EventSystem::HitTest(ponto);
    return achado.object && engine::LayerMask::Contains(layerUI, achado.object->layer());
}

// Hits only the "Touch" layer. Without a touch camera there is no hit, and callers keep the car
// where it was.
bool MoveCarro::RaioNoToque(const engine::Vector2& ponto, engine::RaycastHit& saida) {
    auto* cam = camTouch.get();
    if (!cam) return false;
    castPoint = cam->ScreenPointToRay(ponto);
    return engine::Physics::Raycast(castPoint, kDistanciaDoRaio, layer, saida);
}

// Follows one finger from press to release. The press decides whether it belongs to the interface
// or the road, and clicouUI and noRoad_ keep that answer until the release, wherever the finger
// has moved meanwhile.
void MoveCarro::Entrada() {
    if (engine::Input::touchCount() <= 0) return;
    const auto& toque = engine::Input::touches().front();
    if (toque.phase == engine::TouchPhase::Began) {
        noRoad_ = false;
        clicouUI = ToqueNaInterface(toque.position);
        if (clicouUI) return;
        if (!RaioNoToque(toque.position, hit)) return;
        noRoad_ = true;
        tocando = true;
        // Before the run has begun a road touch starts it; later, the first one after a pause
        // closes the pause screen.
        auto* g = gameplay.get();
        if (g && !g->primeiroToque) {
            PrimeiroToque();
        } else if (!clicado) {
            if (auto* tela = gui.get()) tela->TiraTelaPause();
            clicado = true;
        }
        Vector3 corpo = transRigid ? transRigid->position() : Vector3(carPosX, 0.0f, posCarroZ);
        // Keeps the gap between finger and car, so the car does not jump under the finger. A press
        // at x 2 with the car at 0.5 gives 1.5; sliding to 3 then puts the car at 1.5.
        offset = Vector3(hit.point.x - corpo.x, hit.point.y, hit.point.z - corpo.z);
    } else if (toque.phase == engine::TouchPhase::Ended || toque.phase == engine::TouchPhase::Canceled) {
        tocando = false;
        // A touch that missed both the interface and the road does nothing.
        if (!clicouUI && noRoad_ && clicado) {
            // Lifting the finger off the road opens the pause screen. Clearing clicado lets the
            // next road touch close it, and stops a second release from opening it again.
            if (auto* tela = gui.get()) tela->IniciaTelaPause();
            clicado = false;
        }
        noRoad_ = false;
    }
}

// Moves, leans and fires for one frame. A null point, or a ray that misses, leaves x at its last
// value; dx only tells which way to lean.
void MoveCarro::Dirige(const engine::Vector2* ponto, float dx) {
    const float dt = engine::Time::deltaTime();
    float x = ultimaPosX;
    float z = posCarroZ;
    engine::RaycastHit toque;
    bool acertou = ponto && RaioNoToque(*ponto, toque);
    if (ModoAtual() == Tipo::Freestyle) {
        if (acertou) {
            x = toque.point.x - offset.x;
            z = toque.point.z - offset.z;
            // Measured against the previous frame's x, so it has to be read before ultimaPosX is
            // overwritten below.
            distancia = engine::Mathf::Abs(x - ultimaPosX);
            ultimaPosZ = z;
        } else {
            z = ultimaPosZ;
        }
        // Clamped on a miss too, as the remembered ultimaPosZ is stored before the limits are
        // applied.
        z = engine::Mathf::Clamp(z, _zMin, _zMax);
        posCarroZ = z;
    } else {
        // Outside Freestyle the finger has no say over z: while driven, the car pulls ahead at 2
        // units per second up to one unit past its resting distance. From a rest of 5 it reaches 6
        // in half a second, and the test then fails.
        if (posCarroZ - 1.0f < carroDistanciaZ) {
            posCarroZ = std::min(posCarroZ + 2.0f * dt, carroDistanciaZ + 1.0f);
            // The car drives off: the season's particles make way.
            if (auto* datas = DatasEspeciaisGP::Instance.get()) datas->TiraPaticulas();
        }
        z = posCarroZ;
        if (acertou) {
            x = toque.point.x - offset.x;
            distancia = engine::Mathf::Abs(x - ultimaPosX);
        }
    }
    // On a bridge the road is 2 units narrower on each side.
    const float limite = naPonte ? limitePosX - 2.0f : limitePosX;
    x = engine::Mathf::Clamp(x, -limite, limite);
    carPosX = x;
    ultimaPosX = x;
    if (auto* corpo = transRigid.get()) corpo->setPosition({x, 0.0f, z});

    // Strict on both sides: a car held against the edge of the road stops leaning, even if the
    // finger keeps moving.
    const bool dentro = x > -limite && x < limite;
    if (dx > 0.0f && dentro) {
        // The lean grows with the distance moved this frame and is full from half a unit: 0.25
        // units give 17.5, 0.5 or more give 35. The body yaws by a quarter of that, so at most
        // 8.75 degrees.
        angulo = 35.0f * std::min(1.0f, 2.0f * distancia);
    } else if (dx < 0.0f && dentro) {
        angulo = -35.0f * std::min(1.0f, 2.0f * distancia);
    } else {
        // Straighten out: a value of at most one that fades, so the yaw target stays within a quarter degree.
        float valor = engine::Mathf::Clamp(angulo / 35.0f, -1.0f, 1.0f);
        angulo = engine::Mathf::Lerp(valor, 0.0f, std::min(1.0f, 5.0f * dt));
    }
    if (angulo > -0.05f && angulo < 0.05f) {
        angulo = 0.0f;
    } else if (auto* corpo = transRigid.get()) {
        GiraPara(*corpo, angulo * 0.25f, std::min(1.0f, 15.0f * dt));
    }

    if (aviao && controleCarro)
        if (auto* modelo = controleCarro->carroTrans.get()) {
            // This is the quaternion's y component, not an angle. At a yaw of 8.75 degrees it is
            // about 0.076, so the plane banks about -38 degrees.
            float y = transRigid ? transRigid->rotation().y : 0.0f;
            modelo->setLocalRotation(engine::Quaternion::Slerp(
                modelo->localRotation(), engine::Quaternion::Euler(0.0f, 0.0f, -500.0f * y),
                std::min(1.0f, 9.0f * engine::Time::unscaledDeltaTime())));
        }

    // Gets x after the clamp, so the bands are judged by where the car really is.
    ContaAchievLateral(x);
    Dispara();
}

// Gives one step of progress for each full second spent in the band: the middle for 1, the left
// for 2, the right for 3. Time is kept when the car leaves the band, so two stays of half a second
// also make a step.
void MoveCarro::ContaAchievLateral(float x) {
    auto modo = ModoAtual();
    if (modo != Tipo::Normal && modo != Tipo::Freestyle) return;
    auto* v = variaveis.get();
    auto* a = achievs.get();
    if (!a || qualAchievBloco1 == 0 || !contaAchiev || (v && v->paraEventos)) return;
    bool conta = (qualAchievBloco1 == 1 && x > -1.0f && x < 1.0f) || (qualAchievBloco1 == 2 && x < -3.0f) ||
                 (qualAchievBloco1 == 3 && x > 3.0f);
    if (!conta) return;
    tempoAchiev += engine::Time::deltaTime();
    if (tempoAchiev < 1.0f) return;
    // Starts from zero, so time beyond the second is dropped and a frame adds at most one step.
    tempoAchiev = 0.0f;
    a->ContaAchiev(indexBloco1, 1);
    // The slot is checked before it is read. Once the target is met the progress is saved and
    // contaAchiev ends the counting.
    if (indexBloco1 >= 0 && static_cast<size_t>(indexBloco1) < a->achievsRecolhidos.size() &&
        a->achievsRecolhidos[static_cast<size_t>(indexBloco1)] >= a->AlvoDoSlot(indexBloco1)) {
        a->SalvaAchievs();
        contaAchiev = false;
    }
}

// Clears only progress that fell short of its target; a finished achievement keeps its count.
void MoveCarro::ResetaAchievs() {
    auto* a = achievs.get();
    if (!a || qualAchievBloco1 == 0 || indexBloco1 < 0 ||
        static_cast<size_t>(indexBloco1) >= a->achievsRecolhidos.size())
        return;
    if (a->achievsRecolhidos[static_cast<size_t>(indexBloco1)] < a->AlvoDoSlot(indexBloco1))
        a->ResetaAchiev(indexBloco1);
}

// The undriven frame: the car drops back at 2 units per second, with max stopping it exactly at
// its resting distance. In Freestyle it stays at the z where it was left.
void MoveCarro::Parado() {
    const float dt = engine::Time::deltaTime();
    if (ModoAtual() != Tipo::Freestyle && posCarroZ > carroDistanciaZ)
        posCarroZ = std::max(posCarroZ - 2.0f * dt, carroDistanciaZ);
    if (auto* corpo = transRigid.get()) {
        corpo->setPosition({carPosX, 0.0f, posCarroZ});
        float alvo = 0.0f;
        // Inside this narrow band the lean counts as none and the body turns towards straight;
        // outside it the target is a quarter of the lean, as in Dirige.
        if (angulo > -0.07f && angulo < 0.07f)
            angulo = 0.0f;
        else
            alvo = angulo * 0.25f;
        GiraPara(*corpo, alvo, std::min(1.0f, 17.5f * dt));
    } else if (angulo > -0.07f && angulo < 0.07f) {
        angulo = 0.0f;
    }
    ParaDisparo();
}

void MoveCarro::SegueCamera() {
    auto* rig = camPosition.get();
    if (!rig) return;
    auto* v = variaveis.get();
    // While gira is set the camera circles the car, a full turn in 9 seconds, and the sideways
    // follow is skipped because it would pull the rig off the circle.
    if (v && v->gira) {
        Vector3 centro = transRigid ? transRigid->position() : transform().position();
        rig->RotateAround(centro, Vector3::up, 40.0f * engine::Time::deltaTime());
        return;
    }
    if (tutorial) return;
    bool comecou = gameplay && gameplay->primeiroToque;
    // incrementoCam divides the car's x: at x 3 the camera aims for 2.5 with a divisor of 1.2, but
    // about 0.86 with 3.5. It moves 0.05 per call, not per second, so going from one to the other
    // takes about 46 frames.
    if (_vendo3D) {
        if (comecou) incrementoCam = engine::Mathf::MoveTowards(incrementoCam, 1.2f, 0.05f);
    } else {
        incrementoCam = engine::Mathf::MoveTowards(incrementoCam, 3.5f, 0.05f);
    }
    Vector3 p = rig->position();
    float fator = std::min(1.0f, 6.0f * engine::Time::fixedDeltaTime());
    // Only x is changed; height and depth are written back as read, which leaves them to the
    // tweens of PoseDoRig.
    p.x = engine::Mathf::Lerp(p.x, carPosX / incrementoCam, fator);
    rig->setPosition(p);
}

// ---------------------------------------------------------------------------------------------------------
// The first touch and the views.

void MoveCarro::PrimeiroToque() {
    auto* g = gameplay ? gameplay.get() : ControlaGameplay::Instance.get();
    if (!g || g->primeiroToque) return;
    if (!gameplay) PegaSingletons();
    tocando = true;
    auto modo = ModoAtual();
    if (modo != Tipo::Normal && modo != Tipo::Freestyle) {
        IniciaEvento();
    } else if (!bonus3D && !aviao && !hovercraft) {
        visao2D();
    } else {
        IniciaCorrida();
    }
    EnviaBattlePlay();
    if (auto* tela = gui.get()) {
        tela->TiraTelaInicial();
        tela->TiraTopoItens();
        tela->IniciaTopo();
    }
    AplicaBoosters();
}

// Reports the start of the battle at most once for this object.
void MoveCarro::EnviaBattlePlay() {
    auto* f = fase.get();
    if (!f || battlePlayEnviado) return;
    // Set before the attempt, so a missing manager or a failed call is not tried again.
    battlePlayEnviado = true;
    using Zendrel::Analytics::AnalyticsManager;
    // The run does not create the analytics manager: the boot scene does, with its settings.
    if (!AnalyticsManager::InstanceExists()) return;
    // An exception let out here would cut PrimeiroToque short, before the screens change and the
    // boosters are applied.
    try {
        AnalyticsManager::Instance().LogEvent(
            "battle_play", Zendrel::Analytics::MakeParameters({{"level", f->CurrentLevelName()}}));
    } catch (const std::exception& e) {
        // A manager that is not ready yet has already handed the event to its loggers.
        engine::Log::Warning(std::string("MOVECARRO: battle_play COM PROBLEMA ") + e.what());
    }
}

void MoveCarro::AplicaBoosters() {
    auto* g = gameplay.get();
    if (!g) return;
    if (g->boostUltra) Ultra();
    // Moves Dispara one shot type up: from 0 to CriaTiroLevel1, from 1 to CriaTiroLevel2; from 2
    // on the type stays the same.
    if (g->boostTiro) ++levelTiro;
    g->IniciaBoosts();
    // Both endings are scheduled whether or not the boost was chosen.
    g->Invoke("TiraBoostDunveld", 30.0f);
    g->Invoke("TiraBoostTiro", 25.0f);
}

// The single place where a run really begins: tyre marks after half a second, the clock every
// second from the first, and the enemies at once. The guard makes a second call harmless, since
// the timers would otherwise be doubled.
void MoveCarro::IniciaCorrida() {
    auto* g = gameplay.get();
    if (!g || g->primeiroToque) return;
    Invoke("Marca", 0.5f);
    if (auto* o = objetos.get()) o->InvokeRepeating("Tempo", 1.0f, 1.0f);
    if (auto* i = inimigos.get()) i->Inicia();
    g->primeiroToque = true;
}

void MoveCarro::vendo3D(bool valor) {
    // Stored before the event is raised, so listeners that read the flag see the new value.
    _vendo3D = valor;
    On3DViewChanged.Invoke(valor);
}

// Height, depth and rotation form one pose spread over three switches. A new camera type needs a
// case in each, and a name in CameraTypeDoNome.
float MoveCarro::CameraDefaultY() const {
    switch (_cameraType) {
        case CameraType::Night:
            return _cameraNightY;
        case CameraType::PowerUp:
            return _cameraPowerupY;
        case CameraType::Ultra:
            return _cameraUltraY;
        default:
            return _cameraHeight2D;
    }
}

float MoveCarro::CameraDefaultZ() const {
    switch (_cameraType) {
        case CameraType::Night:
            return _cameraNightZ;
        case CameraType::PowerUp:
            return _cameraPowerupZ;
        case CameraType::Ultra:
            return _cameraUltraZ;
        default:
            return _camera2dZ;
    }
}

float MoveCarro::CameraDefaultRotation() const {
    switch (_cameraType) {
        case CameraType::Night:
            return _cameraNightRotation;
        case CameraType::PowerUp:
            return _cameraPowerupRotation;
        case CameraType::Ultra:
            return _cameraUltraRotation;
        default:
            return _camera2dRotation;
    }
}

// Runs three tweens side by side and leaves x to SegueCamera. The rotation's handle is returned so
// that a caller can act when the move ends; without a rig the handle is empty.
engine::TweenHandle MoveCarro::PoseDoRig(float pitch, float altura, float profundidade, float duracao,
                                         engine::Ease ease, float atraso, bool escalado) {
    auto* rig = camPosition.get();
    if (!rig) return {};
    auto rot = engine::Tweens::Rotate(*rig, {pitch, 0.0f, 0.0f}, duracao).SetEase(ease).SetDelay(atraso);
    auto y = engine::Tweens::MoveY(*rig, altura, duracao).SetEase(ease).SetDelay(atraso);
    auto z = engine::Tweens::MoveZ(*rig, profundidade, duracao).SetEase(ease).SetDelay(atraso);
    // Scaled tweens slow down or stop with the time scale; the others keep the unscaled default
    // set in Start.
    if (escalado)
        for (auto* h : {&rot, &y, &z})
            h->SetUpdate(engine::UpdateMode::Scaled);
    return rot;
}

void MoveCarro::Woosh(float atraso) {
    auto* som = wooshAudio.get();
    if (!som) return;
    if (atraso > 0.0f)
        som->PlayDelayed(atraso);
    else
        som->Play();
}

// Takes the rig to the pose of the chosen camera type. Only TopDown counts as a flat view, so the
// other types leave the 3D flag alone.
void MoveCarro::visao2D() {
    PoseDoRig(CameraDefaultRotation(), CameraDefaultY(), CameraDefaultZ(), 0.5f, engine::Ease::InSine, 0.0f,
              false);
    IniciaCorrida();
    if (_cameraType == CameraType::TopDown) vendo3D(false);
    Woosh();
}

void MoveCarro::IniciaEvento() {
    // Started first because visao3D only moves the camera and does not begin the run.
    IniciaCorrida();
    visao3D(View3DType::Ultra);
}

// Each case picks a pose; all of them then raise the 3D flag and play the sound.
void MoveCarro::visao3D(View3DType qualVisao) {
    auto* rig = camPosition.get();
    float atrasoSom = 0.0f;
    switch (qualVisao) {
        case View3DType::Ultra:
            // Ultra normally gets the high pose and Bullet the low one. A camera whose own type is
            // Ultra gets the low pose here, and in the next case PowerUp gets the high one.
            if (_cameraType == CameraType::Ultra)
                PoseDoRig(43.0f, 7.5f, -11.0f, 1.0f, engine::Ease::OutSine, 0.0f, false);
            else
                PoseDoRig(55.0f, 14.0f, -10.0f, 1.0f, engine::Ease::OutSine, 0.0f, false);
            break;
        case View3DType::Bullet:
            if (_cameraType == CameraType::PowerUp)
                PoseDoRig(55.0f, 14.0f, -10.0f, 1.0f, engine::Ease::OutSine, 0.0f, false);
            else
                PoseDoRig(43.0f, 7.5f, -11.0f, 1.0f, engine::Ease::OutSine, 0.0f, false);
            break;
        case View3DType::Aviao:
            PoseDoRig(55.0f, 12.0f, -10.0f, 1.0f, engine::Ease::OutSine, 0.0f, false);
            break;
        case View3DType::Hovercraft: {
            // A quick move of 0.15 seconds whose end starts the slow return. The return therefore
            // comes after the vendo3D(true) below and can clear the flag again.
            auto rot = PoseDoRig(55.0f, 10.0f, -9.0f, 0.15f, engine::Ease::OutSine, 0.0f, false);
            // The callback holds a checked Ref, not a bare this, because the car may be gone when
            // the tween ends.
            engine::Ref<MoveCarro> eu(this);
            rot.OnComplete([eu] {
                if (auto* c = eu.get()) c->RetornoHoverCraft();
            });
            break;
        }
        case View3DType::Tutorial:
            if (rig) {
                // Written out instead of using PoseDoRig, because this view also turns 20 degrees
                // to the side and shifts x. SegueCamera would fight over x unless `tutorial` is
                // set.
                auto rot = engine::Tweens::Rotate(*rig, {50.0f, -20.0f, 0.0f}, 1.4f);
                auto y = engine::Tweens::MoveY(*rig, 12.0f, 1.4f);
                auto z = engine::Tweens::MoveZ(*rig, -9.5f, 1.4f);
                auto x = engine::Tweens::MoveX(*rig, 3.0f, 1.4f);
                for (auto* h : {&rot, &y, &z, &x})
                    h->SetEase(engine::Ease::Linear).SetDelay(0.1f).SetUpdate(engine::UpdateMode::Scaled);
            }
            break;
        case View3DType::Final:
            // Waits 0.6 seconds and moves for 1.4, so it ends at 2.0, together with the recentring
            // of x below, which starts at once and lasts 2.0.
            PoseDoRig(45.0f, 7.5f, -11.0f, 1.4f, engine::Ease::OutBack, 0.6f, true);
            if (rig)
                engine::Tweens::MoveX(*rig, 0.0f, 2.0f)
                    .SetEase(engine::Ease::OutBack)
                    .SetUpdate(engine::UpdateMode::Scaled);
            atrasoSom = 1.2f;
            break;
        default:
            PoseDoRig(CameraDefaultRotation(), CameraDefaultY(), CameraDefaultZ(), 1.0f,
                      engine::Ease::OutSine, 0.0f, false);
            break;
    }
    vendo3D(true);
    Woosh(atrasoSom);
}

// The return waits 1.5 seconds and takes 2.5, ending 4 seconds after the call. In TopDown the flag
// drops at once, so the sideways follow loosens before the camera is back.
void MoveCarro::RetornoHoverCraft() {
    PoseDoRig(CameraDefaultRotation(), CameraDefaultY(), CameraDefaultZ(), 2.5f, engine::Ease::InSine, 1.5f,
              false);
    if (_cameraType == CameraType::TopDown) vendo3D(false);
}

void MoveCarro::PoeMarcas(bool comSom) {
    if (comSom) Toca(ignicaoAudio);
    auto* rig = controleCarro.get();
    auto* marcas = rig ? rig->marcas.get() : nullptr;
    if (!marcas) return;
    // Detached before being shown, so that the marks never appear as part of the moving car.
    DeixaNaPista(*marcas);
    marcas->SetActive(true);
}

void MoveCarro::DeixaNaPista(engine::GameObject& marcas) {
    // Off the car the marks stay on the road (the road pieces' container, else the scene root).
    auto* pista = objetos ? objetos->pistaContainer.get() : nullptr;
    marcas.transform().SetParent(pista, true);
}

void MoveCarro::Marca() {
    PoeMarcas(true);
}

// Leaves the marks visible on the road and disables their MoveMarcaPneus.
void MoveCarro::AcabaFase() {
    auto* rig = controleCarro.get();
    auto* marcas = rig ? rig->marcas.get() : nullptr;
    if (!marcas) return;
    DeixaNaPista(*marcas);
    if (auto* mover = marcas->GetComponent<MoveMarcaPneus>()) mover->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------------------
// Fire.

void MoveCarro::Dispara() {
    // The timers are not cleared here, so when firing resumes the cycle goes on from where it
    // stopped.
    if (!atira) {
        Escala(disparoEsquerda, Vector3::zero);
        Escala(disparoDireita, Vector3::zero);
        Escala(disparoFrontal, Vector3::zero);
        if (auto* som = tiroAudio.get()) som->Stop();
        return;
    }
    const float dt = engine::Time::deltaTime();
    tiroTempo += dt;
    // For 0.12 seconds the guns slide back at one unit per second, then the volley leaves and they
    // snap to rest. With frames of 0.05 seconds the third one, at 0.15, fires.
    if (tiroTempo <= 0.12f) {
        for (auto* arma : {armaLateral.get(), armaFontral.get()})
            if (arma) arma->setLocalPosition(arma->localPosition() - forward * dt);
    } else {
        if (auto* o = objetos.get()) {
            if (auto* t = tiroFrontal.get()) {
                if (levelTiro <= 0)
                    o->CriaTiro(t->position(), 0.0f);
                else if (levelTiro == 1)
                    o->CriaTiroLevel1(t->position(), 0.0f);
                else
                    o->CriaTiroLevel2(t->position(), 0.0f);
            }
            // The side shots need only their muzzle points and leave 20 degrees to either side.
            if (auto* t = tiroEsquerda.get()) o->CriaTiroLateral(t->position(), -20.0f);
            if (auto* t = tiroDireita.get()) o->CriaTiroLateral(t->position(), 20.0f);
        }
        if (auto* a = armaLateral.get()) a->setLocalPosition(posicaoArmaLateral);
        if (auto* a = armaFontral.get()) a->setLocalPosition(posicaoArmaFrontal);
        // Reset to zero instead of reduced by 0.12, so a long frame still fires a single volley.
        tiroTempo = 0.0f;
    }
    // The flashes run on their own clock, apart from the shots: nothing for the first 0.1 seconds,
    // passo2 up to 0.15, passo1 up to 0.2, then hidden and round again.
    disparoTempo += dt;
    if (disparoTempo > 0.2f) {
        Escala(disparoEsquerda, Vector3::zero);
        Escala(disparoDireita, Vector3::zero);
        Escala(disparoFrontal, Vector3::zero);
        disparoTempo = 0.0f;
    } else if (disparoTempo > 0.15f) {
        Escala(disparoEsquerda, passo1);
        Escala(disparoDireita, passo1);
        Escala(disparoFrontal, passo1);
    } else if (disparoTempo > 0.1f) {
        Escala(disparoEsquerda, passo2);
        Escala(disparoDireita, passo2);
        Escala(disparoFrontal, passo2);
    }
    // Called each firing frame, so the sound is started only when silent; otherwise it would
    // restart constantly.
    if (auto* som = tiroAudio.get())
        if (!som->isPlaying()) som->Play();
}

// May interrupt a recoil halfway, so the guns are put back at their saved places; otherwise the
// next burst would start from the shifted position and drift further.
void MoveCarro::ParaDisparo() {
    Escala(disparoEsquerda, Vector3::zero);
    Escala(disparoDireita, Vector3::zero);
    Escala(disparoFrontal, Vector3::zero);
    if (auto* a = armaLateral.get()) a->setLocalPosition(posicaoArmaLateral);
    if (auto* a = armaFontral.get()) a->setLocalPosition(posicaoArmaFrontal);
    if (auto* som = tiroAudio.get())
        if (som->isPlaying()) som->Stop();
}
