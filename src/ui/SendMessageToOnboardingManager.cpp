/*
 * Relays the configured message name to the onboarding manager's own object, so a component there
 * has to answer it; without a manager it logs an error and sends nothing.
 */
#include "ui/SendMessageToOnboardingManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/OnboardingManager.h"

void SendMessageToOnboardingManager::DoSendMessage() {
    OnboardingManager* onboarding = OnboardingManager::Instance();
    if (onboarding == nullptr) {
        engine::Log::Error("SendMessageToOnboardingManager: no onboarding manager for " + messageName);
        return;
    }
    onboarding->gameObject().SendMessage(messageName);
}
