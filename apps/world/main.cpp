// The world, run headless against the wall clock as it runs inside the host:
// a scripted host plays the host's side from a scenario file, the maker's
// services run in-process on loopback, and every host call and scene change is
// printed as it happens, and so is every room event of the world's room
// client. Exits 0 only when every expectation of the scenario held.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "RoomEvents.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "ScriptedHost.h"
#include "app/ApiBaseUrlManager.h"
#include "app/DeploymentSettings.h"
#include "app/NetworkManager.h"
#include "app/NortaqService.h"
#include "app/PlayerManager.h"
#include "app/SessionUserManager.h"
#include "app/SettingsLoad.h"
#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/host/Host.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/Room.h"
#include "platform/realtime/RoomService.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "rooms/PhotonUtil.h"
#include "scenes/Scenes.h"
#include "services/ContentStoreService.h"
#include "services/LocalDeployment.h"
#include "services/LocalLandService.h"
#include "services/LocalRooms.h"
#include "services/LocalServer.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "services/ScriptedPeer.h"

namespace {

// The signed-in user of the scripted host: the token it hands the world
// names this user to the local token service. The default scenario logs in
// with the same id.
constexpr const char* kFirebaseToken = "scripted-host-firebase-token";
constexpr std::int64_t kUserId = 42;

// Serves --help as well as an argument main does not take, and prints to standard output both
// times. The defaults named in the text are set a second time at the top of main, so a change to
// one needs the other.
void Usage() {
    std::cout << "usage: world [--scenario FILE] [--seconds N] [--data DIR] [--state DIR] [--verbose]\n"
                 "  --scenario FILE  what the host does and expects (default data/scenarios/main_road.txt)\n"
                 "  --seconds N      the longest the run may take, in seconds (default 60)\n"
                 "  --data DIR       the folder with deployment_settings.json, service_hosts.json,\n"
                 "                   room_service.json, users.json (the user service's users) and\n"
                 "                   lands.json (the land service's lands)\n"
                 "                   (default ./data; a file it lacks keeps the built-in values)\n"
                 "                   and avatar/, the avatar's skeleton data and tables and the\n"
                 "                   scripted devices' outfit (sample_outfit.json)\n"
                 "  --state DIR      the folder for preferences and caches (default ./world-data)\n"
                 "  --verbose        print the world's log as well\n";
}

// The switch has no default label, so a compiler can warn when a mode is added without a name
// here. The "?" after it covers a value that is none of the named modes.
const char* VoiceModeName(PlayerManager::VoiceChatMode mode) {
    switch (mode) {
        case PlayerManager::VoiceChatMode::Pair:
            return "Pair";
        case PlayerManager::VoiceChatMode::Sandbox:
            return "Sandbox";
        case PlayerManager::VoiceChatMode::Solo:
            return "Solo";
        case PlayerManager::VoiceChatMode::Private:
            return "Private";
    }
    return "?";
}

// Gives each enumerator's own spelling, so a type in the summary can be searched for in the code
// as it stands.
const char* RoomTypeName(TizmoRoomType type) {
    switch (type) {
        case TizmoRoomType::None:
            return "None";
        case TizmoRoomType::Dating:
            return "Dating";
        case TizmoRoomType::JubbChat:
            return "JubbChat";
        case TizmoRoomType::NftLand:
            return "NftLand";
        case TizmoRoomType::PRIVATE_V2:
            return "PRIVATE_V2";
    }
    return "?";
}

// What the world holds at the end of the run, for the summary: read before the
// world is torn down.
std::vector<std::string> HeldState() {
    // Each part checks for its own object, since a run may end before the world has made it. A
    // missing session user or room is reported as "none"; the other parts leave their line out.
    // The lines are finished strings that hold no pointer into the world, so they can be printed
    // after it is gone.
    std::vector<std::string> lines;
    SessionUserManager* session = SessionUserManager::Instance();
    if (session == nullptr || !session->sessionUser) {
        lines.push_back("session user: none");
    } else {
        const UserJsonClass& user = session->sessionUser->user;
        lines.push_back("session user: " + std::to_string(user.id) + " " + user.name.value_or(""));
        const engine::Texture2D* picture = session->sessionProfilePicture.texture.Get();
        lines.push_back(picture != nullptr ? "profile picture: " + std::to_string(picture->width()) + "x" +
                                                 std::to_string(picture->height())
                                           : std::string("profile picture: the default picture"));
    }
    if (PlayerManager* players = PlayerManager::Instance()) {
        // Party mode is shown beside the voice mode because the two are held separately; whatever
        // is not PARTY is printed as SOLO.
        const bool party = players->GetPartyMode() == PlayerManager::PartyMode::PARTY;
        lines.push_back(std::string("voice mode: ") + VoiceModeName(players->voiceChatMode) +
                        (party ? " (PARTY)" : " (SOLO)"));
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        lines.push_back(std::string("next room: type ") + RoomTypeName(network->nextRoomType()) + ", region \"" +
                        network->nextRegionToJoin + "\", room \"" + network->nextRoomToJoin + "\"");
    }
    if (const realtime::Room* room = realtime::Network::Client().CurrentRoom()) {
        const int players = room->PlayerCount();
        lines.push_back("room: \"" + room->Name() + "\" in " + PhotonUtil::GetRegionBasename() + " with " +
                        std::to_string(players) + (players == 1 ? " player" : " players"));
    } else {
        lines.push_back("room: none");
    }
    // The leading or following role is reported just for Pair mode, and both objects are checked
    // first because the static calls below are made without an instance in hand.
    if (Pellmoor_Network::Instance() != nullptr && PlayerManager::Instance() != nullptr &&
        PlayerManager::Instance()->voiceChatMode == PlayerManager::VoiceChatMode::Pair) {
        lines.push_back(std::string("pair: ") + (Pellmoor_Network::amPrimaryPlayer() ? "leading" : "following") +
                        ", partner " + std::to_string(Pellmoor_Network::partnerPlayer()));
    }
    if (Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get()) {
        const engine::Vector3 at = mine->transform().position();
        // Two numbers in %g form take at most 13 characters each, so with the 19 characters of
        // fixed text the line stays well inside 64.
        char where[64];
        std::snprintf(where, sizeof where, "own player: at (%g, %g)", at.x, at.y);
        lines.push_back(where);
    }
    for (const auto& [id, player] : WorldPlayers()) {
        lines.push_back("player " + std::to_string(id) + " " + OutfitText(*player));
    }
    return lines;
}

// Why `folder` cannot be the folder an option names; "" when it can. With
// `make`, a missing folder is made.
std::string FolderProblem(const std::string& folder, bool make) {
    // The error code overloads report through ec instead of throwing, so a bad folder name ends in
    // a message and not in an exception.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(folder, ec);
    if (std::filesystem::is_directory(status)) return "";
    if (std::filesystem::exists(status)) return "not a folder";
    if (!make) return "no such folder";
    // Makes missing parent folders as well. It sets ec anew, so the line below judges this call
    // and not the lookup above, which may have left an error for the missing folder.
    std::filesystem::create_directories(folder, ec);
    return ec ? "cannot make the folder: " + ec.message() : "";
}

// Whether there is something at `path`; one that cannot even be looked at
// counts, so that its loader reports it.
bool IsPresent(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::status(path, ec).type() != std::filesystem::file_type::not_found;
}

// " us (best), eu, asia": the room service's regions, the one a client
// without a fixed region picks marked.
std::string RegionList(const realtime::ServiceSettings& settings) {
    // The best region is recognised by its address, so BestRegion has to return a pointer into
    // settings.regions, and settings must not be copied between the two. Two regions with the same
    // name would not both be marked, and with a null result none is.
    const realtime::Region* best = settings.BestRegion();
    std::string list;
    for (const realtime::Region& region : settings.regions) {
        list += (list.empty() ? " " : ", ") + region.name + (&region == best ? " (best)" : "");
    }
    return list;
}

// "/content-store/" without its last "/": a path prefix for the request
// record.
std::string PathPrefix(std::string path) {
    // Takes off one slash at most; a path that does not end in one comes back unchanged.
    if (path.ends_with('/')) path.pop_back();
    return path;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

// Runs in a fixed order: options, scenario and settings are read, the services start, the world
// plays, its state is noted, everything is taken down and the summary is printed. The exit code is
// 2 for bad arguments, scenario, folders or data files, 1 when the services cannot start or the
// run has failures, and 0 otherwise, --help included.
int main(int argc, char** argv) {
    std::string scenarioPath = "data/scenarios/main_road.txt";
    double seconds = 60;
    std::string data = "data";
    std::string state = "world-data";
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that takes a value matches only when another argument follows. A closing
        // "--scenario" with nothing after it therefore falls through to the usage text and exit
        // code 2.
        if (arg == "--scenario" && i + 1 < argc) {
            scenarioPath = argv[++i];
        } else if (arg == "--seconds" && i + 1 < argc) {
            const std::string value = argv[++i];
            const std::optional<double> read = TimeInSeconds(value);
            if (!read) {
                std::cerr << "world: --seconds " << value << ": not a number of seconds, 0 or more\n";
                return 2;
            }
            seconds = *read;
        } else if (arg == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (arg == "--state" && i + 1 < argc) {
            state = argv[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
    }

    std::string error;
    // Read before anything is started or any folder made, so a scenario that cannot be loaded
    // leaves nothing behind.
    std::optional<Scenario> scenario = Scenario::Load(scenarioPath, error);
    if (!scenario) {
        std::cerr << "world: " << error << "\n";
        return 2;
    }

    // The state folder is made when missing, but the data folder is not: a mistyped --data would
    // otherwise look like a folder lacking every file, and the run would go on with built-in
    // values. Both tuples must deduce to the same type, here a C string, a string and a bool, for
    // the braced list to compile.
    for (const auto& [option, folder, make] : {std::tuple{"--data", data, false}, std::tuple{"--state", state, true}}) {
        const std::string problem = FolderProblem(folder, make);
        if (!problem.empty()) {
            std::cerr << "world: " << option << " " << folder << ": " << problem << "\n";
            return 2;
        }
    }

    engine::World::Reset();
    engine::Log::SetConsoleOutput(verbose);
    engine::Application::SetPersistentDataPath(state);
    engine::Application::SetShippedDataPath(data);

    // A file the data folder lacks keeps the built-in values; one that is
    // there but unreadable stops the run, or a deployment would go on with
    // the built-in values unnoticed.
    const std::filesystem::path settingsFile = std::filesystem::path(data) / "deployment_settings.json";
    const std::filesystem::path hostsFile = std::filesystem::path(data) / "service_hosts.json";
    const std::filesystem::path roomsFile = std::filesystem::path(data) / "room_service.json";
    const std::filesystem::path usersFile = std::filesystem::path(data) / "users.json";
    const std::filesystem::path userServiceFile = std::filesystem::path(data) / "user_service.json";
    const std::filesystem::path landsFile = std::filesystem::path(data) / "lands.json";
    // The outfit the scripted devices' players spawn in; without the file
    // they spawn in an empty one.
    const std::filesystem::path outfitFile =
        std::filesystem::path(avatardata::Folder()) / avatardata::kSampleOutfitFile;
    realtime::ServiceSettings roomSettings;
    localservices::UserServiceSettings userServiceSettings;
    AvatarConfig peerOutfit;
    SettingsLoad loaded;
    // A fresh SettingsLoad counts as success, so absent files let the chain run through. After the
    // first failure each later load is skipped, which keeps that failure's message in
    // loaded.error. With a broken service_hosts.json, for example, room_service.json is not read
    // at all.
    if (IsPresent(settingsFile)) loaded = DeploymentSettings::Load(settingsFile.string());
    if (loaded && IsPresent(hostsFile)) loaded = ApiBaseUrlManager::LoadHosts(hostsFile.string());
    if (loaded && IsPresent(roomsFile)) loaded = localservices::LoadRoomService(roomsFile.string(), roomSettings);
    if (loaded && IsPresent(userServiceFile))
        loaded = localservices::LoadUserService(userServiceFile.string(), userServiceSettings);
    if (loaded && IsPresent(outfitFile)) loaded = localservices::LoadOutfit(outfitFile.string(), peerOutfit);
    if (!loaded) {
        std::cerr << "world: " << loaded.error << "\n";
        return 2;
    }

    // The maker's services, in-process on loopback; every service host points
    // at them, so nothing leaves the machine.
    localservices::LocalServices services;
    localservices::ContentStoreService store;
    // The users are built on the services, the lands on both, and the server on the services.
    // Locals are destroyed in reverse order, so keep each one declared after what it is given.
    localservices::LocalUserService users(services);
    users.UseSettings(std::move(userServiceSettings));
    localservices::LocalLandService lands(services, users);
    localservices::LocalServer server(services);
    server.AddRoutes(store.Routes());
    server.AddRoutes(users.Routes());
    server.AddRoutes(lands.Routes());
    // Ties each path prefix to a readable name for the request record that the summary prints.
    for (const auto& [name, prefix] : {
             std::pair{"token service", ApiBaseUrlManager::UrlPrefix(NortaqService::Token)},
             std::pair{"asset service", ApiBaseUrlManager::UrlPrefix(NortaqService::Asset)},
             std::pair{"configuration service", ApiBaseUrlManager::UrlPrefix(NortaqService::Config)},
             std::pair{"user service", ApiBaseUrlManager::UrlPrefix(NortaqService::User)},
             std::pair{"land service", ApiBaseUrlManager::UrlPrefix(NortaqService::NFT)},
             std::pair{"content store", PathPrefix(localservices::ContentStoreService::BaseAddress(""))},
             std::pair{"pictures", PathPrefix(localservices::LocalServices::PicturePath(""))},
         }) {
        server.NameService(name, prefix);
    }
    // Taken from the current settings and not from constants, so values changed in
    // deployment_settings.json reach the local services too. This has to stay after the settings
    // file is loaded.
    services.SetConfigurationToken(DeploymentSettings::Current().ConfigurationServiceToken);
    services.SetDevelopmentCredential(DeploymentSettings::Current().DevelopmentCredential, kUserId);
    // Must be the same token the ScriptedHost below is built with, or the token service would not
    // know the user the host signs in.
    services.AddFirebaseUser(kFirebaseToken, kUserId);
    if (!server.Start()) {
        std::cerr << "world: cannot start the local services on 127.0.0.1\n";
        return 1;
    }
    localservices::PointWorldAt(server.Url(), services, store);
    // The users' and lands' pictures are on the local services, so the files
    // can be read only now that their address is known.
    SettingsLoad seeded;
    // Works like the chain above: the lands are read only if the users did not fail, and the first
    // error is the one reported.
    if (IsPresent(usersFile)) seeded = localservices::LoadUsers(usersFile.string(), server.Url(), users);
    if (seeded && IsPresent(landsFile)) seeded = localservices::LoadLands(landsFile.string(), server.Url(), lands);
    if (!seeded) {
        std::cerr << "world: " << seeded.error << "\n";
        return 2;
    }
    // The shared rooms of this run: the world's client and any scripted
    // device meet here.
    realtime::RoomService rooms(roomSettings);

    // Main keeps its own share of the host, so the recorded calls can still be read for the
    // summary after the world is reset.
    auto scripted = std::make_shared<ScriptedHost>(kFirebaseToken);
    host::Install(scripted);
    // The runner keeps references to the host and the rooms, so both are declared before it and
    // outlive it. The scenario and the outfit are moved in and must not be read from here on.
    ScenarioRunner runner(std::move(*scenario), *scripted, server.Url(), rooms, std::move(peerOutfit), state);
    // Held only while the world's client lives: the reset below ends it.
    std::optional<RoomEvents> roomEvents;
    roomEvents.emplace(realtime::Network::Client(),
                       [](const std::string& event) { std::cout << "room: " << event << std::endl; });

    // Every world sound the user would hear, as it starts.
    engine::AudioSource::AddListener([](const engine::AudioSource& source, engine::AudioSource::Change change) {
        if (change == engine::AudioSource::Change::Started)
            std::cout << "sound: " << source.gameObject().name() << std::endl;
    });
    std::cout << "world: scenario " << scenarioPath << ", services at " << server.Url() << ", rooms in"
              << RegionList(rooms.Settings()) << std::endl;
    // Added before the login scene is loaded, so that scene is printed and recorded as well. The
    // listener holds runner by reference, which lasts until main returns.
    engine::SceneManager::AddSceneLoadedListener([&runner](engine::Scene& scene, engine::LoadSceneMode) {
        std::cout << "scene: " << scene.name() << std::endl;
        runner.SceneLoaded(scene.name());
    });
    scenes::RegisterBuildScenes();
    engine::SceneManager::LoadScene(scenes::kLoginScreen);

    // Time zero for the scenario lies here, after the services are up, so slow setup does not use
    // up a step's time. The steady clock does not jump when the system time is changed.
    const auto started = std::chrono::steady_clock::now();
    // Captures the start by value, so the copy inside the frame hook and the one read after the
    // run count from the same moment.
    auto elapsed = [started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    // Lives outside the hook so that PlayerChanges is given the same map on each frame and can
    // tell what is new.
    std::map<int, std::string> playersShown;
    // Done is asked right after Advance, so the frame that settles the last expectation is also
    // the one that asks to quit. A scenario finished after 12 seconds thus need not wait out the
    // default 60.
    engine::World::AddFrameHook([&runner, &playersShown, elapsed] {
        for (const std::string& line : PlayerChanges(playersShown)) std::cout << "player: " << line << std::endl;
        runner.Advance(elapsed());
        if (runner.Done()) engine::Application::Quit();
    });
    engine::World::RunRealTime(seconds);
    // Read once, so the end of the run and the summary name the same duration.
    const double ran = elapsed();
    // Comes while the world still stands, as a room expectation reads the world's room client.
    // After a run that was Done, no expectation is left open to fail.
    runner.Finish(ran);
    const std::vector<std::string> held = HeldState();
    // Ended by hand because the client it was given goes away in the reset below, well before this
    // scope closes.
    roomEvents.reset();

    // Sent before the reset, while the world's objects still exist to receive it.
    engine::World::SendApplicationQuit();
    // Copied before the reset, so the summary does not depend on the engine keeping its frame
    // count.
    const int frames = engine::Time::frameCount();
    store.Stop();
    engine::World::Reset();
    // Stopped after the world is reset, so a request made while the world goes down still finds
    // the server listening.
    server.Stop();

    std::cout << "\nsummary after " << Seconds(ran) << " s, " << frames << " frames\n  scenes visited:";
    for (const std::string& name : runner.scenes()) std::cout << " " << name;
    std::cout << "\n  host calls:";
    for (const ScriptedHost::Call& call : scripted->calls()) std::cout << " " << call.method;
    std::cout << "\n";
    for (const std::string& line : held) std::cout << "  " << line << "\n";
    // Asked for after the stop, when no further request can add to the record.
    for (const std::string& line : server.RequestSummary()) std::cout << "  " << line << "\n";
    for (const ScenarioRunner::SavedPicture& picture : runner.pictures()) {
        std::cout << "  avatar picture of player " << picture.userId << ": " << picture.file << "\n";
    }
    std::cout << "  expectations: " << runner.HeldCount() << " of " << runner.ExpectationCount() << " held\n";
    for (const std::string& failure : runner.failures()) std::cout << "  failed: " << failure << "\n";
    std::cout << std::flush;
    // Judged by the failures and not by the two counts above: a tap or drag on an object no user
    // could touch fails the run as well, so "5 of 5 held" can still end in 1.
    return runner.failures().empty() ? 0 : 1;
}
