/*
 * Gathers facts on the device, the app and its surroundings into one JSON model. The public
 * constructor takes them in the order of the table, moves the texts and the two nested models in,
 * and then checks the required members. The operating system goes over the wire through the
 * WireValues table of DeviceOS.h, which spells IOS as "iOS".
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"
#include "rest/user/DeviceOS.h"
#include "rest/user/Localization.h"
#include "rest/user/Location.h"

namespace Com::Nortaq::ZDClient::Model {

// A record of the device and the app. Every member is required; all but
// IsEmulator are left out while they hold their default.
class ActivityLog : public ModelBase<ActivityLog> {
public:
    // Six 32-bit numbers follow the operating system, and the compiler does not notice when two of
    // them are swapped, such as cpu and ram. The texts and nested models default to nullopt but
    // are required in the table, so a call with the operating system alone reaches the check with
    // five of them unset.
    explicit ActivityLog(DeviceOS deviceOs, std::int32_t deviceModelNum = 0, std::int32_t deviceSerialNum = 0,
                         std::int32_t sdkVersion = 0, std::int32_t tizmoAppVersion = 0, std::int32_t cpu = 0,
                         std::int32_t ram = 0, bool isEmulator = false,
                         std::optional<std::string> networkOperator = std::nullopt,
                         std::optional<std::string> devicePermissions = std::nullopt,
                         std::optional<Model::Location> location = std::nullopt, std::int32_t installationId = 0,
                         std::optional<Model::Localization> localization = std::nullopt,
                         std::optional<std::string> graphicsApi = std::nullopt)
        : DeviceOs(deviceOs),
          DeviceModelNum(deviceModelNum),
          DeviceSerialNum(deviceSerialNum),
          SdkVersion(sdkVersion),
          TizmoAppVersion(tizmoAppVersion),
          Cpu(cpu),
          Ram(ram),
          IsEmulator(isEmulator),
          NetworkOperator(std::move(networkOperator)),
          DevicePermissions(std::move(devicePermissions)),
          Location(std::move(location)),
          InstallationId(installationId),
          Localization(std::move(localization)),
          GraphicsApi(std::move(graphicsApi)) {
        // Comes after the initializer list because the check reads the fields. The protected
        // default constructor does not make this call.
        CheckRequired();
    }

    // The enumerators start at 1, so the empty braces give 0, which matches neither ANDROID nor
    // IOS. An unset system thus stays distinct from ANDROID, and leaving out the default never
    // drops a real one.
    DeviceOS DeviceOs{};
    std::int32_t DeviceModelNum = 0;
    std::int32_t DeviceSerialNum = 0;
    std::int32_t SdkVersion = 0;
    std::int32_t TizmoAppVersion = 0;
    std::int32_t Cpu = 0;
    std::int32_t Ram = 0;
    bool IsEmulator = false;
    std::optional<std::string> NetworkOperator;
    std::optional<std::string> DevicePermissions;
    // The type needs its Model:: prefix because the member has the same name: inside the class,
    // plain Location means this field. The same holds for Localization below and for the
    // constructor's parameters.
    std::optional<Model::Location> Location;
    std::int32_t InstallationId = 0;
    std::optional<Model::Localization> Localization;
    std::optional<std::string> GraphicsApi;

    // The enumeration member leads in the parameters as well, so one order
    // serves the wire, the text form and the checks.
    static constexpr auto members = std::tuple{
        Member("DeviceOs", "device_os", &ActivityLog::DeviceOs, json::Required, json::OmitDefault),
        Member("DeviceModelNum", "device_model_num", &ActivityLog::DeviceModelNum, json::Required, json::OmitDefault),
        Member("DeviceSerialNum", "device_serial_num", &ActivityLog::DeviceSerialNum, json::Required,
               json::OmitDefault),
        Member("SdkVersion", "sdk_version", &ActivityLog::SdkVersion, json::Required, json::OmitDefault),
        Member("TizmoAppVersion", "tizmo_app_version", &ActivityLog::TizmoAppVersion, json::Required,
               json::OmitDefault),
        Member("Cpu", "cpu", &ActivityLog::Cpu, json::Required, json::OmitDefault),
        Member("Ram", "ram", &ActivityLog::Ram, json::Required, json::OmitDefault),
        Member("IsEmulator", "is_emulator", &ActivityLog::IsEmulator, json::Required),
        Member("NetworkOperator", "network_operator", &ActivityLog::NetworkOperator, json::Required, json::OmitDefault),
        Member("DevicePermissions", "device_permissions", &ActivityLog::DevicePermissions, json::Required,
               json::OmitDefault),
        Member("Location", "location", &ActivityLog::Location, json::Required, json::OmitDefault),
        Member("InstallationId", "installation_id", &ActivityLog::InstallationId, json::Required, json::OmitDefault),
        Member("Localization", "localization", &ActivityLog::Localization, json::Required, json::OmitDefault),
        Member("GraphicsApi", "graphics_api", &ActivityLog::GraphicsApi, json::Required, json::OmitDefault)};

protected:
    // Leaves DeviceOs at 0 and the optional members unset, a state that outside code cannot create
    // directly; json::Access can, as a friend.
    ActivityLog() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
