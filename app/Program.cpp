#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "app/AudioWatcher.h"
#include "app/AutoPlayer.h"
#include "app/FrontEnd.h"
#include "app/ScriptPlayer.h"
#include "app/Version.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Settings.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiDriver.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/RemoteConfig.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/Scenes.h"
#include "sdk/ads/AdsAvailability.h"
#include "sdk/ads/AnzuInitializer.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/notifications/LocalNotificationsSettings.h"
#include "services/ServicesConfig.h"
#include "services/SimConsentForm.h"
#include "services/SimConsentService.h"
#include "services/SimRankingServer.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Headless runs without --clock start here, so that the same options always give the same journal.
constexpr const char* kHeadlessClockStart = "2026-01-01T12:00:00Z";

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(name); value && *value) return true;
    }
    return false;
}

// Journals every log line at warning and above.
class JournalLogSink : public engine::LogSink {
  public:
    void Write(const engine::LogRecord& record) override {
        if (record.level < engine::LogLevel::Warning) return;
        Json fields{{"level", engine::ToString(record.level)}, {"message", record.message}};
        if (!record.exceptionType.empty()) fields["type"] = record.exceptionType;
        engine::Journal::Record("log", fields);
    }
};

struct Prepared {
    Options options;
    std::string dataDir;
    std::string gameData;
    Json services;
    std::vector<ScriptAction> script;
};

