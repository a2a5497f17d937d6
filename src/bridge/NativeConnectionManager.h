#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/Singleton.h"
#include "lands/NftExploreLandsDto.h"
#include "lands/SceneSubType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/json/Member.h"

class DestroyIfNotDebug;
namespace hostreceivers {
struct Answering;
}  // namespace hostreceivers

// The argument of "nativeInitialize", read by field name.
struct NativeInitializeParams {
    std::string debugMode;
    std::string versionNumber;
    static constexpr auto fields = std::tuple{json::Field("debugMode", &NativeInitializeParams::debugMode),
                                              json::Field("versionNumber", &NativeInitializeParams::versionNumber)};
};

// The argument of "enterEventSpace", read by field name.
struct EnterEventSpaceParams {
    std::string sceneName;
    std::string partyId;
    static constexpr auto fields = std::tuple{json::Field("sceneName", &EnterEventSpaceParams::sceneName),
                                              json::Field("partyId", &EnterEventSpaceParams::partyId)};
};

// The bridge that receives the host's messages (19 of them, each a name
// message with one text) and hands each to its manager. Four kinds wait for
// a manager that is not there yet and are replayed from the fixed step: the
// voice-space query, pause and unpause, the photo label and the deep link.
// The initialise state and the held photo label live with the build manager
// and the player manager, which the content loader and the scene router
// read and set. Kept across scene changes until logout.
class NativeConnectionManager : public Singleton<NativeConnectionManager> {
public:
    std::string _pendingDeepLink;
    std::vector<engine::Ref<DestroyIfNotDebug>> destroyIfNotDebugs;
    bool _wantsQueryJubbSpacesWhenNextOnline = false;
    bool _setPauseBuffered = false;
    bool _setUnpauseBuffered = false;

    // The host's messages, answered as hostreceivers::kBridgeMessages lists them.
    void nativeInitialize(const std::string& json);
    void loginToHome(const std::string& json);
    void setDeepLink(const std::string& link);
    void logout();
    void enterPellmoorAsPair(const std::string& partyId);
    void enterPellmoorAsSandbox();
    void joinJubbSpace(const std::string& space);
    void enterEventSpace(const std::string& json);
    void updateUser(const std::string& json);
    void setChatButtonNewMessage(const std::string& value);
    void setRemainingDailyMatches(const std::string& value);
    void showPhotoNameLabel(const std::string& value);
    void inviteCanceled();
    void refreshFirebaseToken(const std::string& token);
    void setWalletAddress(const std::string& address);
    void queryJubbSpaces();
    void setPause();
    void setUnpause();
    void trackPublicSpaces(const std::string& json);

    // Internal entries.
    void joinPublicSpace(const std::string& roomId, const std::string& displayName);
    void joinNftLand(NftExploreLandsDto land);
    void EnterEventSpaceInternal(const std::string& sceneName, const std::optional<std::string>& partyId, bool isPublic,
                                 SceneSubType sceneSubType);

    // Debug entries.
    void TestNativeInitialize();
    void LoginToHomeWithTestData();
    void LoginToHomeWithTestDataOverrideCreateAvatar(bool createAvatar);
    void TestTrackPublicSpaces();
    void TestJoinFriendJubbChat();
    void TestRandomUsername();
    void TestShowPhotoNameLabel() { showPhotoNameLabel("1"); }
    void TestHidePhotoNameLabel() { showPhotoNameLabel("0"); }
    void TestQueryJubbSpaces() { queryJubbSpaces(); }
    void TestNewJubbChat() { joinJubbSpace(""); }
    void TestNewSoccerJubbChat() { joinJubbSpace("~soccer"); }
    void TestNewVolleyballJubbChat() { joinJubbSpace("~volleyball"); }
    void TestNewIceSkatingJubbChat() { joinJubbSpace("~iceskating"); }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    friend struct hostreceivers::Answering;
    void ApplyPhotoNameLabel(bool show);
    engine::Routine LogOutRoutine();
};
