/*
 * Loads the settings record by its resource name, at once or after one yield to the scheduler, and
 * gives nullopt when there is no file for it.
 */
#include "sdk/analytics/AnalyticsSettings.h"

#include <filesystem>
#include <system_error>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/storage/Settings.h"

namespace Zendrel::Analytics {

std::optional<AnalyticsSettings> AnalyticsSettings::DefaultSettings() {
    auto path = engine::Settings::PathOf(ResourceName);
    std::error_code error;
    // With an error_code, exists returns false on failure instead of throwing, so a failed check
    // counts as no record.
    if (!path || !std::filesystem::exists(*path, error)) return std::nullopt;
    return engine::Settings::Load<AnalyticsSettings>(ResourceName);
}

engine::Task<std::optional<AnalyticsSettings>> AnalyticsSettings::GetDefaultSettingsAsync(
    engine::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    co_await engine::Yield();
    // The token may fire during the yield, so it is checked again before the file is read.
    cancellationToken.ThrowIfCancellationRequested();
    co_return DefaultSettings();
}

}  // namespace Zendrel::Analytics
