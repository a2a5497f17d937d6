/*
 * Describes one land as public fields with a static table of their JSON names, some entries of
 * which are marked as required. Objects come about in two ways: the public constructor takes the
 * values and ends with the required check, while the protected default constructor starts blank
 * for code that fills the fields afterwards.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// One land as the land service lists it and answers a look-up by id or by
// link. The record id is the service's own; the land id is the one the world
// uses. The scene kind stays text, so a kind the world does not know reads.
class ZDExploreLand : public ModelBase<ZDExploreLand> {
public:
    // Only id has to be passed. The land id, name, both images and the owner id are marked
    // required in the table yet have defaults here, so leaving them out compiles and is left to
    // the check in the body.
    explicit ZDExploreLand(std::int64_t id, std::optional<std::string> landId = std::nullopt,
                           std::optional<std::string> landName = std::nullopt,
                           std::optional<std::string> landImage = std::nullopt,
                           std::optional<std::string> tileLandImage = std::nullopt, std::int64_t landOwnerId = 0,
                           std::optional<std::string> sceneSubType = std::nullopt,
                           std::optional<std::string> landUrl = std::nullopt,
                           std::optional<std::string> landImagePhoto = std::nullopt)
        : Id(id),
          LandId(std::move(landId)),
          LandName(std::move(landName)),
          LandImage(std::move(landImage)),
          TileLandImage(std::move(tileLandImage)),
          LandOwnerId(landOwnerId),
          SceneSubType(std::move(sceneSubType)),
          LandUrl(std::move(landUrl)),
          LandImagePhoto(std::move(landImagePhoto)) {
        // Has to stay in the body: by then every field has its final value.
        CheckRequired();
    }

    std::int64_t Id = 0;
    // These texts are optional even where the table marks them required, so a value that was never
    // set can be told from an empty one.
    std::optional<std::string> LandId;
    std::optional<std::string> LandName;
    std::optional<std::string> LandImage;
    std::optional<std::string> TileLandImage;
    std::int64_t LandOwnerId = 0;
    std::optional<std::string> SceneSubType;
    std::optional<std::string> LandUrl;
    std::optional<std::string> LandImagePhoto;

    // The JSON names are camelCase except land_url, so they cannot be derived from the field names
    // by one rule. The first six entries carry json::Required and the last three do not.
    static constexpr auto members = std::tuple{
        Member("Id", "id", &ZDExploreLand::Id, json::Required, json::OmitDefault),
        Member("LandId", "landId", &ZDExploreLand::LandId, json::Required, json::OmitDefault),
        Member("LandName", "landName", &ZDExploreLand::LandName, json::Required, json::OmitDefault),
        Member("LandImage", "landImage", &ZDExploreLand::LandImage, json::Required, json::OmitDefault),
        Member("TileLandImage", "tileLandImage", &ZDExploreLand::TileLandImage, json::Required, json::OmitDefault),
        Member("LandOwnerId", "landOwnerId", &ZDExploreLand::LandOwnerId, json::Required, json::OmitDefault),
        Member("SceneSubType", "sceneSubType", &ZDExploreLand::SceneSubType, json::OmitDefault),
        Member("LandUrl", "land_url", &ZDExploreLand::LandUrl, json::OmitDefault),
        Member("LandImagePhoto", "landImagePhoto", &ZDExploreLand::LandImagePhoto, json::OmitDefault)};

protected:
    // Skips CheckRequired, as nothing is filled in yet: both numbers start at 0 from their
    // initializers and the texts are empty. It is protected so that ordinary callers must go
    // through the checking constructor; the friend declaration below opens it to json::Access.
    ZDExploreLand() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
