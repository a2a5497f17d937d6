/*
 * Feeds hand-built replies to a CustomJsonCodec and checks what comes back as models, raw text,
 * bytes or streams, and what is refused. The fixture builds one Configuration per test whose temp
 * folder is a downloads folder below the engine's data folder. A codec made from it puts named
 * downloads there, so a stream test checks both the returned Stream and the folder's content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/engine/Exceptions.h"
#include "rest/core/ClientUtils.h"
#include "rest/core/Configuration.h"
#include "rest/core/CustomJsonCodec.h"
#include "support/EngineFixture.h"
#include "support/TestPet.h"

namespace {

using namespace Com::Nortaq::ZDClient::Client;
using testsupport::Pet;
using testsupport::PetKind;

// Body and headers are taken by value and moved in, so a caller may pass temporaries. The status
// is fixed at 200, so an error seen in a test comes from reading the reply and not from its
// status.
http::RestResponse Reply(std::string body, http::Headers headers = {}) {
    http::RestResponse reply;
    reply.StatusCode = 200;
    reply.RawBytes = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

class CustomJsonCodecTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        downloads = std::filesystem::path(dataFolder()) / "downloads";
        auto settings = std::make_shared<Configuration>();
        settings->SetTempFolderPath(downloads.string());
        configuration = settings;
    }

    // directory_iterator throws when the folder does not exist, so the folder must have been
    // created by the time of the call, even where no file is expected. Its order is unspecified; a
    // test that expects several names must not depend on it.
    std::vector<std::string> Downloaded() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(downloads))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path downloads;
    std::shared_ptr<IReadableConfiguration> configuration;
};

TEST_F(CustomJsonCodecTest, WritesEnumerationsByWireValueWhereParametersUseTheName) {
    CustomJsonCodec codec(configuration);

    // The comparison is of exact text, so it also fixes the key order and the absence of blanks.
    EXPECT_EQ(codec.Serialize(Pet{5, "Tom", PetKind::CAT}), R"({"id":5,"pet_name":"Tom","kind":"cat"})");
    EXPECT_EQ(ClientUtils::ParameterToString(PetKind::CAT), "CAT");
    // This body has no pet_name and still reads, so that key is optional; a missing id is an
    // error, as the unreadable bodies show.
    EXPECT_EQ(codec.Deserialize<Pet>(Reply(R"({"id":5,"kind":"dog"})"))->Kind, PetKind::DOG);
}

TEST_F(CustomJsonCodecTest, ReadsModelsIgnoringKeysTheyDoNotDeclare) {
    CustomJsonCodec codec(configuration);

    // The unknown key comes first and holds an object with an array inside, so the reader has to
    // skip a whole nested value before it reaches id.
    std::optional<Pet> pet = codec.Deserialize<Pet>(Reply(R"({"extra":{"deep":[1,2]},"id":9,"pet_name":"Rex"})"));

    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->Id, 9);
    EXPECT_EQ(pet->Name, "Rex");
}

TEST_F(CustomJsonCodecTest, AnUnreadableBodyIsError500WithTheReadersMessage) {
    CustomJsonCodec codec(configuration);
    // In turn: the required id is missing, id is text instead of a number, the body is no JSON,
    // and the JSON is an array instead of an object.
    for (const char* body : {R"({"pet_name":"Rex"})", R"({"id":"7"})", "not json", "[1,2]"}) {
        SCOPED_TRACE(body);
        try {
            codec.Deserialize<Pet>(Reply(body));
            // ADD_FAILURE does not leave the test, so the remaining bodies are still tried.
            ADD_FAILURE() << "read without error";
        } catch (const ApiException& error) {
            EXPECT_EQ(error.ErrorCode(), 500);
            // The expected text is taken from the reader itself, so rewording a reader message
            // does not break the test, while a codec that replaces the message does.
            EXPECT_EQ(error.Message(), json::Read<Pet>(body).error());
        }
    }
}

TEST_F(CustomJsonCodecTest, GivesRawResultsAsReceived) {
    CustomJsonCodec codec(configuration);

    // The quotes stay: a string result is the body itself, all seven characters, and not the
    // decoded JSON string.
    EXPECT_EQ(codec.Deserialize<std::string>(Reply(R"("hello")")), R"("hello")");
    std::optional<std::vector<std::uint8_t>> bytes = codec.Deserialize<std::vector<std::uint8_t>>(Reply("ab"));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'a', 'b'}));
}

TEST_F(CustomJsonCodecTest, WritesADownloadUnderTheLastPartOfItsGivenName) {
    CustomJsonCodec codec(configuration);

    // The JSON content type does not stop the body from being handed over as a stream. Of the
    // given name the part after the last separator, photo.png, is kept, so the parent step and the
    // folders in it do not reach the path.
    std::optional<std::shared_ptr<Stream>> stream = codec.Deserialize<std::shared_ptr<Stream>>(
        Reply("file bytes", {{"Content-Type", "application/json"},
                             {"Content-Disposition", R"(attachment; filename="../up\dir/photo.png")"}}));

    ASSERT_TRUE(stream && *stream);
    EXPECT_EQ((*stream)->FilePath(), downloads / "photo.png");
    // Reading gives the whole body, so the stream is handed over positioned at its start and not
    // at the end of what was written.
    std::vector<std::uint8_t> read = (*stream)->ReadToEnd();
    EXPECT_EQ(std::string(read.begin(), read.end()), "file bytes");
    EXPECT_THAT(Downloaded(), ::testing::ElementsAre("photo.png"));
}

TEST_F(CustomJsonCodecTest, KeepsADownloadWithoutAGivenNameInMemory) {
    CustomJsonCodec codec(configuration);

    // With no Content-Disposition there is no name to write under, so the stream has no file path
    // and the folder stays empty.
    std::optional<std::shared_ptr<Stream>> stream =
        codec.Deserialize<std::shared_ptr<Stream>>(Reply("file bytes", {{"Content-Type", "application/json"}}));

    ASSERT_TRUE(stream && *stream);
    EXPECT_FALSE((*stream)->FilePath());
    EXPECT_TRUE(Downloaded().empty());
}

TEST_F(CustomJsonCodecTest, RefusesADownloadNameThatIsNoFileName) {
    CustomJsonCodec codec(configuration);
    // After quotes and leading folders are taken off, these names come down to "..", "..", nothing
    // and ".", none of which names a file.
    for (const char* disposition : {"attachment; filename=..", R"(attachment; filename="a/..")",
                                    "attachment; filename=dir/", R"(attachment; filename='.')"}) {
        SCOPED_TRACE(disposition);
        EXPECT_THROW(codec.Deserialize<std::shared_ptr<Stream>>(Reply("x", {{"Content-Disposition", disposition}})),
                     std::runtime_error);
    }
    // Checked once after the loop: none of the four refusals may leave a file behind.
    EXPECT_TRUE(Downloaded().empty());
}

TEST_F(CustomJsonCodecTest, RefusesToChangeItsContentType) {
    CustomJsonCodec codec(configuration);

    EXPECT_EQ(codec.ContentType(), "application/json");
    try {
        // The setter throws for a different type; the try block is there to compare the message,
        // which EXPECT_THROW does not do.
        codec.SetContentType("text/plain");
        ADD_FAILURE() << "content type changed";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Not allowed to set content type.");
    }
}

}  // namespace
