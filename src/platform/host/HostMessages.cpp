#include "platform/host/HostMessages.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace host {

void SendMessageToWorld(std::string objectName, std::string methodName, std::string argument) {
    engine::World::PostBetweenFrames([objectName = std::move(objectName), methodName = std::move(methodName),
                                      argument = std::move(argument)]() mutable {
        engine::GameObject* target = engine::GameObject::Find(objectName);
        if (target == nullptr) {
            engine::Log::Error("Host message " + methodName + ": no active object named '" + objectName + "'");
            return;
        }
        target->SendMessage(methodName, argument, engine::SendMessageOptions::RequireReceiver);
    });
}

}  // namespace host
