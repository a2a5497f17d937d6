#include "app/UserJsonClass.h"

json::Result<UserJsonClass> UserJsonClass::FromJson(std::string_view text) {
    return json::Read<UserJsonClass>(text);
}

UserJsonClass UserJsonClass::GetCompactVersion() const {
    UserJsonClass compact;
    compact.id = id;
    compact.name = name;
    return compact;
}
