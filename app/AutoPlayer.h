#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LanePlanner.h"
#include "app/ScriptPlayer.h"
#include "app/SignForecast.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/MoveMissil.h"
#include "game/runscreens/ControlaGUIGP.h"

namespace engine {
class Camera;
}  // namespace engine

namespace app {

// The --autoplay bot. It keeps one finger down and plans the next three seconds across the road:
// out of the way of threats (traffic, barriers, shots, missiles and their lane signs) early, through lanes
// that stay free while it crosses them, to pick-ups when that is safe, and in line with a boss to shoot
// it. It reads only what is on screen (positions, sizes, how fast things come, and the kind of a thing as
// its look tells it) and never draws random numbers, so a run stays deterministic. When the car is down it
// revives with gems while it holds the price, else lets the countdown run and waits through the results.
// Started on a run, it closes the program once the menu is loaded; started in the menu, it settles there
// (collects the stage-clear prize and the level-up reward, closes the prompts), taps Play again and plays on
// until the program's time is up; the event screen that follows an event run it closes. Started in the menu,
// in a menu whose tutorial is not finished or that shows a tutorial hand it follows the tutorial instead: it
// taps the control the hand points at, or the tutorial's tap area, and so plays the intro and the training
// runs one after the other.
class AutoPlayer {
  public:
    // Seconds after the run ends before the bot closes a program whose run has no screens to end it.
    static constexpr double kQuitAfterEnd = 4.0;
    // Seconds the bot looks at the revive offer before it taps.
    static constexpr double kLookAtOffer = 1.0;
    // Seconds the bot looks at a quiet menu (or a prompt's button) before it taps.
    static constexpr double kLookAtMenu = 2.0;
    // The menu's buttons it taps.
    static constexpr const char* kPlay = "Menu/Paginas/Telas/Corrida/Conteudo/Jogar";
    static constexpr const char* kHomeTab = "Menu/BarraMenu/Faixa/Botoes/Botao3";
    static constexpr const char* kStagePrize = "Menu/Prompt/Container/Tela/FaseLimpa/Premio/Coletar";
    static constexpr const char* kFrameClose = "Menu/Prompt/Container/Topo/Fechar";
    static constexpr const char* kLevelUp = "Menu/PromptUI/Holder/Prompt-Passou-Nivel(Clone)";
    static constexpr const char* kMissionsTab = "Menu/BarraMenu/Faixa/Botoes/Botao4";
    // The menu bar's tabs it goes to (home is ControlaMenu::kAbaInicio).
    static constexpr int kAbaCarros = 1;
    static constexpr int kAbaDrones = 2;
    static constexpr int kAbaMissoes = 4;
    static constexpr const char* kMissionCollect = "Menu/Paginas/Telas/Missoes/Conteudo/Missao/Bloco/Coletar";
    // The achievement slot's collect button: the slot's number (1-3) goes after "Achiev".
    static constexpr const char* kAchievCollect = "Menu/Paginas/Telas/Missoes/Conteudo/Achievs/Achiev";
    static constexpr const char* kMissionNext = "Menu/Prompt/Container/Tela/Missao/Pagina1/Seguir";
    static constexpr const char* kMissionClose = "Menu/Prompt/Container/Tela/Missao/Pagina2/Fechar";
    static constexpr const char* kMapClose = "Menu/PromptUI/Holder/Prompt-Mapa(Clone)/Container/Topo/Fechar";
    // The characters dialog (the tutorial opens it once): a picture, then close (the nickname is then drawn).
    static constexpr const char* kCharacters = "Menu/PromptUI/Holder/Prompt-Personagens(Clone)/Container/";
    static constexpr int kCharacterPicked = 7;
    // The window's consent form stands over every scene until it is answered.
    static constexpr const char* kConsentAccept = "ConsentForm/Painel/Aceitar";
    static constexpr const char* kEventClose = "Menu/PromptUI/Holder/Prompt-Evento(Clone)/Container/Fechar";
    // Seconds between two taps in the menu's tutorial (the balloons and the hand settle first), and without
    // anything to tap before the bot gives up.
    static constexpr double kLookAtTutorial = 1.2;
    static constexpr double kTutorialStuck = 30.0;
    // Seconds the bot tries to collect on the missions screen before it gives up for that menu visit.
    static constexpr double kCollectGiveUp = 20.0;
    // Seconds in the garage without a purchase before the bot leaves it for this menu visit.
    static constexpr double kGarageStuck = 10.0;

    // Once a frame, before the engine's step: looks at the run scene and moves the finger.
    void Update(double now, const ScriptTargets& targets);

