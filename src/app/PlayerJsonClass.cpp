/*
 * Reads the user record from JSON and writes its compact form. The compact form goes through
 * separate private structs, because their member tables leave out default values while the full
 * record has a field table of its own. GetPhotonUser copies the chosen values into such a struct
 * and serializes that, so the record itself is unchanged.
 */
#include "app/PlayerJsonClass.h"

namespace {

// The compact form's shape: what is absent, empty-listed or false stays out
// of the text; the id is always written, an empty text is written.
struct PhotonUserProfile {
    int id = 0;
    // Optional, so that an absent name differs from an empty one: only the absent one is left out.
    std::optional<std::string> name;
    static constexpr auto members = std::tuple{json::Member("id", &PhotonUserProfile::id),
                                               json::Member("name", &PhotonUserProfile::name, json::OmitDefault)};
};

struct PhotonUser {
    std::optional<std::string> partyId;
    std::optional<std::vector<int>> friendsList;
    PhotonUserProfile user;
    std::optional<std::string> profilePhoto;
    bool createAvatar = false;
    bool isTestJson = false;
    static constexpr auto members =
        std::tuple{json::Member("partyId", &PhotonUser::partyId, json::OmitDefault),
                   json::Member("friendsList", &PhotonUser::friendsList, json::OmitDefault),
                   json::Member("user", &PhotonUser::user),
                   json::Member("profilePhoto", &PhotonUser::profilePhoto, json::OmitDefault),
                   json::Member("createAvatar", &PhotonUser::createAvatar, json::OmitDefault),
                   json::Member("isTestJson", &PhotonUser::isTestJson, json::OmitDefault)};
};

}  // namespace

json::Result<PlayerJsonClass> PlayerJsonClass::FromJson(std::string_view text) {
    return json::Read<PlayerJsonClass>(text);
}

// Copies four values only. The friends list and both flags keep the compact struct's defaults, so
// they stay out of the text whatever this record holds.
std::string PlayerJsonClass::GetPhotonUser() const {
    PhotonUser compact;
    compact.partyId = partyId;
    compact.profilePhoto = profilePhoto;
    compact.user.id = user.id;
    compact.user.name = user.name;
    return json::Write(compact);
}
