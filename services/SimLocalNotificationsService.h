#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ILocalNotificationsService.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated local notifications of the device. What the device keeps between launches (channels, the
// permission once answered, pending and shown notifications) lives in "local-notifications.json" in the data
// folder, written through AtomicFile once per burst of changes (at the next drain of main-thread work), so a
// later launch sees what an earlier one scheduled. A pending notification whose time has come on the device
// clock counts as shown from the next call (or launch) on. The platform drops a notification posted on a
// channel it does not have, as the real one does.
//
// Section "localNotifications": {"permission": false,  // granted before the first launch
//                                "grantOnRequest": true,  // the player's answer to the request
//                                "request": outcome}
// Journal: "notifications.<call>" for register_channel, delete_channel, schedule (with "delay" in seconds and
// "channelRegistered"), cancel_all, cancel_scheduled, cancel_displayed, has_permission, request_permission;
// "notifications.request_permission_answered" {granted}; "notifications.shown" when a pending one comes due.
class SimLocalNotificationsService final : public ILocalNotificationsService,
                                           public std::enable_shared_from_this<SimLocalNotificationsService> {
  public:
    static constexpr const char* kFileName = "local-notifications.json";

    struct Script {
        bool permission = false;
        bool grantOnRequest = true;
        SimOutcome request;
        static Script FromJson(const nlohmann::ordered_json& section);
    };
    struct Posted {
        int id = 0;
        std::string channel;
        LocalNotificationRequest notification;
    };

    static std::shared_ptr<SimLocalNotificationsService> Create();
    static std::shared_ptr<SimLocalNotificationsService> Create(Script script);
    static std::shared_ptr<SimLocalNotificationsService> FromConfig();

    void RegisterChannel(const NotificationChannelSettings& channel) override;
    void DeleteChannel(const std::string& channelId) override;
    std::optional<int> SendNotification(const LocalNotificationRequest& notification,
                                        const std::string& channelId) override;
    void CancelAllNotifications() override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    bool HasPermission() override;
    void RequestPermission(PermissionCallback done) override;

    // What the device holds now (pending ones whose time has come moved to shown first).
    const std::vector<NotificationChannelSettings>& Channels() const { return _channels; }
    std::vector<Posted> Pending();
    std::vector<Posted> Shown();
    // Writes a pending change now rather than at the next drain.
    void Flush();

    const std::filesystem::path& FilePath() const { return _file; }

  private:
    explicit SimLocalNotificationsService(Script script);

    void Load();
    void MoveDue();
    void Changed();
    bool HasChannel(const std::string& id) const;

    Script _script;
    std::filesystem::path _file;      // in the data folder of the launch that made the simulation
    std::optional<bool> _permission;  // once answered (or granted by the script)
    std::vector<NotificationChannelSettings> _channels;
    std::vector<Posted> _pending;
    std::vector<Posted> _shown;
    int _nextId = 1;
    bool _writeQueued = false;
    bool _dirty = false;
};

}  // namespace services
