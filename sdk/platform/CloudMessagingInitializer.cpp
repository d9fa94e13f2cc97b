/*
 * Subscribes to push tokens and messages after the Firebase gate opens: the load hook queues
 * OnFirebaseInitialized on the gate, and that method makes both subscriptions.
 */
#include "sdk/platform/CloudMessagingInitializer.h"

#include "engine/core/Application.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/platform/FirebaseInitializer.h"
#include "services/Services.h"

namespace Zendrel::Platform {

void CloudMessagingInitializer::InitializeCloudMessaging() {
    Core::IInitializableExtensions::RunOnInitialized(FirebaseInitializer::Instance(), &OnFirebaseInitialized);
}

void CloudMessagingInitializer::RegisterLoadHooks() {
    engine::Application::RunOnLoad(engine::LoadPhase::AfterSceneLoad,
                                   &CloudMessagingInitializer::InitializeCloudMessaging);
}

void CloudMessagingInitializer::OnFirebaseInitialized() {
    // A non-zero token subscription marks the registration as done, so a repeated call can't
    // subscribe the handlers twice. IsRegistered reads the same field.
    if (s_tokenSubscription != 0) return;
    auto messaging = services::Services::PushMessaging();
    s_tokenSubscription = messaging->SubscribeTokenReceived(&OnTokenReceived);
    s_messageSubscription = messaging->SubscribeMessageReceived(&OnMessageReceived);
}

// Deliberately empty: the subscription needs a handler, but the token isn't kept.
void CloudMessagingInitializer::OnTokenReceived(const std::string& /*token*/) {}

void CloudMessagingInitializer::OnMessageReceived(const services::PushMessage& /*message*/) {}

void CloudMessagingInitializer::ResetForTests() {
    s_tokenSubscription = 0;
    s_messageSubscription = 0;
}

}  // namespace Zendrel::Platform