  private:
    struct Track {
        float z = 0.0f;
        double seen = 0.0;
        float refZ = 0.0f;  // where it was a moment ago, and when
        double refSeen = 0.0;
        float speed = std::numeric_limits<float>::quiet_NaN();
        SeenObject last;  // as it was last seen
    };
    // Fills view_ with what is on screen now; false without a car to drive.
    bool Look(const engine::Camera& camera, double now);
    // Keeps the lists of what can be seen, so that a frame does not search the whole scene.
    void Index(MoveCarro& carro);
    // What a component's type is to the bot, asked once a type.
    struct Kinds {
        bool collider = false;
        bool shot = false;  // an enemy shot or bomb
        bool missile = false;
    };
    Kinds KindsOf(const engine::Component& c);
    std::unordered_map<const std::type_info*, Kinds> kinds_;
    // The thing's track, with the speed it closes at as of now. `hint` is where it was last frame in the
    // list of tracks, kept up to date.
    Track& Follow(const void* key, float z, double now, size_t& hint);
    bool TouchPoint(const engine::Camera& camera, float worldX, engine::Vector3& screen) const;
    // Dead or done: revives with gems while it holds the price, else waits through the results.
    void Screens(ControlaGUIGP& gui, double now, const ScriptTargets& targets);
    void Quit();
    // In the menu: the prompts first, then (back on the home screen) Play once the menu is quiet and the tank
    // holds a unit.
    void Menu(double now, const ScriptTargets& targets);
    // The level-up and stage-clear prompts: collected and closed; false when none is open.
    bool Prompts(double now, const ScriptTargets& targets);
    // Shopping in a quiet menu: the drone chest from 50 cells, then the cheapest power-up the gold pays for;
    // false when there is nothing to buy.
    bool Compras(double now, const ScriptTargets& targets);
    // Finished mission stages and achievements, collected on the missions screen; false when none waits.
    bool Collect(double now, const ScriptTargets& targets);
    // The mission dialog: turned to its details, then closed; false when it is not open.
    bool MissionDialog(double now, const ScriptTargets& targets);
    // The menu's tutorial: taps what it points at, gives up after kTutorialStuck with nothing to tap.
    void Tutorial(double now, const ScriptTargets& targets);
    // What the tutorial asks to be tapped now, by path; empty when nothing.
    static std::string TutorialTarget();
    // Between runs, in the garage: buys the gang's car or an upgrade. True while it acted or looks at what it
    // bought; false when there is nothing left it can buy.
    bool Garage(double now, const ScriptTargets& targets);
    // Off the menu bar's tab `tab`: taps its button (journalled as `event`) and is true; false when it shows.
    bool GoToTab(int tab, const char* button, const char* event, double now, const ScriptTargets& targets);
    // An "autoplay" journal line: the event, then the fields in their order.
    static void Note(const char* event,
                     const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    // Taps a button after a look at it; false while looking or when it cannot be tapped.
    bool TapAfterLook(const char* path, double now, const ScriptTargets& targets);
    // Forgets the last run, for the next one.
    void NewRun();

    bool fingerDown_ = false;
    float fingerX_ = 0.0f;      // road x under the finger
    engine::Vector3 touchHit_;  // where the finger met the touch surface when it went down
    float offsetX_ = 0.0f;      // finger x minus car x when it went down
    double lastFrame_ = -1.0;
    // The saved gold and gems, journalled ("wallet") when they change: what the bot earns and spends.
    void Wallet();
    int32_t gold_ = -1;
    int32_t gems_ = -1;
    double endedAt_ = -1.0;
    bool over_ = false;
    bool completed_ = false;  // the run ended with the stage cleared
    bool started_ = false;
    bool quitting_ = false;
    double deathScreenAt_ = -1.0;
    bool resultsSeen_ = false;
    // Started in the menu (or the boot scene before it): plays run after run.
    bool fromMenu_ = false;
    // A run was played (NewRun forgets started_, not this).
    bool playedRun_ = false;
    bool inMenu_ = false;
    // The menu's tutorial has been seen since the menu came (and followTutorial_ decided).
    bool tutorialKnown_ = false;
    // Entered the menu with the tutorial not finished (saved step below 50).
    bool followTutorial_ = false;
    // Play was pressed from the tutorial: the run loads in a moment.
    bool runAsked_ = false;
    double lastTutorialTap_ = -1.0;
    bool sceneKnown_ = false;
    // This menu visit's garage: since when it looks without buying, and whether it gave up.
    double garageSince_ = -1.0;
    bool garageDone_ = false;
    std::string lookingAt_;
    // The gold of the last visit to the power-ups that found nothing it could tap: not opened again until
    // the gold changes.
    int lojaSemCompra_ = -1;
    // One power-up a visit to the menu, so the gold also goes to the car.
    bool powerUpBought_ = false;
    double collectSince_ = -1.0;
    bool collectGaveUp_ = false;
    double lookingSince_ = -1.0;
    // Where each thing on screen was last frame, to see how fast it comes. Flat lists: a few dozen entries,
    // searched in place, keep their storage from frame to frame (a map took a node for every new thing).
    std::vector<std::pair<const void*, Track>> tracks_;
    // Where and when each missile sign on screen first showed.
    struct Sign {
        float x = 0.0f;
        double since = 0.0;
    };
    std::vector<std::pair<const void*, Sign>> signs_;
    const Sign* FindSign(const void* sign) const;
    // Missiles seen in flight since their group came (back at rest, they do not fly again), and the groups
    // that have begun to fire this frame.
    std::vector<const void*> flown_;
    bool Flown(const void* missil) const;
    std::vector<const void*> startedGroups_;
    // When the sign of a missile waiting in a group that fires shows; negative when that cannot be told.
    float ForecastSign(const MoveMissil& missil, double now);
    std::vector<SignForecast::Sign> shownSigns_;
    std::vector<float> waitingLanes_;
    struct Watched {
        engine::Ref<engine::Collider> collider;
        bool shot = false;  // an enemy shot or bomb (untagged)
        engine::Ref<MoveMissil> missile;
        size_t track = 0;  // where its track was last
    };
    std::vector<Watched> colliders_;
    // Those of colliders_ whose objects were active as of the world's activity count activeEpoch_.
    std::vector<size_t> active_;
    uint64_t activeEpoch_ = 0;
    bool activeKnown_ = false;
    std::vector<engine::Ref<MoveMissil>> missiles_;
    std::vector<engine::Ref<engine::GameObject>> decks_;
    engine::Ref<MoveCarro> indexedFor_;
    size_t indexedCount_ = 0;
    // Kept from frame to frame so that looking allocates nothing once the road has been seen.
    RoadView view_;
    std::vector<SeenObject> remembered_;
};

}  // namespace app
