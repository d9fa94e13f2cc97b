#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/storage/JsonMapping.h"

namespace Zendrel::CrossPromo {

// Whether the panel was ever opened on this device and which app it featured last, in
// "<persistent data>/Zendrel.CrossPromo.data" as {"OpenedOnce":false,"LastMainAppId":""}.
//
// Saves coalesce: a request while a write runs costs one more write, made with the values of that moment.
// The text is made on the main thread, where the fields change, and written through AtomicFile on a worker.
class CrossPromoSaveData : public std::enable_shared_from_this<CrossPromoSaveData> {
  public:
    static constexpr bool PrettyPrint = false;

    bool OpenedOnce = false;
    std::optional<std::string> LastMainAppId;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(CrossPromoSaveData, OpenedOnce),
                          BRIMVALE_JSON_FIELD(CrossPromoSaveData, LastMainAppId)};
    }

    static std::shared_ptr<CrossPromoSaveData> Create() { return std::make_shared<CrossPromoSaveData>(); }

    static std::string SaveDataPath();

    // None when there is no file; a read or a text that does not map faults the task.
    static engine::Task<std::shared_ptr<CrossPromoSaveData>> LoadFromFileAsync(
        std::string filePath, engine::CancellationToken cancellationToken = {});
    static engine::Task<std::shared_ptr<CrossPromoSaveData>> LoadAsync(
        engine::CancellationToken cancellationToken = {});

    // Completes at once when a write is running (it takes the request) or the path is empty. A failed write
    // faults the task; the request that caused it waits for the next one.
    engine::Task<> SaveToFileAsync(std::string filePath, engine::CancellationToken cancellationToken = {});
    engine::Task<> SaveAsync(engine::CancellationToken cancellationToken = {});

    // The file's text: the two members in order, no whitespace, a never-set id as "".
    std::string ToJsonText() const;

    bool IsSaveRoutineRunning() const { return _isSaveRoutineRunning; }

    // Tests: told on the main thread of every finished write, with the text written.
    static void SetWriteListenerForTests(std::function<void(const std::string& text)> listener);

  private:
    static engine::Task<> SaveRoutineAsync(std::shared_ptr<CrossPromoSaveData> self, std::string filePath,
                                           engine::CancellationToken cancellationToken);

    bool _needsSave = false;
    bool _isSaveRoutineRunning = false;
};

}  // namespace Zendrel::CrossPromo
