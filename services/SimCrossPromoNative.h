#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/ICrossPromoNative.h"

namespace services {

// The simulated cross-promotion opener. Section "crossPromoNative": {"open": true | false | "throw"}
// (default false: the store address is opened instead). Journal: "crosspromo.open" {package, answer}.
class SimCrossPromoNative final : public ICrossPromoNative {
  public:
    enum class Answer { Handled, NotHandled, Throw };

    static std::shared_ptr<SimCrossPromoNative> Create(Answer answer = Answer::NotHandled);
    static std::shared_ptr<SimCrossPromoNative> FromConfig();

    bool Open(const std::string& packageName) override;

    // Tests.
    void SetAnswer(Answer answer);
    std::vector<std::string> Opened() const;

  private:
    explicit SimCrossPromoNative(Answer answer) : _answer(answer) {}

    mutable std::mutex _mutex;
    Answer _answer;
    std::vector<std::string> _opened;
};

}  // namespace services
