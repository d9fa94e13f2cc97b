#include "game/scenes/GameplayScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControlaAchievsGUI.h"
#include "game/run/ControlaGUIGP.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaInimigos.h"
#include "game/run/ControlaMissaoGP.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleCarro.h"
#include "game/run/ControleFases.h"
#include "game/run/MoveCarro.h"
#include "game/run/TutorialGP.h"
#include "game/run/VariaveisUsuario.h"

namespace game {

namespace {

constexpr int kCarros = 10;
constexpr int kNiveisDeTiro = 10;
constexpr int kNiveisDeTiroLateral = 10;
// Lanes x = 2 * lane - 6 for lanes 1-5; new traffic comes in far ahead of the car (which stays near z -6).
constexpr float kZDoSpawn = 60.0f;

engine::GameObject& Filho(engine::GameObject& pai, const std::string& nome, bool ativo = true) {
    return engine::GameObject::Create(nome, ativo, &pai.transform());
}

engine::BoxCollider& Gatilho(engine::GameObject& go, const engine::Vector3& tamanho) {
    auto& col = go.AddComponent<engine::BoxCollider>();
    col.setSize(tamanho);
    col.setIsTrigger(true);
    return col;
}

// A road object of the pools: a body with a trigger, tagged for the despawn and contact triggers.
engine::Template::Builder Objeto(const char* tag, engine::Vector3 tamanho) {
    return [tag, tamanho](engine::GameObject& raiz) {
        raiz.setTag(tag);
        Gatilho(raiz, tamanho);
    };
}

void CarroModelo(engine::GameObject& raiz, int id) {
    auto& rig = raiz.AddComponent<ControleCarro>();
    std::shared_ptr<const CarData> dados;
    if (GameCatalog::Cars().TryGetCarWithID(id, dados)) rig.DadosCarro = dados;
    rig.temMaterial = true;
    auto& corpo = Filho(raiz, "Corpo");
    corpo.setTag("Player");
    auto& col = corpo.AddComponent<engine::BoxCollider>();
    col.setSize({1.6f, 1.0f, 3.2f});
    rig.colliderExplosao = &col;
    auto& rb = corpo.AddComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rig.rigidyExplosao = &rb;
    for (int i = 0; i < 3; ++i)
        rig.armaFrente.emplace_back(&Filho(corpo, "ArmaFrente" + std::to_string(i), false));
    for (int i = 0; i < 6; ++i)
        rig.armaLados.emplace_back(&Filho(corpo, "ArmaLados" + std::to_string(i), false));
    for (int i = 0; i < 10; ++i)
        rig.armadura.emplace_back(&Filho(corpo, "Armadura" + std::to_string(i), false));
    rig.disparoEsquerda = &Filho(corpo, "DisparoEsquerda", false);
    rig.disparoDireita = &Filho(corpo, "DisparoDireita", false);
    rig.armaEspecial = &Filho(corpo, "ArmaEspecial", false);
    rig.armaEspecialCarrega = &Filho(corpo, "ArmaEspecialCarrega", false);
    rig.farol = &Filho(corpo, "Farol", false);
    rig.sombra = &Filho(raiz, "Sombra");
}

void RegistraModelos() {
    for (int id = 1; id <= kCarros; ++id)
        engine::Resources::Register("Carros/Carro-" + std::to_string(id),
                                    [id](engine::GameObject& raiz) { CarroModelo(raiz, id); });
    for (int n = 1; n <= kNiveisDeTiro; ++n)
        engine::Resources::Register("Run/Tiro-" + std::to_string(n),
                                    Objeto("TiroPlayer", {0.3f, 0.3f, 0.8f}));
    for (int n = 1; n <= kNiveisDeTiroLateral; ++n)
        engine::Resources::Register("Run/TiroLateral-" + std::to_string(n),
                                    Objeto("TiroPlayer", {0.3f, 0.3f, 0.8f}));
    engine::Resources::Register("Run/Impacto", Objeto("Untagged", {0.1f, 0.1f, 0.1f}));
    engine::Resources::Register("Run/ExplosaoPequena", Objeto("Untagged", {0.1f, 0.1f, 0.1f}));
    engine::Resources::Register("Run/ExplosaoGrande", Objeto("Untagged", {0.1f, 0.1f, 0.1f}));
    engine::Resources::Register("Run/VarskLabel", Objeto("Untagged", {0.1f, 0.1f, 0.1f}));
    engine::Resources::Register("Run/TiroInimigo", Objeto("Obstaculos", {0.3f, 0.3f, 0.6f}));
    engine::Resources::Register("Run/TiroInimigoMaisLento", Objeto("Obstaculos", {0.3f, 0.3f, 0.6f}));
    for (int k = 0; k < 12; ++k)
        engine::Resources::Register("Inimigos/Transito-" + std::to_string(k),
                                    Objeto("Inimigo", {1.6f, 1.0f, 3.2f}));
    engine::Resources::Register("Inimigos/Rival", Objeto("Inimigo", {1.6f, 1.0f, 3.2f}));
    for (const char* especial : {"Bomba", "Ambulancia", "XP", "Missao", "Exercito"})
        engine::Resources::Register(std::string("Inimigos/") + especial,
                                    Objeto("Inimigo", {1.6f, 1.0f, 3.2f}));
    for (int k = 0; k < 14; ++k)
        engine::Resources::Register("Bonus/Bonus-" + std::to_string(k), Objeto("Bonus", {1.0f, 1.0f, 1.0f}));
    for (int k = 1; k <= 9; ++k)
        engine::Resources::Register("Drones/Drone-" + std::to_string(k),
                                    Objeto("Untagged", {0.5f, 0.5f, 0.5f}));
}

engine::Transform* Container(const char* nome) {
    return &engine::GameObject::Create(nome).transform();
}

void BuildGameplay() {
    // The stage state is kept across scenes; a run opened by itself brings its own, from the save.
    if (!ControleFases::Instance) {
        auto& fases = engine::GameObject::Create("ControleFases").AddComponent<ControleFases>();
        fases.SetaFase();
        fases.AtualizaMeta();
    }
    // Roots are made inactive and switched on in this order, so that each Awake finds what it reads.
    auto& tutorial = engine::GameObject::Create("TutorialGP", false);
    tutorial.AddComponent<TutorialGP>();
    auto& gui = engine::GameObject::Create("GUIGP", false);
    auto& controlaGui = gui.AddComponent<ControlaGUIGP>();
    auto& lente = Filho(gui, "Lente");
    auto& colLente = Gatilho(lente, {1536.0f, 2048.0f, 1.0f});
    colLente.setEnabled(false);  // on only while the lens overlay shows
    controlaGui.colLente = &colLente;
    gui.AddComponent<ControlaMissaoGP>();
    // The achievement slots are kept across scenes; a run opened by itself makes its own empty copy.
    engine::GameObject* achievs = nullptr;
    if (!ControlaAchievsGUI::Instance) {
        achievs = &engine::GameObject::Create("ControlaAchievsGUI", false);
        achievs->AddComponent<ControlaAchievsGUI>();
    }

    auto& controle = engine::GameObject::Create("Controle", false);
    controle.AddComponent<ControlaGameplay>();
    controle.AddComponent<ControlaInimigos>();

    auto& objetosGo = engine::GameObject::Create("ControlaObjetos", false);
    auto& objetos = objetosGo.AddComponent<ControlaObjetos>();
    for (int n = 1; n <= kNiveisDeTiro; ++n)
        objetos.tirosLevel.push_back(engine::Resources::Load("Run/Tiro-" + std::to_string(n)));
    for (int n = 1; n <= kNiveisDeTiroLateral; ++n)
        objetos.tirosLateraisLevel.push_back(engine::Resources::Load("Run/TiroLateral-" + std::to_string(n)));
    objetos.impacto = engine::Resources::Load("Run/Impacto");
    objetos.explosaoPequena = engine::Resources::Load("Run/ExplosaoPequena");
    objetos.explosaoGrande = engine::Resources::Load("Run/ExplosaoGrande");
    objetos.varskLabel = engine::Resources::Load("Run/VarskLabel");
    objetos.tiroInimigo = engine::Resources::Load("Run/TiroInimigo");
    objetos.tiroInimigoMaisLento = engine::Resources::Load("Run/TiroInimigoMaisLento");
    for (int k = 0; k < 12; ++k)
        objetos.inimigo[static_cast<size_t>(k)] =
            engine::Resources::Load("Inimigos/Transito-" + std::to_string(k));
    objetos.inimigoRival = engine::Resources::Load("Inimigos/Rival");
    objetos.inimigoBomba = engine::Resources::Load("Inimigos/Bomba");
    objetos.inimigoAmbulancia = engine::Resources::Load("Inimigos/Ambulancia");
    objetos.inimigoXP = engine::Resources::Load("Inimigos/XP");
    objetos.inimigoMissao = engine::Resources::Load("Inimigos/Missao");
    objetos.inimigoExercito = engine::Resources::Load("Inimigos/Exercito");
    for (int k = 0; k < 14; ++k)
        objetos.bonus[static_cast<size_t>(k)] = engine::Resources::Load("Bonus/Bonus-" + std::to_string(k));
    for (int k = 1; k <= 9; ++k)
        objetos.drone.push_back(engine::Resources::Load("Drones/Drone-" + std::to_string(k)));

    // The car holder and the camera rig behind and above it.
    auto& carro = engine::GameObject::Create("Carro", false);
    carro.transform().setPosition({0.0f, 0.0f, -6.0f});
    carro.AddComponent<MoveCarro>();
    objetos.carroContainer = &carro.transform();
    auto& rig = engine::GameObject::Create("CameraRig");
    rig.transform().setPosition({0.0f, 9.0f, -14.0f});
    Filho(rig, "Camera").AddComponent<engine::Camera>();

    objetos.tirosContainer = Container("Tiros");
    objetos.explosaoContainer = Container("Explosoes");
    objetos.varskContainer = Container("Varsk");
    objetos.inimigosContainer = Container("Inimigos");
    objetos.bonusContainer = Container("Bonus");
    objetos.dronesContainer = Container("Drones");

    // The road: the lanes' spawn points and the triggers that free lanes and send objects back to their pool.
    auto& pista = engine::GameObject::Create("Pista");
    auto& colPista = Gatilho(pista, {10.0f, 0.2f, 200.0f});
    for (float lado : {-1.0f, 1.0f}) {
        auto& calcada = Filho(pista, lado < 0 ? "CalcadaEsquerda" : "CalcadaDireita");
        calcada.setTag("Calcada");
        calcada.transform().setPosition({5.5f * lado, 0.0f, 0.0f});
        Gatilho(calcada, {1.0f, 2.0f, 200.0f});
    }
    auto& spawn = Filho(pista, "PontosDeSpawn");
    for (int faixa = 1; faixa <= 5; ++faixa)
        Filho(spawn, "Faixa" + std::to_string(faixa))
            .transform()
            .setPosition({2.0f * static_cast<float>(faixa) - 6.0f, 0.0f, kZDoSpawn});
    auto& traseiro = Filho(pista, "DestroiTraseiro");
    traseiro.setTag("DestroiTraseiro");
    traseiro.transform().setPosition({0.0f, 0.0f, -20.0f});
    Gatilho(traseiro, {20.0f, 10.0f, 1.0f});
    auto& dianteiro = Filho(pista, "DestroiDianteiro");
    dianteiro.setTag("DestroiDianteiro");
    dianteiro.transform().setPosition({0.0f, 0.0f, 90.0f});
    Gatilho(dianteiro, {20.0f, 10.0f, 1.0f});
    auto& libera = Filho(pista, "LiberaPista");
    libera.setTag("LiberaPista");
    libera.transform().setPosition({0.0f, 0.0f, 40.0f});
    Gatilho(libera, {20.0f, 10.0f, 1.0f});
    auto& segundo = Filho(pista, "GeraSegundo");
    segundo.setTag("GeraSegundo");
    segundo.transform().setPosition({0.0f, 0.0f, 50.0f});
    Gatilho(segundo, {20.0f, 10.0f, 1.0f});

    auto& usuario = engine::GameObject::Create("VariaveisUsuario", false);
    auto& variaveis = usuario.AddComponent<VariaveisUsuario>();
    variaveis.colliderPista = &colPista;

    tutorial.SetActive(true);
    gui.SetActive(true);
    if (achievs) achievs->SetActive(true);
    controle.SetActive(true);
    objetosGo.SetActive(true);
    carro.SetActive(true);
    usuario.SetActive(true);
}

}  // namespace

void RegisterGameplayScenes() {
    RegistraModelos();
    engine::SceneManager::RegisterScene("Gameplay", BuildGameplay);
}

void PrepareRun(int32_t mode, int32_t stage) {
    auto* jogo = VariaveisDeJogo::Instance.get();
    if (!jogo) {
        auto& go = engine::GameObject::Create("VariaveisDeJogo");
        engine::GameObject::DontDestroyOnLoad(go);
        jogo = &go.AddComponent<VariaveisDeJogo>();
    }
    if (mode < 0 || mode > static_cast<int32_t>(VariaveisDeJogo::TipoGP::Heavy)) {
        engine::Log::Error("PrepareRun: mode " + std::to_string(mode) + " COM PROBLEMA");
        mode = 0;
    }
    jogo->tipoGP = static_cast<VariaveisDeJogo::TipoGP>(mode);
    auto* fases = ControleFases::Instance.get();
    if (!fases) fases = &engine::GameObject::Create("ControleFases").AddComponent<ControleFases>();
    fases->SetaFase();
    if (stage >= 1 && stage <= ControleFases::kFases) {
        fases->faseAtual = stage - 1;
        fases->estagio = fases->faseAtual / 3;
        fases->fatorVidaInimigoAtual = fases->fatorVidaInimigo[static_cast<size_t>(fases->faseAtual)];
    } else if (stage != 0) {
        engine::Log::Error("PrepareRun: stage " + std::to_string(stage) + " COM PROBLEMA");
    }
    fases->AtualizaMeta();
}

}  // namespace game
