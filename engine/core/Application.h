#pragma once

#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

// When a run-on-load hook runs at start-up.
enum class LoadPhase { SubsystemRegistration, BeforeSceneLoad, AfterSceneLoad };

// The running application: folders, version, platform, frame rate, quit and pause, and start-up hooks.
class Application {
  public:
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    static void SetDataPaths(std::string persistent, std::string cache);

    static const std::string& version();
    static void SetVersion(std::string version);
    static const std::string& identifier();
    // The name the player sees for the application.
    static const std::string& productName();
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool runInBackground();

    // Requests the program to end after the current frame.
    static void Quit();
    static bool quitRequested();
    // True from the moment quitting begins (OnApplicationQuit and after).
    static bool isQuitting();
    static bool isPaused();

    // Delivered by the frame loop or the window: OnApplicationPause to every behaviour, then the listeners.
    static void SetPaused(bool paused);
    static void RaiseLowMemory();
    // Runs the quit sequence: OnApplicationQuit everywhere, the quitting listeners, then the process quit
    // token.
    static void RunQuitSequence();

    using Listener = std::function<void()>;
    static int AddPauseListener(std::function<void(bool)> fn);
    static int AddLowMemoryListener(Listener fn);
    static int AddQuittingListener(Listener fn);
    static void RemoveListener(int id);

    // Start-up hooks, run by the program in phase order.
    static void RunOnLoad(LoadPhase phase, Listener fn);
    static void RunLoadHooks(LoadPhase phase);

    static void Reset();
};

}  // namespace engine
