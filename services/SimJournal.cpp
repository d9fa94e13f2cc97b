/*
 * Journals an entry at once on the main thread and otherwise posts it there.
 */
#include "services/SimJournal.h"

#include <utility>

#include "engine/core/Journal.h"
#include "engine/core/MainThread.h"

namespace services {

void SimJournal::Record(std::string_view kind, nlohmann::ordered_json fields) {
    if (engine::MainThread::IsMainThread()) {
        engine::Journal::Record(kind, fields);
        return;
    }
    // The view's text may be gone when this runs, so the kind travels as a string.
    engine::MainThread::Post(
        [kind = std::string(kind), fields = std::move(fields)] { engine::Journal::Record(kind, fields); });
}

}  // namespace services
