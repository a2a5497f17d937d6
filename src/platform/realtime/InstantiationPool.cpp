/*
 * Keeps templates by name in one resettable map that registration and lookup share.
 */
#include "platform/realtime/InstantiationPool.h"

#include <map>

#include "platform/engine/Statics.h"

namespace realtime {

namespace {

// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, engine::TemplatePtr, std::less<>>& Pool() {
    static engine::ResettableStatic<std::map<std::string, engine::TemplatePtr, std::less<>>> pool;
    return *pool;
}

}  // namespace

void InstantiationPool::Register(const engine::TemplatePtr& from) {
    // A null template is ignored, leaving earlier registrations alone.
    if (from) Pool()[from->name] = from;
}

bool InstantiationPool::IsRegistered(std::string_view name) {
    return Pool().find(name) != Pool().end();
}

engine::TemplatePtr InstantiationPool::Find(std::string_view name) {
    auto found = Pool().find(name);
    return found == Pool().end() ? nullptr : found->second;
}

}  // namespace realtime
