/*
 * Loads the settings record from disk, at once or after one yield to the scheduler, and reports a
 * missing file as no settings.
 */
#include "sdk/remoteconfig/RemoteConfigSettings.h"

#include <filesystem>

#include "engine/async/TaskScheduler.h"
#include "engine/storage/Settings.h"

namespace Zendrel::RemoteConfig {

std::optional<RemoteConfigSettings> RemoteConfigSettings::DefaultSettings() {
    const auto path = engine::Settings::PathOf(kName);
    std::error_code ec;
    // The error_code overload does not throw on a file-system error, so a path that cannot be
    // examined counts as absent.
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    return engine::Settings::Load<RemoteConfigSettings>(kName);
}

engine::Task<std::optional<RemoteConfigSettings>> RemoteConfigSettings::GetDefaultSettingsAsync(
    engine::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    co_await engine::Yield();
    // Checked again because the token may have fired during the yield.
    cancellationToken.ThrowIfCancellationRequested();
    co_return DefaultSettings();
}

}  // namespace Zendrel::RemoteConfig
