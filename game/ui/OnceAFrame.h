#pragma once

#include <functional>
#include <memory>

// Gathers any number of requests made during a frame into one run of the action on the next frame. A request
// made from inside the action is covered by the run in progress. Main thread.
class OnceAFrame {
  public:
    explicit OnceAFrame(std::function<void()> action);
    ~OnceAFrame();
    OnceAFrame(const OnceAFrame&) = delete;
    OnceAFrame& operator=(const OnceAFrame&) = delete;

    void Schedule();
    bool isScheduled() const { return state_->_isScheduled; }

  private:
    // Shared with the pending run, which does nothing once the owner is gone.
    struct State {
        std::function<void()> _action;
        bool _isScheduled = false;
        bool alive = true;
    };
    std::shared_ptr<State> state_;
};
