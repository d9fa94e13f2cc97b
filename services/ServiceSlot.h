#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace services {

// One outside service of a composition root: what a test installed, else the simulation of the current
// services configuration, made at first use. Safe from any thread.
template <typename I>
class ServiceSlot {
  public:
    template <typename Make>
    std::shared_ptr<I> Get(Make&& make) {
        std::lock_guard lock(mutex_);
        if (!service_) service_ = make();
        return service_;
    }

    // nullptr goes back to the configured simulation at the next use.
    void Put(std::shared_ptr<I> service) {
        std::shared_ptr<I> previous;  // released outside the lock: its destructor may call back in
        std::lock_guard lock(mutex_);
        previous = std::exchange(service_, std::move(service));
    }

  private:
    std::mutex mutex_;
    std::shared_ptr<I> service_;
};

}  // namespace services
