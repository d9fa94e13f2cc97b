#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiDriver.h"
#include "game/bosses/Chefe3SubTiro.h"
#include "game/bosses/Chefe3Tiro.h"
#include "game/bosses/TiroChefe1Tutorial.h"
#include "game/bosses/TiroChefe2.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/Bomba.h"
#include "game/enemy/MoveMissil.h"
#include "game/enemy/TiroInimigo.h"
#include "game/finalbosses/Chefe6Tiro.h"
#include "game/finalbosses/Chefe8Tiro.h"
#include "game/finalbosses/Chefe9Bomba.h"
#include "game/finalbosses/Chefe9Tiro.h"
#include "game/finalbosses/MoveTiroChefe.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/SaveGame.h"
#include "game/ladder/BombaPreChefe2.h"
#include "game/ladder/TiroPreChefe2.h"
#include "game/ladder/TiroPreChefe3.h"
#include "game/liveops/ControlaTelaEventos.h"
#include "game/menus/ControlaEscolhaPersonagem.h"
#include "game/menus/ControlaMapa.h"
#include "game/menus/ControlaMenu.h"
#include "game/menus/TutorialMenu.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/VariaveisUsuario.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaXP.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"
#include "services/SimConsentForm.h"

namespace app {

namespace {

// How long a thing gone from sight is still reckoned with.
constexpr double kForgetAfter = 0.3;
// Bodies this wide are bosses: the bot lines up with them instead of dodging them.
constexpr float kBossWidth = 2.6f;
// A missile as it looks from behind: a lane's narrow dart.
constexpr float kMissileWidth = 0.6f;
constexpr float kMissileLength = 1.6f;
// The road's lateral limit on a raised deck.
constexpr float kDeckLimit = 2.5f;

constexpr std::string_view kTagEnemy = "Inimigo";
constexpr std::string_view kTagObstacle = "Obstaculos";
constexpr std::string_view kTagPickup = "Bonus";
constexpr std::string_view kTagUntagged = "Untagged";

}  // namespace

AutoPlayer::Track& AutoPlayer::Follow(const void* key, float z, double now, size_t& hint) {
    // Keys are unique in the list: where it was last frame is where it is, unless a track before it went.
    if (hint >= tracks_.size() || tracks_[hint].first != key) {
        auto it =
            std::find_if(tracks_.begin(), tracks_.end(), [key](const auto& e) { return e.first == key; });
        hint = static_cast<size_t>(it - tracks_.begin());
    }
    const bool fresh = hint == tracks_.size();
    if (fresh) tracks_.push_back({key, Track{}});
    auto& t = tracks_[hint].second;
    const double dt = now - t.seen;
    const float instant = dt > 0.0 ? static_cast<float>((t.z - z) / dt) : 0.0f;
    // A thing seen again after a gap, or sent back up the road from its pool, is measured afresh.
    if (fresh || dt <= 0.0 || dt > 0.1 || instant < -100.0f || instant > 400.0f) {
        t = Track{z, now, z, now, std::numeric_limits<float>::quiet_NaN()};
        return t;
    }
    // Things move in physics steps, not frames: the speed is taken over a tenth of a second, unless it
    // jumps (a missile that sets off).
    if (now - t.refSeen >= 0.099) {
        t.speed = static_cast<float>((t.refZ - z) / (now - t.refSeen));
        t.refZ = z;
        t.refSeen = now;
    } else if (std::isnan(t.speed) ? std::fabs(instant) > 1.0f
                                   : std::fabs(instant) > 1.5f * std::fabs(t.speed) + 5.0f) {
        t.speed = instant;
    }
    t.z = z;
    t.seen = now;
    return t;
}

AutoPlayer::Kinds AutoPlayer::KindsOf(const engine::Component& c) {
    const std::type_info* type = &typeid(c);
    if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
    // The first component of its type answers for them all: what a type is does not change.
    Kinds k;
    k.collider = dynamic_cast<const engine::Collider*>(&c) != nullptr;
    k.missile = dynamic_cast<const MoveMissil*>(&c) != nullptr;
    k.shot = dynamic_cast<const TiroInimigo*>(&c) || dynamic_cast<const MoveTiroChefe*>(&c) ||
             dynamic_cast<const TiroChefe2*>(&c) || dynamic_cast<const Chefe3Tiro*>(&c) ||
             dynamic_cast<const Chefe3SubTiro*>(&c) || dynamic_cast<const Chefe6Tiro*>(&c) ||
             dynamic_cast<const Chefe8Tiro*>(&c) || dynamic_cast<const Chefe9Tiro*>(&c) ||
             dynamic_cast<const Chefe9Bomba*>(&c) || dynamic_cast<const Bomba*>(&c) ||
             dynamic_cast<const BombaPreChefe2*>(&c) || dynamic_cast<const TiroPreChefe2*>(&c) ||
             dynamic_cast<const TiroPreChefe3*>(&c) || dynamic_cast<const TiroChefe1Tutorial*>(&c);
    kinds_.emplace(type, k);
    return k;
}

void AutoPlayer::Index(MoveCarro& carro) {
    // The run makes its objects on its first frames and none during play: the scene is searched again only
    // when its object count changes, or for a new run scene (a new car).
    const size_t count = engine::World::Get().objectCount();
    if (indexedFor_.get() == &carro && count == indexedCount_) return;
    indexedFor_ = &carro;
    indexedCount_ = count;
    activeKnown_ = false;
    colliders_.clear();
    missiles_.clear();
    decks_.clear();
    // One walk over the scene, each list in the scene's order (the plan adds up what it sees in that order).
    for (auto* go : engine::detail::LiveObjects()) {
        bool shot = false;
        bool collider = false;
        MoveMissil* missil = nullptr;
        for (const auto& c : go->components()) {
            if (!c->IsAlive()) continue;
            const Kinds k = KindsOf(*c);
            shot = shot || k.shot;
            collider = collider || k.collider;
            if (k.missile) {
                auto* m = static_cast<MoveMissil*>(c.get());
                if (!missil) missil = m;
                missiles_.emplace_back(m);
            }
        }
        const auto& tag = go->tag();
        if (collider && (shot || tag == kTagEnemy || tag == kTagObstacle || tag == kTagPickup)) {
            for (const auto& c : go->components())
                if (c->IsAlive() && KindsOf(*c).collider)
                    colliders_.push_back({static_cast<engine::Collider*>(c.get()), shot, missil});
        }
        if (go->IsAlive() && tag == "Ponte") decks_.emplace_back(go);
    }
}

bool AutoPlayer::Look(const engine::Camera& camera, double now) {
    auto* carro = MoveCarro::Instance.get();
    auto* body = carro ? carro->transRigid.get() : nullptr;
    if (!body) return false;
    RoadView& view = view_;
    view.objects.clear();
    const auto carPosition = body->position();
    view.carX = carPosition.x;
    view.carZ = carPosition.z;
    view.roadSpeed = RoadView{}.roadSpeed;
    view.limitX = RoadView{}.limitX;
    view.limitFrom = RoadView{}.limitFrom;
    view.limitUntil = RoadView{}.limitUntil;
    if (auto* gameplay = ControlaGameplay::Instance.get()) view.roadSpeed = 2.5f * gameplay->velocidade;
    if (auto* variaveis = VariaveisUsuario::Instance.get()) view.life = variaveis->preenchimentoBarra;
    const auto projection = camera.projection();
    const auto& screen = projection.rect;
    auto onScreen = [&](const engine::Vector3& world) {
        auto p = projection.WorldToScreenPoint(world);
        return p.z > 0.0f && p.x >= screen.x - 40.0f && p.x <= screen.x + screen.width + 40.0f &&
               p.y >= screen.y - 40.0f && p.y <= screen.y + screen.height + 40.0f;
    };

    Index(*carro);
    startedGroups_.clear();
    for (const auto& ref : missiles_) {
        auto* missil = ref.get();
        if (!missil || !missil->gameObject().activeInHierarchy()) {
            if (missil) std::erase(flown_, missil);
            continue;
        }
        auto* sign = missil->aviso.get();
        if (!sign) continue;
        if (missil->atira && !Flown(missil)) flown_.push_back(missil);
        const auto p = sign->transform().position();
        // Where and when each sign first showed.
        const bool shows =
            sign->activeInHierarchy() && sign->transform().lossyScale().x >= 0.05f && onScreen(p);
        if (shows && !FindSign(sign))
            signs_.push_back({sign, Sign{p.x, now}});
        else if (!shows)
            std::erase_if(signs_, [sign](const auto& e) { return e.first == sign; });
        if (shows || Flown(missil)) startedGroups_.push_back(missil->paiMissil.get());
    }
    // Most of what is watched waits in its pool, inactive: the active ones are listed again only when an
    // object has come or gone from the scene since (the world's activity count moved on).
    if (const uint64_t epoch = engine::World::activityEpoch(); !activeKnown_ || epoch != activeEpoch_) {
        activeKnown_ = true;
        activeEpoch_ = epoch;
        active_.clear();
        for (size_t i = 0; i < colliders_.size(); ++i)
            if (auto* col = colliders_[i].collider.get(); col && col->gameObject().activeInHierarchy())
                active_.push_back(i);
    }
    for (const size_t i : active_) {
        auto& watched = colliders_[i];
        auto* col = watched.collider.get();
        if (!col || !col->enabled() || !col->gameObject().activeInHierarchy()) continue;
        // A missile whose sign shows is seen through its sign: its flight is known from it.
        if (auto* missil = watched.missile.get(); missil && FindSign(missil->aviso.get())) continue;
        const std::string_view tag = col->gameObject().tag();
        const bool enemy = tag == kTagEnemy;
        SeenObject::Kind kind;
        if (enemy) {
            kind = SeenObject::Kind::Traffic;  // or a boss, by its size below
        } else if (tag == kTagObstacle) {
            kind = SeenObject::Kind::Threat;
        } else if (tag == kTagUntagged && watched.shot) {
            // Shots and bombs are untagged, so that the car's own fire passes through them.
            kind = SeenObject::Kind::Shot;
        } else if (tag == kTagPickup) {
            kind = SeenObject::Kind::Pickup;
        } else {
            continue;
        }
        const auto bounds = col->bounds();
        const auto size = bounds.size();
        if (enemy) kind = size.x >= kBossWidth ? SeenObject::Kind::Boss : SeenObject::Kind::Traffic;
        if (!onScreen(bounds.center)) continue;
        SeenObject o;
        o.kind = kind;
        o.x = bounds.center.x;
        o.z = bounds.center.z;
        o.width = std::max(0.2f, size.x);
        o.length = std::max(0.2f, size.z);
        auto& track = Follow(col, bounds.center.z, now, watched.track);
        o.speed = track.speed;
        track.last = o;
        view.objects.push_back(o);
    }

    // A threat just gone from sight (a frame without it, or out past the screen's edge by the car) is
    // taken to be still there for a moment, where its pace would have brought it.
    auto& remembered = remembered_;
    remembered.clear();
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        const double gone = now - it->second.seen;
        if (gone > kForgetAfter) {
            it = tracks_.erase(it);
            continue;
        }
        const auto& last = it->second.last;
        if (gone > 0.0 && last.kind != SeenObject::Kind::Pickup && last.kind != SeenObject::Kind::Boss) {
            SeenObject o = last;
            const float v = std::isnan(o.speed) ? view.roadSpeed : o.speed;
            o.z -= v * static_cast<float>(gone);
            remembered.push_back(o);
        }
        ++it;
    }
    // In a fixed order: the plan adds up what it sees.
    std::sort(remembered.begin(), remembered.end(),
              [](const SeenObject& a, const SeenObject& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    view.objects.insert(view.objects.end(), remembered.begin(), remembered.end());

    // A missile's lane sign. One that slides after the car (homing) may slide on until its missile flies.
    // The other missiles of a group that has begun to fire wait up the road for their own signs: their
    // lanes are swept some time later.
    for (const auto& ref : missiles_) {
        auto* missil = ref.get();
        if (!missil || !missil->gameObject().activeInHierarchy()) continue;
        auto* sign = missil->aviso.get();
        if (!sign) continue;
        const auto at = missil->transform().position();
        SeenObject o;
        o.kind = SeenObject::Kind::Warning;
        o.width = kMissileWidth;
        o.length = kMissileLength;
        o.z = at.z;
        o.flying = missil->atira;
        // The sign blinks once a step time.
        if (auto* blink = missil->animaAlerta.get(); blink && blink->speed() > 0.0f)
            o.stepTime = 1.0f / blink->speed();
        if (const Sign* shown = FindSign(sign)) {
            // The sign marks the lane; the missile waits up the road (or flies down it). A sign that has
            // moved since it showed follows the car.
            const float x = sign->transform().position().x;
            o.x = x;
            o.homing = std::fabs(shown->x - x) > 0.01f;
            o.age = static_cast<float>(now - shown->since);
            view.objects.push_back(o);
            continue;
        }
        if (missil->atira || Flown(missil) || !onScreen(at) ||
            std::find(startedGroups_.begin(), startedGroups_.end(), missil->paiMissil.get()) ==
                startedGroups_.end())
            continue;
        // When its sign shows, by the pace of the group's signs so far; else some time from now on.
        o.x = at.x;
        const float showsIn = ForecastSign(*missil, now);
        o.waiting = showsIn < 0.0f;
        o.age = o.waiting ? 0.0f : -showsIn;
        view.objects.push_back(o);
    }

    // A raised deck over the road: the car is held within the deck's rails while on it.
    for (const auto& ref : decks_) {
        auto* go = ref.get();
        if (!go || !go->activeInHierarchy() || !go->CompareTag("Ponte")) continue;
        auto* r = go->GetComponent<engine::MeshRenderer>();
        if (!r) continue;
        const auto b = r->bounds();
        // Low and narrower than the road: a deck the car drives on, not an overpass.
        if (b.center.y > 2.0f || b.size().x > 10.0f || b.size().z < 10.0f) continue;
        const float nearEnd = b.center.z - b.size().z * 0.5f;
        const float farEnd = b.center.z + b.size().z * 0.5f;
        if (farEnd < view.carZ || view.roadSpeed <= 0.0f) continue;
        // From when the car's front reaches the deck until its back has left it.
        const float from =
            std::max(0.0f, (nearEnd - view.carZ - LanePlanner::kCarHalfLength) / view.roadSpeed);
        const float until = (farEnd - view.carZ + LanePlanner::kCarHalfLength) / view.roadSpeed;
        if (view.limitX == kDeckLimit && view.limitFrom <= from) continue;  // a nearer deck holds already
        view.limitX = kDeckLimit;
        view.limitFrom = from;
        view.limitUntil = until;
    }
    return true;
}

const AutoPlayer::Sign* AutoPlayer::FindSign(const void* sign) const {
    auto it = std::find_if(signs_.begin(), signs_.end(), [sign](const auto& e) { return e.first == sign; });
    return it == signs_.end() ? nullptr : &it->second;
}

bool AutoPlayer::Flown(const void* missil) const {
    return std::find(flown_.begin(), flown_.end(), missil) != flown_.end();
}

float AutoPlayer::ForecastSign(const MoveMissil& missil, double now) {
    shownSigns_.clear();
    waitingLanes_.clear();
    for (const auto& ref : missiles_) {
        auto* other = ref.get();
        if (!other || other->paiMissil.get() != missil.paiMissil.get() || !other->aviso.get()) continue;
        if (const Sign* shown = FindSign(other->aviso.get()))
            shownSigns_.push_back({shown->x, static_cast<float>(now - shown->since)});
        else if (!other->atira && !Flown(other))
            waitingLanes_.push_back(other->transform().position().x);
    }
    return SignForecast::ShowsIn(shownSigns_, waitingLanes_, missil.transform().position().x);
}

bool AutoPlayer::TouchPoint(const engine::Camera& camera, float worldX, engine::Vector3& screen) const {
    screen = camera.WorldToScreenPoint({worldX, touchHit_.y, touchHit_.z});
    return screen.z > 0.0f;
}

void AutoPlayer::Quit() {
    if (quitting_) return;
    Note("quit");
    quitting_ = true;
    engine::Application::Quit();
}

void AutoPlayer::Screens(ControlaGUIGP& gui, double now, const ScriptTargets& targets) {
    using Tela = ControlaGUIGP::TelaID;
    if (gui.morreu && gui.qualTela == Tela::Morto) {
        if (deathScreenAt_ < 0.0) deathScreenAt_ = now;
        // A look at the offer first, as a player would; then the gems if they are enough, else the countdown
        // runs out.
        auto* gemas = ControlaGemas::Instance.get();
        const bool afford = gemas && gemas->gemaAtual >= gui.valorContinueAtual;
        if (afford && now - deathScreenAt_ >= kLookAtOffer && targets.tap &&
            targets.tap("GUIGP/TelaMorto/TelaContinue/BotaoGema")) {
            Note("revive", {{"gems", gui.valorContinueAtual}});
        }
        return;
    }
    deathScreenAt_ = -1.0;
    const bool results =
        gui.qualTela == Tela::Final_1 || gui.qualTela == Tela::Final_2 || gui.qualTela == Tela::Final_3;
    if (results && !resultsSeen_ && gui.telaFinal && gui.telaFinal->activeSelf()) {
        resultsSeen_ = true;
        Note("results");
    }
}

void AutoPlayer::NewRun() {
    fingerDown_ = false;
    endedAt_ = -1.0;
    over_ = false;
    completed_ = false;
    started_ = false;
    deathScreenAt_ = -1.0;
    resultsSeen_ = false;
    tracks_.clear();
    signs_.clear();
    flown_.clear();
    indexedFor_.reset();
    indexedCount_ = 0;
    activeKnown_ = false;
}

bool AutoPlayer::TapAfterLook(const char* path, double now, const ScriptTargets& targets) {
    if (!engine::ui::UiDriver::CanTap(path)) {
        if (lookingAt_ == path) lookingAt_.clear();
        return false;
    }
    if (lookingAt_ != path) {
        lookingAt_ = path;
        lookingSince_ = now;
    }
    if (now - lookingSince_ < kLookAtMenu || !targets.tap || !targets.tap(path)) return false;
    lookingAt_.clear();
    return true;
}

void AutoPlayer::Note(const char* event, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line{{"event", event}};
    for (const auto& [key, value] : fields.items())
        line[key] = value;
    engine::Journal::Record("autoplay", line);
}

bool AutoPlayer::GoToTab(int tab, const char* button, const char* event, double now,
                         const ScriptTargets& targets) {
    auto* bar = ControlaMenu::Instance.get();
    if (!bar || bar->qualBotaoAtual == tab) return false;
    if (TapAfterLook(button, now, targets)) Note(event);
    return true;
}

bool AutoPlayer::Prompts(double now, const ScriptTargets& targets) {
    if (auto* xp = ControlaXP::Instance.get(); xp && xp->IsPassouNivelOpened()) {
        const std::string prompt = kLevelUp;
        if (TapAfterLook((prompt + "/Balao").c_str(), now, targets)) {
            Note("collect_level");
        } else if (TapAfterLook((prompt + "/Fechar").c_str(), now, targets)) {
            Note("close_prompt");
        }
        return true;
    }
    // The boss map: every beaten rival in view is collected, then the map is closed (in the tutorial its
    // close button comes after the guided scroll, and starts the next training run).
    auto* stack = PromptUI::Instance.get();
    if (auto* map = stack ? dynamic_cast<ControlaMapa*>(stack->Top()) : nullptr) {
        for (const auto& collect : map->coletasRivais) {
            auto* go = collect.get();
            if (!go || !go->activeInHierarchy()) continue;
            const std::string button = engine::ui::UiDriver::PathOf(*go) + "/Botao";
            if (TapAfterLook(button.c_str(), now, targets)) Note("collect_rival");
            if (engine::ui::UiDriver::CanTap(button)) return true;
        }
        if (TapAfterLook(kMapClose, now, targets)) Note("close_map");
        return true;
    }
    if (auto* chooser = stack ? dynamic_cast<ControlaEscolhaPersonagem*>(stack->Top()) : nullptr) {
        const std::string base = kCharacters;
        if (chooser->personagemAtual != kCharacterPicked) {
            const std::string picture =
                base + "Personagens/Personagem" + std::to_string(kCharacterPicked) + "/Foto";
            if (TapAfterLook(picture.c_str(), now, targets)) Note("character");
        } else if (TapAfterLook((base + "Fechar").c_str(), now, targets)) {
            Note("close_prompt");
        }
        return true;
    }
    // The event screen, opened again after an event run: the bot plays stages, so it closes it.
    if (stack && dynamic_cast<ControlaTelaEventos*>(stack->Top())) {
        if (TapAfterLook(kEventClose, now, targets)) Note("close_event");
        return true;
    }
    auto* frame = Prompt::Instance.get();
    if (frame && frame->aberto()) {
        if (MissionDialog(now, targets)) return true;
        if (TapAfterLook(kStagePrize, now, targets)) {
            Note("collect_stage");
        } else if (frame->podeFechar && TapAfterLook(kFrameClose, now, targets)) {
            Note("close_prompt");
        }
        return true;
    }
    return false;
}

void AutoPlayer::Menu(double now, const ScriptTargets& targets) {
    if (Prompts(now, targets)) return;
    // Quiet: nothing settling, no dialog, a unit in the tank (or none needed). An empty tank is waited out;
    // the shopping comes first, once the settlement is done.
    auto* stack = PromptUI::Instance.get();
    auto* xp = ControlaXP::Instance.get();
    auto* settlement = RetornoGameplay::Instance.get();
    auto* fuel = ControlaGasolina::Instance.get();
    const bool settling = (xp && xp->trava && xp->trava->activeSelf()) ||
                          (settlement && settlement->lente && settlement->lente->activeSelf()) ||
                          SaveGame::Instance().Load<int32_t>("passouFase", 0) != 0;
    if (settling) return;
    const bool dialog = stack && stack->OpenedPromptsCount() > 0;
    const bool empty = fuel && fuel->qtdGasolina <= 0;
    // Finished stages and slots first: what they pay may buy the next upgrade.
    if (!dialog && Collect(now, targets)) return;
    if (!dialog && !empty && Garage(now, targets)) return;
    if (Compras(now, targets) || dialog || empty) return;
    // Play stands on the home screen; another screen (the tutorial's missions step) is left by its tab first.
    if (GoToTab(ControlaMenu::kAbaInicio, kHomeTab, "home", now, targets)) return;
    if (TapAfterLook(kPlay, now, targets)) Note("play");
}

void AutoPlayer::Wallet() {
    const auto& save = SaveGame::Instance();
    const auto gold = save.Load<int32_t>("ouro", 0);
    const auto gems = save.Load<int32_t>("gemas", 0);
    if (gold == gold_ && gems == gems_) return;
    gold_ = gold;
    gems_ = gems;
    engine::Journal::Record("wallet", {{"gold", gold}, {"gems", gems}});
}

void AutoPlayer::Update(double now, const ScriptTargets& targets) {
    const double dt = lastFrame_ < 0.0 ? 0.0 : now - lastFrame_;
    lastFrame_ = now;
    Wallet();
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (services::SimConsentForm::IsOpen()) {
        if (TapAfterLook(kConsentAccept, now, targets)) Note("consent");
        return;
    }
    if (!sceneKnown_) {
        sceneKnown_ = true;
        fromMenu_ = scene != "Gameplay";
    }
    if (scene == "Menu") {
        if (!inMenu_) {
            inMenu_ = true;
            runAsked_ = false;
            collectSince_ = -1.0;
            collectGaveUp_ = false;
            lastTutorialTap_ = now;
            followTutorial_ = false;
            powerUpBought_ = false;
            tutorialKnown_ = false;
            garageSince_ = -1.0;
            garageDone_ = false;
        }
        // Decided once the menu's tutorial is there: the scene's objects may come a frame after its name.
        if (fromMenu_ && !tutorialKnown_ && TutorialMenu::Instance) {
            tutorialKnown_ = true;
            followTutorial_ = SaveGame::Instance().Load<int32_t>("tutorial", 0) < TutorialMenu::kFinalizado;
            if (followTutorial_) Note("tutorial_follow");
        }
        const bool tutorial = followTutorial_ || !TutorialTarget().empty();
        // The results lead to the menu: a bot started on a run is done there; one started in the menu (or the
        // boot scene) goes on, following the tutorial while it runs.
        if (!fromMenu_) {
            if (started_ || playedRun_) Quit();
            return;
        }
        if (started_) NewRun();
        if (tutorial) {
            if (!Prompts(now, targets)) Tutorial(now, targets);
        } else {
            Menu(now, targets);
        }
        return;
    }
    inMenu_ = false;
    auto* carro = MoveCarro::Instance.get();
    auto* variaveis = VariaveisUsuario::Instance.get();
    auto* camera = engine::Camera::main();
    if (!carro || !variaveis || !camera || !targets.touch) return;

    const bool over = carro->faseCompleta || variaveis->acabou || !variaveis->vivo;
    if (over != over_) {
        // What the bot saw, in the journal: a watcher (and the tests) can tell how the run went.
        const char* what = !over ? "car_back" : carro->faseCompleta ? "stage_complete" : "car_down";
        Note(what);
        over_ = over;
        completed_ = over && carro->faseCompleta;
    }
    if (over) {
        if (fingerDown_) {
            engine::Vector3 screen;
            TouchPoint(*camera, fingerX_, screen);
            targets.touch(3, screen.x, screen.y, 0);
            fingerDown_ = false;
        }
        if (endedAt_ < 0.0) endedAt_ = now;
        auto* gui = ControlaGUIGP::Instance.get();
        // The screens take the run to the menu (the intro run through its last instruction); a run scene
        // without them has nothing that will.
        if (gui) {
            Screens(*gui, now, targets);
        } else if (now - endedAt_ >= kQuitAfterEnd) {
            Quit();
        }
        return;
    }
    endedAt_ = -1.0;

    if (!fingerDown_) {
        auto* body = carro->transRigid.get();
        if (!body) return;
        const auto carPosition = body->position();
        const auto screen = camera->WorldToScreenPoint(carPosition);
        engine::RaycastHit hit;
        const int mask = engine::LayerMask::GetMask({"Touch"});
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), 1000.0f, mask, hit)) return;
        touchHit_ = hit.point;
        offsetX_ = hit.point.x - carPosition.x;
        fingerX_ = hit.point.x;
        targets.touch(0, screen.x, screen.y, 0);
        fingerDown_ = true;
        if (!started_) {
            Note("first_touch");
            started_ = true;
            playedRun_ = true;
        }
        return;
    }

    if (!Look(*camera, now)) return;
    const float wantedX = LanePlanner::ChooseX(view_);
    const float wanted = wantedX + offsetX_;
    const float step = LanePlanner::kFingerSpeed * static_cast<float>(dt);
    fingerX_ += std::clamp(wanted - fingerX_, -step, step);
    engine::Vector3 screen;
    if (TouchPoint(*camera, fingerX_, screen)) targets.touch(1, screen.x, screen.y, 0);
}

}  // namespace app
