#include "game/scenes/GameplayScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/ads/ControlaAds.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/CarData.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/TutorialGP.h"
#include "game/run/VariaveisUsuario.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaMissaoGP.h"
#include "game/scenes/achievements/AchievsMenu.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayParts.h"
#include "game/scenes/liveops/Notificacoes.h"

namespace game {

namespace {

using gameplay::Filho;
using gameplay::Gatilho;

// Lanes x = 2 * lane - 6 for lanes 1-5; new traffic comes in far ahead of the car (which stays near z -6).
constexpr float kZDoSpawn = 60.0f;

void RegistraModelos() {
    engine::Resources::Register("Run/Impacto", gameplay::Objeto("Untagged", {0.1f, 0.1f, 0.1f}));
    engine::Resources::Register("Run/ExplosaoPequena", gameplay::Objeto("Untagged", {0.1f, 0.1f, 0.1f}));
    engine::Resources::Register("Run/ExplosaoGrande", gameplay::Objeto("Untagged", {0.1f, 0.1f, 0.1f}));
    engine::Resources::Register("Run/VarskLabel", gameplay::Objeto("Untagged", {0.1f, 0.1f, 0.1f}));
    gameplay::RegistraCarro();
    gameplay::RegistraInimigos();
    gameplay::RegistraEstrada();
    gameplay::RegistraEscada();
    gameplay::RegistraChefes();
    gameplay::RegistraChefesFinais();
    gameplay::RegistraBonus();
    gameplay::RegistraEspeciais();
}

// The first car and the car in use owned, with the levels the garage's first visit gives them (and nothing
// changed where they are already owned).
void DaOPrimeiroCarro(VariaveisDeJogo& jogo) {
    auto& save = SaveGame::Instance();
    const auto& lista = GameCatalog::Cars();
    auto cor = [&lista](int32_t id) {
        std::shared_ptr<const CarData> dados;
        return lista.TryGetCarWithID(id, dados) && dados ? dados->DefaultColor : engine::Color::white;
    };
    if (!save.KeyExists("histCarro1")) {
        save.Save<int32_t>("histCarro1", 1);
        save.Save<int32_t>("histArma1", 3);
        save.Save<int32_t>("histLateral1", 0);
        save.Save<int32_t>("histArmadura1", 2);
        save.Save<int32_t>("histEspecial1", 1);
        const auto& carros = lista.Cars;
        save.Save("histCor1", !carros.empty() && carros.front() ? carros.front()->DefaultColor : cor(1));
    }
    const int32_t emUso = save.Load<int32_t>("carroEmUso", 1);
    const std::string id = std::to_string(emUso);
    if (save.KeyExists("histCarro" + id)) return;
    save.Save<int32_t>("histCarro" + id, 1);
    save.Save<int32_t>("histArma" + id, save.Load<int32_t>("armaAtual", 1));
    save.Save<int32_t>("histLateral" + id, save.Load<int32_t>("lateralAtual", 0));
    save.Save<int32_t>("histArmadura" + id, save.Load<int32_t>("armaduraAtual", 0));
    save.Save<int32_t>("histEspecial" + id, save.Load<int32_t>("especialAtual", 0));
    jogo.cor = cor(emUso);
    save.Save("histCor" + id, jogo.cor);
}

// The pre-run boosters' icons down the left of the screen, at scale 0 until the start screen's buttons light
// them. Each holds the fill that counts its booster's time down: the Ultra booster's 6 s, the weapon's 25 s
// and the score's 30 s, on game time like the timers that end them.
void MontaBoosts(engine::GameObject& gui, ControlaGameplay& gameplay) {
    // The icons' sprites by the drawn styles' families: a flame for the Ultra burst, a badge for the weapon,
    // the score star for the score booster; the fills are bars.
    struct Icone {
        const char* nome;
        const char* sprite;
        engine::Ref<engine::Transform>* icone;
        engine::Ref<engine::ui::TweenAlpha>* fill;
        float segundos;
    };
    const Icone icones[] = {
        {"BoostUltra", "fogo_boost_ultra", &gameplay.iconeBoostUltra, &gameplay.fill1, 6.0f},
        {"BoostTiro", "selo_boost_tiro", &gameplay.iconeBoostTiro, &gameplay.fill2, 25.0f},
        {"BoostDunveld", "icone_pontos_boost", &gameplay.iconeBoostDunveld, &gameplay.fill3, 30.0f}};
    const int camadaUI = engine::LayerMask::NameToLayer("UI");
    for (const auto& i : icones) {
        auto& icone = Filho(gui, i.nome);
        icone.setLayer(camadaUI);
        icone.transform().setLocalPosition({-660.0f, -220.0f, 0.0f});
        icone.transform().setLocalScale(engine::Vector3::zero);
        auto& fundo = icone.AddComponent<engine::ui::Sprite>();
        fundo.setSpriteName(i.sprite);
        fundo.setSize(110.0f, 110.0f);
        fundo.setDepth(11);  // over the top bar
        auto& cheio = Filho(icone, "Fill");
        cheio.setLayer(camadaUI);
        cheio.transform().setLocalScale(engine::Vector3::zero);
        auto& barra = cheio.AddComponent<engine::ui::Sprite>();
        barra.setSpriteName("barra_boost");
        barra.setSize(110.0f, 110.0f);
        barra.setDepth(12);
        auto& conta = cheio.AddComponent<engine::ui::TweenAlpha>();
        conta.from = 1.0f;
        conta.to = 0.0f;
        conta.duration = i.segundos;
        conta.ignoreTimeScale = false;
        conta.setEnabled(false);  // idle until the first touch
        *i.icone = &icone.transform();
        *i.fill = &conta;
    }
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
    // The ad bridge: a run opened by itself brings the first copy; after the menu, this one removes itself.
    engine::GameObject::Create("ControlaAds").AddComponent<ControlaAds>();
    // Roots are made inactive and switched on in this order, so that each Awake finds what it reads.
    auto& tutorial = engine::GameObject::Create("TutorialGP", false);
    tutorial.AddComponent<TutorialGP>();
    auto& gui = engine::GameObject::Create("GUIGP", false);
    gui.AddComponent<ControlaGUIGP>();
    gui.AddComponent<ControlaMissaoGP>();
    // The achievement slots are kept across scenes; a run opened by itself makes its own copy, with the
    // targets but no slots drawn.
    engine::GameObject* achievs = nullptr;
    if (!ControlaAchievsGUI::Instance) {
        achievs = &engine::GameObject::Create("ControlaAchievsGUI", false);
        ConfiguraAchievs(achievs->AddComponent<ControlaAchievsGUI>());
    }

    auto& controle = engine::GameObject::Create("Controle", false);
    MontaBoosts(gui, controle.AddComponent<ControlaGameplay>());
    controle.AddComponent<ControlaInimigos>();

    auto& objetosGo = engine::GameObject::Create("ControlaObjetos", false);
    auto& objetos = objetosGo.AddComponent<ControlaObjetos>();
    objetos.impacto = engine::Resources::Load("Run/Impacto");
    objetos.explosaoPequena = engine::Resources::Load("Run/ExplosaoPequena");
    objetos.explosaoGrande = engine::Resources::Load("Run/ExplosaoGrande");
    objetos.varskLabel = engine::Resources::Load("Run/VarskLabel");
    // A volley every 0.12 s at 12 units a second takes about 5.5 s to the far end: 48 volleys in flight keep
    // a miss from starving the guns (two side shots a volley).
    objetos.qtdBalas = 48;
    objetos.qtdBalasLaterais = 96;

    // The car holder and the camera rig behind and above it.
    auto& carro = engine::GameObject::Create("Carro", false);
    carro.transform().setPosition({0.0f, 0.0f, -6.0f});
    carro.AddComponent<MoveCarro>();
    objetos.carroContainer = &carro.transform();
    auto& rig = engine::GameObject::Create("CameraRig");
    rig.transform().setPosition({0.0f, 9.0f, -14.0f});
    auto& camera = Filho(rig, "Camera").AddComponent<engine::Camera>();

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
    // Just past the traffic's spawn line: shots that reach it have left the fight.
    dianteiro.transform().setPosition({0.0f, 0.0f, kZDoSpawn + 2.0f});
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

    gameplay::Cena cena{controle, objetos, carro, rig, camera, pista, gui, usuario};
    gameplay::MontaGUI(cena);
    gameplay::MontaCarro(cena);
    gameplay::MontaInimigos(cena);
    gameplay::MontaEstrada(cena);
    gameplay::MontaEscada(cena);
    gameplay::MontaChefes(cena);
    gameplay::MontaChefesFinais(cena);
    gameplay::MontaBonus(cena);
    gameplay::MontaEspeciais(cena);
    gameplay::MontaAnuncios(cena);

    tutorial.SetActive(true);
    gui.SetActive(true);
    if (achievs) achievs->SetActive(true);
    controle.SetActive(true);
    objetosGo.SetActive(true);
    carro.SetActive(true);
    usuario.SetActive(true);

    // Leaving the game in the middle of a run announces the same as leaving the menu.
    BuildNotificationProviders();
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
        // The run reads the save while its scene is built, before any first frame.
        jogo->PreparaSave();
        DaOPrimeiroCarro(*jogo);
    }
    if (mode < 0 || mode > static_cast<int32_t>(VariaveisDeJogo::TipoGP::Heavy)) {
        engine::Log::Warning("PREPARERUN: mode " + std::to_string(mode) + " COM PROBLEMA");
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
        fases->PintaInimigos();
    } else if (stage != 0) {
        engine::Log::Warning("PREPARERUN: stage " + std::to_string(stage) + " COM PROBLEMA");
    }
    fases->AtualizaMeta();
}

}  // namespace game
