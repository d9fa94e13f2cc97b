#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A scene load in progress. Its activation can be held back; the scene is built once activation is allowed,
// and isDone turns true after that.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return scene_; }
    // Called once when the operation is done.
    void OnCompleted(std::function<void()> fn);

  private:
    friend class SceneManager;
    void Complete();
    std::string scene_;
    float progress_ = 0.f;
    bool prepared_ = false;
    bool done_ = false;
    bool allowActivation_ = true;
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
