#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// A game shown on a profile.
class ZDGame : public ModelBase<ZDGame> {
public:
    explicit ZDGame(std::int64_t id, std::optional<std::string> name = std::nullopt,
                    std::optional<std::string> imageUrl = std::nullopt)
        : Id(id), Name(std::move(name)), ImageUrl(std::move(imageUrl)) {
        CheckRequired();
    }

    std::int64_t Id = 0;
    std::optional<std::string> Name;
    std::optional<std::string> ImageUrl;

    static constexpr auto members =
        std::tuple{Member("Id", "id", &ZDGame::Id, json::Required, json::OmitDefault),
                   Member("Name", "name", &ZDGame::Name, json::Required, json::OmitDefault),
                   Member("ImageUrl", "image_url", &ZDGame::ImageUrl, json::Required, json::OmitDefault)};

protected:
    ZDGame() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
