#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "game/foundation/SaveGame.h"
#include "sdk/notifications/ILocalNotificationProvider.h"
#include "sdk/notifications/LocalNotificationsManager.h"

// What the game's notification providers share: one live provider of each class (a second copy removes its
// own object), registered with the scheduler while its scene lives. Each provider sits on an object of its
// own, so that a copy that removes itself takes no other provider with it.
template <typename Derived>
class GameNotificationProvider : public engine::Behaviour,
                                 public Zendrel::LocalNotifications::ILocalNotificationProvider {
  public:
    static inline engine::Ref<Derived> _instance;

    void Awake() override {
        if (_instance && _instance.get() != this) {
            engine::GameObject::Destroy(gameObject());
            return;
        }
        _instance = static_cast<Derived*>(this);
    }
    void Start() override {
        if (_instance.get() == this)
            Zendrel::LocalNotifications::LocalNotificationsManager::Instance().RegisterNotificationProvider(
                this);
    }
    void OnDestroy() override {
        // Never creates the scheduler just to leave it.
        if (Zendrel::LocalNotifications::LocalNotificationsManager::InstanceExists())
            Zendrel::LocalNotifications::LocalNotificationsManager::Instance().UnregisterNotificationProvider(
                this);
        if (_instance.get() == this) _instance.reset();
    }

  protected:
    // A date-time of the save; none when the key is absent or does not read as one.
    static std::optional<engine::DateTime> SavedTime(std::string_view key) {
        engine::DateTime value;
        if (!SaveGame::Instance().TryLoad(key, value) || !engine::DateTime::IsValidTicks(value.Ticks()))
            return std::nullopt;
        return value;
    }
    static Zendrel::LocalNotifications::Notification Make(const char* channel, std::string title,
                                                          std::string text, engine::TimeSpan delay,
                                                          bool foreground) {
        Zendrel::LocalNotifications::Notification n;
        n.ChannelId = channel;
        n.Title = std::move(title);
        n.Text = std::move(text);
        n.TimeToShow = delay;
        n.ShowInForeground = foreground;
        return n;
    }
};
