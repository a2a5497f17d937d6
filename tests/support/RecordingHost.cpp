#include "support/RecordingHost.h"

#include <gtest/gtest.h>

namespace testsupport {

host::ObjectRef RecordingHost::SetField(const std::string& className, const std::string& fieldName, Field state) {
    ClassEntry& entry = classes_[className];
    if (entry.id == 0) entry.id = nextId_++;
    host::ObjectRef object{nextId_++};
    entry.fields[fieldName] = {state, object};
    return object;
}

void RecordingHost::RemoveClass(const std::string& className) {
    classes_.erase(className);
}

std::optional<host::ClassRef> RecordingHost::FindClass(std::string_view className) {
    classLookups_.emplace_back(className);
    auto it = classes_.find(className);
    if (it == classes_.end()) return std::nullopt;
    return host::ClassRef{it->second.id};
}

host::FieldRead RecordingHost::GetStaticObjectField(host::ClassRef cls, std::string_view fieldName) {
    fieldReads_.emplace_back(fieldName);
    for (const auto& [name, entry] : classes_) {
        if (entry.id != cls.id) continue;
        auto field = entry.fields.find(fieldName);
        if (field == entry.fields.end() || field->second.first == Field::Fails) return host::FieldRead::Failed();
        if (field->second.first == Field::None) return host::FieldRead::None();
        handedOut_.insert(field->second.second.id);
        return host::FieldRead::Of(field->second.second);
    }
    ADD_FAILURE() << "static field read on a class this host never gave out";
    return host::FieldRead::Failed();
}

void RecordingHost::CallVoidMethod(host::ObjectRef object, std::string_view methodName,
                                   const std::vector<host::Arg>& args) {
    if (!handedOut_.contains(object.id)) ADD_FAILURE() << "call " << methodName << " on an object never handed out";
    calls_.push_back({object, std::string(methodName), args});
}

host::ObjectRef RecordingHost::ObjectOf(const std::string& className, const std::string& fieldName) const {
    auto it = classes_.find(className);
    if (it == classes_.end()) return {};
    auto field = it->second.fields.find(fieldName);
    return field == it->second.fields.end() ? host::ObjectRef{} : field->second.second;
}

}  // namespace testsupport
