#include "avatar/AvatarConfig.h"

#include "app/PhotonSerializer.h"

std::vector<std::uint8_t> AvatarConfig::AvatarConfigCompact::Serialize(const AvatarConfigCompact& record) {
    return PhotonSerializer::Serialize(record);
}

AvatarConfig::AvatarConfigCompact AvatarConfig::AvatarConfigCompact::Deserialize(
    const std::vector<std::uint8_t>& bytes) {
    AvatarConfigCompact record = PhotonSerializer::Deserialize<AvatarConfigCompact>(bytes);
    // A null read empties a member; the record keeps a fresh one's value instead.
    const AvatarConfigCompact fresh;
    if (!record.S) record.S = fresh.S;
    if (!record.I) record.I = fresh.I;
    if (!record.C) record.C = fresh.C;
    if (record.P.is_null()) record.P = fresh.P;
    if (!record.P.is_object()) throw PhotonSerializer::ReadFailure("\"P\" is not an object");
    for (const auto& [key, value] : record.P.items()) {
        if (!value.is_string()) throw PhotonSerializer::ReadFailure("the setting \"" + key + "\" is not a text");
    }
    return record;
}