// Everything that can fail because of the command line is checked here, before anything is written.
bool Prepare(const Options& o, Prepared& out, std::string& error) {
    out.options = o;
    out.dataDir = ResolveDataDir(o);
    out.gameData = o.gameDataDir.empty() ? std::string(BRIMVALE_DEFAULT_DATA) : o.gameDataDir;
    std::error_code ec;
    if (!fs::is_directory(out.gameData, ec)) {
        error = (o.gameDataDir.empty() ? "the game data folder " : "--game-data: no folder ") + out.gameData;
        if (o.gameDataDir.empty()) error += " is missing";
        return false;
    }
    out.services = Json::object();
    if (auto base = ReadFile(out.gameData + "/services.json")) {
        std::string problem;
        Json j = engine::JsonText::TryParse(*base, &problem);
        if (j.is_discarded() || !j.is_object()) {
            error = out.gameData + "/services.json is not a JSON object" +
                    (problem.empty() ? "" : " (" + problem + ")");
            return false;
        }
        out.services = std::move(j);
    }
    if (!o.servicesFile.empty()) {
        auto text = ReadFile(o.servicesFile);
        if (!text) {
            error = "cannot read --services file " + o.servicesFile;
            return false;
        }
        std::string problem;
        Json j = engine::JsonText::TryParse(*text, &problem);
        if (j.is_discarded() || !j.is_object()) {
            error = "--services file " + o.servicesFile + " is not a JSON object" +
                    (problem.empty() ? "" : " (" + problem + ")");
            return false;
        }
        services::ServicesConfig::MergeInto(out.services, j);
    }
    if (!o.scriptFile.empty()) {
        auto text = ReadFile(o.scriptFile);
        if (!text) {
            error = "cannot read --script file " + o.scriptFile;
            return false;
        }
        auto parsed = ParseScript(*text);
        if (!parsed.error.empty()) {
            error = "--script " + o.scriptFile + ": " + parsed.error;
            return false;
        }
        out.script = std::move(parsed.actions);
    }
    if (!o.scene.empty() && !engine::SceneManager::HasScene(o.scene)) {
        error = "unknown scene: " + o.scene + " (known scenes:";
        for (const auto& name : engine::SceneManager::SceneNames())
            error += " " + name;
        error += ")";
        return false;
    }
    return true;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, const FrameObserver& observer) {
    auto parsed = ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "brimvale: %s\n(see brimvale --help)\n", parsed.error.c_str());
        return 2;
    }
    const Options& o = *parsed.options;
    // A fresh engine first: everything below (scenes, journal, window, clocks) lives in its state.
    engine::Engine::Initialize();
    game::RegisterScenes();
    if (o.help) {
        std::fputs(UsageText(engine::SceneManager::SceneNames()).c_str(), stdout);
        engine::Engine::Shutdown();
        return 0;
    }
    Prepared p;
    std::string error;
    if (!Prepare(o, p, error)) {
        std::fprintf(stderr, "brimvale: %s\n", error.c_str());
        engine::Engine::Shutdown();
        return 2;
    }
    // A window was asked for: without a display that is an error, not a silent headless run.
    if (!o.headless && !HasDisplay()) {
        std::fputs(
            "brimvale: no display (DISPLAY and WAYLAND_DISPLAY are unset); give --headless to run "
            "without a window\n",
            stderr);
        engine::Engine::Shutdown();
        return 1;
    }
    std::error_code ec;
    fs::create_directories(p.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "brimvale: cannot create the data folder %s: %s\n", p.dataDir.c_str(),
                     ec.message().c_str());
        engine::Engine::Shutdown();
        return 1;
    }
    std::string cacheDir = p.dataDir + "/cache";
    fs::create_directories(cacheDir, ec);

    // Logging: warnings on stderr, everything in --log, warnings and above in the journal.
    engine::Log::AddSink(std::make_shared<engine::StderrLogSink>(engine::LogLevel::Warning));
    if (!o.logFile.empty()) {
        auto sink = std::make_shared<engine::FileLogSink>(o.logFile);
        if (!sink->IsOpen()) std::fprintf(stderr, "brimvale: cannot open log file %s\n", o.logFile.c_str());
        engine::Log::AddSink(sink);
    }
    if (!o.journalFile.empty() && !engine::Journal::Open(o.journalFile)) {
        std::fprintf(stderr, "brimvale: cannot open journal %s\n", o.journalFile.c_str());
        engine::Engine::Shutdown();
        return 1;
    }
    engine::Log::AddSink(std::make_shared<JournalLogSink>());

    std::unique_ptr<FrontEnd> frontEnd;
    if (!o.headless) {
        FrontEnd::Config window;
        window.frameSeconds = o.fixedDt;
        window.screenshotFile = o.screenshotFile;
        window.screenshotAt = o.screenshotAt;
        // A screenshot run ends once the picture is saved, unless --max-seconds says how long to run.
        window.quitAfterScreenshot = o.maxSeconds <= 0;
        window.stylesFile = p.gameData + "/ui/styles.json";
        // Benchmarks of the frame's work turn the limiter and vsync off.
        if (const char* unpaced = std::getenv("BRIMVALE_NO_FRAME_LIMIT");
            unpaced && *unpaced && *unpaced != '0')
            window.paced = false;
        frontEnd = FrontEnd::Open(window);
        if (!frontEnd) {
            std::fputs("brimvale: no window could be opened; give --headless to run without one\n", stderr);
            engine::Journal::Close();
            engine::Log::RemoveAllSinks();
            return 1;
        }
    }
    const bool headless = !frontEnd;

    // Clocks: headless runs move the device clock with game time only.
    std::shared_ptr<engine::ManualClock> manualClock;
    if (headless || !o.clock.empty()) {
        auto start = engine::DateTime::ParseIso8601(o.clock.empty() ? kHeadlessClockStart : o.clock);
        manualClock = std::make_shared<engine::ManualClock>(start->ToUniversalTime().Ticks(), 0);
        engine::Clock::Set(manualClock);
    }
    engine::Random::SeedAll(o.seed);

    engine::Application::SetDataPaths(p.dataDir, cacheDir);
    engine::Application::SetVersion(Version());
    engine::Preferences::Bind(p.dataDir + "/prefs.json");
    engine::Preferences::Instance().OnSaved = [](size_t keys) {
        engine::Journal::Record("prefs_written", Json{{"keys", keys}});
    };
    engine::SaveFile::SetWriteListener([dataDir = p.dataDir](const std::filesystem::path& path, size_t keys) {
        // Paths inside the data folder are journaled relative to it, so journals of two folders compare
        // equal.
        auto relative = path.lexically_relative(dataDir);
        engine::Journal::Record(
            "save_written",
            Json{{"file", relative.empty() ? path.filename().string() : relative.string()}, {"keys", keys}});
    });
    engine::Settings::SetFolder(p.gameData + "/settings");
    engine::Localization::SetFolder(p.gameData + "/localization");
    GameCatalog::SetFolder(p.gameData + "/catalog");
    services::ServicesConfig::Set(p.services);
    // A headless run is the simulated device of the services configuration; a window reports the machine.
    if (headless) {
        const auto device = services::ServicesConfig::Section("device");
        if (auto it = device.find("systemMemoryMB"); it != device.end()) {
            if (it->is_number_integer() && std::in_range<int>(it->get<int64_t>())) {
                engine::SystemInfo::SetSystemMemorySize(it->get<int>());
            } else {
                engine::Log::Warning("[Services] device.systemMemoryMB must be a whole number of megabytes");
            }
        }
    }
    // In a window the player answers the consent form; headless runs answer it from the configuration.
    if (!headless) services::SimConsentService::SetFormPresenter(services::SimConsentForm::Show);
    // HTTP is answered from the services configuration (two drains later, so runs stay deterministic), in a
    // window as well as headless: nothing leaves the machine unless --network real asks for it.
    if (o.networkSet && o.realNetwork) {
        engine::Http::SetTransport(std::make_shared<engine::CurlTransport>());
    } else {
        // The ranking server's simulation answers what the script does not.
        engine::Http::SetTransport(std::make_shared<engine::ScriptedTransport>(
            services::ServicesConfig::Section("http"), p.gameData, services::SimRankingServer::FromConfig()));
    }
    engine::Http::OnExchange = [](const engine::HttpRequest& request, const engine::HttpResponse& response) {
        Json fields{{"method", engine::ToString(request.method)},
                    {"url", request.url},
                    {"result", engine::ToString(response.result)}};
        if (response.status != 0) fields["status"] = response.status;
        engine::Journal::Record("http", fields);
    };
    engine::SceneManager::AddLoadedListener([](const std::string& name) {
        engine::Journal::Record("scene_loaded", Json{{"scene", name}});
    });

    // Start-up hooks of the SDK and the game defaults; they run in the phases below.
    ::RemoteConfig::RegisterLoadHooks();
    Zendrel::Analytics::AnalyticsManager::RegisterLoadHooks();
    Zendrel::Ads::AdsAvailability::RegisterLoadHooks();
    Zendrel::Ads::AnzuInitializer::RegisterLoadHooks();
    Zendrel::LocalNotifications::LocalNotificationsSettings::RegisterLoadHooks();
    engine::Application::RunLoadHooks(engine::LoadPhase::SubsystemRegistration);
    engine::Application::RunLoadHooks(engine::LoadPhase::BeforeSceneLoad);
    if (o.scene == "Gameplay") {
        // A run started directly: the mode and stage asked for (stage 0 keeps the save's).
        int mode = 0;
        for (size_t i = 0; i < kModeNames.size(); ++i) {
            if (o.mode == kModeNames[i]) mode = static_cast<int>(i);
        }
        game::PrepareRun(mode, o.stage);
    } else if (o.scene == "Menu") {
        game::PrepareMenu();
    }
    engine::SceneManager::LoadSceneImmediate(o.scene.empty() ? game::kFirstScene : o.scene);
    engine::Application::RunLoadHooks(engine::LoadPhase::AfterSceneLoad);

    ScriptPlayer script(std::move(p.script));
    ScriptTargets targets;
    // A tap reaches a widget only when a finger really could tap it (shown, enabled, not covered).
    targets.tap = [](const std::string& path) { return engine::ui::UiDriver::Click(path); };
    targets.touch = [](int phase, float x, float y, int finger) {
        auto touchPhase = phase == 0   ? engine::TouchPhase::Began
                          : phase == 1 ? engine::TouchPhase::Moved
                                       : engine::TouchPhase::Ended;
        engine::Input::InjectTouch(touchPhase, engine::Vector2(x, y), finger);
    };
    targets.key = [](const std::string& name) {
        auto key = engine::KeyCodeFromName(name);
        if (key == engine::KeyCode::None) {
            engine::Log::Warning("script: unknown key '" + name + "'; skipped");
            return;
        }
        // A press: down now, up at the next frame.
        engine::Input::InjectKey(key, true);
        engine::Input::InjectKey(key, false);
    };
    // Into the journal, beside the service calls the same test reads.
    targets.dump = [](const std::string& path) {
        const std::string tree = engine::ui::UiDriver::Dump(path);
        if (tree.empty()) {
            engine::Log::Warning("script: no object to dump at '" + path + "'; skipped");
            return;
        }
        engine::Journal::Record("ui_dump", Json{{"path", path}, {"tree", tree}});
    };

    std::optional<AutoPlayer> bot;
    if (o.autoplay) bot.emplace();
    // What the engine's audio sources play: sounded in a window, journaled either way.
    std::optional<AudioWatcher> sound(std::in_place);

    const double dt = o.fixedDt;
    while (!engine::Application::quitRequested()) {
        if (o.maxSeconds > 0 && engine::Time::unscaledTime() + dt / 2 >= o.maxSeconds) break;
        const auto frameStart = std::chrono::steady_clock::now();
        if (manualClock) manualClock->Advance(dt);
        script.Update(engine::Time::unscaledTime() + dt, targets);
        if (bot) bot->Update(engine::Time::unscaledTime() + dt, targets);
        if (frontEnd) frontEnd->PollEvents();
        engine::Engine::Step(dt);
        const auto& heard = sound->Update();
        if (frontEnd) {
            frontEnd->Play(heard);
            frontEnd->Present();
        }
        // A tap waiting for outside work: without a window, frames would outrun it by far.
        if (script.Waiting() && !frontEnd)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(dt));
        if (frontEnd && observer.onDraw) observer.onDraw(frontEnd->lastDrawCalls());
        if (observer.onFrame) {
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
            observer.onFrame(engine::Time::unscaledTime(), wall,
                             wall - (frontEnd ? frontEnd->lastWaitSeconds() : 0.0));
        }
    }

    sound.reset();
    engine::Application::RunQuitSequence();
    // Let work posted by the quit sequence land (save writes, flushes).
    engine::Engine::Step(0.0);
    // Every write asked for is on disk, and its failure known, before the process ends.
    engine::BackgroundWriter::Flush();
    // Preferences whose last write failed (a full disk) get one more try before the process ends.
    engine::Preferences::Instance().SaveIfLastFailed();
    engine::Http::OnExchange = nullptr;
    services::SimConsentService::SetFormPresenter(nullptr);
    engine::SaveFile::SetWriteListener(nullptr);
    engine::Http::SetTransport(nullptr);
    engine::WorkerPool::Shutdown();
    engine::BackgroundWriter::Shutdown();
    engine::Engine::DestroyAllObjects();
    frontEnd.reset();
    engine::Journal::Record("quit", Json::object());
    engine::Engine::Shutdown();  // closes the journal
    engine::Log::RemoveAllSinks();
    return 0;
}

}  // namespace app
