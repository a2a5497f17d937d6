/*
 * Checks how PlayerManager picks the party mode, fetches the profile picture and spawns the
 * offline player. It works on the session user: InitPlayer on the SessionUserManager supplies the
 * data, and the manager's follow-up writes the picture back into the session or copies the user
 * into the spawned player. Pictures come from a loopback server, so those checks have to run
 * frames until the download has ended.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/PlayerManager.h"
#include "app/SessionUserManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "player/Player_Controller_Mobile.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/RunFramesUntil.h"

namespace {

using engine::GameObject;

// Write callback for stb, which may deliver one image in several pieces; the pieces are therefore
// appended to the string passed as context.
void AppendTo(void* png, void* data, int size) {
    static_cast<std::string*>(png)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

class PlayerManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registers the scene only while the name is still free.
        if (!engine::SceneManager::IsRegistered("World"))
            engine::SceneManager::Register("World", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("World");
        RunFrames(1);
        session = &GameObject::Create("Session").AddComponent<SessionUserManager>();
        players = &GameObject::Create("Players").AddComponent<PlayerManager>();
    }

    // Logs in a user whose profile photo is at the address.
    void LoginWithPhoto(const std::string& url) {
        // The address is pasted into the JSON as it is, so it must not contain quotes or
        // backslashes.
        session->InitPlayer(R"({"user":{"id":42,"name":"Ann"},"profilePhoto":")" + url + R"("})");
    }

    SessionUserManager* session = nullptr;
    PlayerManager* players = nullptr;
    testsupport::LoopbackServer server;
};

TEST_F(PlayerManagerTest, PairAndSandboxArePartiesTheRestSolo) {
    using Mode = PlayerManager::VoiceChatMode;
    using Party = PlayerManager::PartyMode;
    struct Case {
        Mode mode;
        Party party;
    };
    const Case cases[] = {{Mode::Pair, Party::PARTY},
                          {Mode::Sandbox, Party::PARTY},
                          {Mode::Solo, Party::SOLO},
                          {Mode::Private, Party::SOLO}};
    // Pair is the mode of a fresh manager.
    EXPECT_EQ(players->voiceChatMode, Mode::Pair);
    for (const Case& c : cases) {
        players->voiceChatMode = c.mode;
        EXPECT_EQ(players->GetPartyMode(), c.party) << static_cast<int>(c.mode);
    }
}

TEST_F(PlayerManagerTest, SessionUserFollowUpDownloadsTheProfilePicture) {
    std::string png;
    const std::vector<std::uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, 255};
    // Two pixels in one row of four channels, so a row takes 2 * 4 = 8 bytes.
    stbi_write_png_to_func(&AppendTo, &png, 2, 1, 4, rgba.data(), 2 * 4);
    // The handler captures its own copy of the image.
    server.Route("GET", "/ann.png",
                 [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    server.Route("GET", "/gone.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Start();

    LoginWithPhoto(server.Url("/ann.png"));
    // The recorded address is the sign that a download has ended, whether it succeeded or not, so
    // both halves of the test can wait for it.
    ASSERT_TRUE(
        testsupport::RunFramesUntil([&] { return session->sessionProfilePicture.url == server.Url("/ann.png"); }));
    EXPECT_FALSE(session->_playerManagerUpdateReady);
    ASSERT_TRUE(session->sessionProfilePicture.texture);
    EXPECT_EQ(session->sessionProfilePicture.texture->width(), 2);
    // PNG is lossless, so the pixels must come back unchanged.
    EXPECT_EQ(session->sessionProfilePicture.texture->pixels(), rgba);

    // A failed download still records the address, and no picture.
    LoginWithPhoto(server.Url("/gone.png"));
    ASSERT_TRUE(
        testsupport::RunFramesUntil([&] { return session->sessionProfilePicture.url == server.Url("/gone.png"); }));
    // The picture of the first login must not remain under the new address.
    EXPECT_FALSE(session->sessionProfilePicture.texture);
    // One request for each login: the failed one is not repeated.
    EXPECT_EQ(server.Received().size(), 2u);
}

TEST_F(PlayerManagerTest, OfflinePlayerIsTheOwnPlayerAtTheSpawnPointWithTheSessionUser) {
    session->InitPlayer(R"({"user":{"id":42,"name":"Ann"}})");
    // The template has to be in place before the spawn, which builds the player from it.
    players->offlinePlayerTemplate = engine::Templates::Register(
        "OfflinePlayer", [](GameObject& root) { root.AddComponent<Player_Controller_Mobile>(); });

    players->SpawnOfflineSessionPlayer({3, 4, 0});

    // The spawned player must have made itself known as the own player; nothing in the test sets
    // this.
    Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->transform().position().x, 3);
    EXPECT_EQ(mine->transform().position().y, 4);
    EXPECT_TRUE(mine->_isMine);
    EXPECT_TRUE(mine->_willManualInstantiate);
    // The id comes from the session, not from the template.
    EXPECT_EQ(mine->playerJsonClass.user.id, 42);
}

}  // namespace
