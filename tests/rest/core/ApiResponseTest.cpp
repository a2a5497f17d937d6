#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "rest/core/ApiException.h"
#include "rest/core/ApiResponse.h"
#include "rest/core/Configuration.h"

using namespace Com::Nortaq::ZDClient::Client;

namespace {

struct Pet {
    std::string name;
};

// The error the default factory gives for the response, or none.
std::optional<ApiException> DefaultErrorFor(const IApiResponse& response, const std::string& methodName = "Op") {
    std::exception_ptr error = Configuration::DefaultExceptionFactory(methodName, response);
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e;
    }
}

}  // namespace

TEST(DefaultExceptionFactory, StatusesFrom400UpAreErrors) {
    struct Case {
        int status;
        bool error;
    };
    for (const Case& c : std::vector<Case>{{0, false}, {200, false}, {399, false}, {400, true}, {500, true}}) {
        SCOPED_TRACE(c.status);
        ApiResponse<Pet> response(c.status, std::nullopt, std::nullopt, std::string("body"));
        if (c.status == 0) response.SetErrorText("Couldn't connect to server");
        std::optional<ApiException> error = DefaultErrorFor(response);
        ASSERT_EQ(error.has_value(), c.error);
        if (c.error) {
            EXPECT_EQ(error->ErrorCode(), c.status);
        }
    }
}

TEST(DefaultExceptionFactory, EmptyBodyLeavesNothingAfterTheColon) {
    ApiResponse<Pet> absentBody(500, std::nullopt, std::nullopt, std::nullopt);
    std::optional<ApiException> error = DefaultErrorFor(absentBody);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "Error calling Op: ");
    EXPECT_FALSE(error->ErrorContent());

    ApiResponse<Pet> emptyBody(500, std::nullopt, std::nullopt, std::string());
    error = DefaultErrorFor(emptyBody);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "Error calling Op: ");
    EXPECT_EQ(error->ErrorContent(), std::optional<std::string>(""));
}

TEST(DefaultExceptionFactory, CarriesTheUndecodedBodyAndTheHeaders) {
    const std::string body = R"({"code":404,"message":"no such pet"})";
    HeaderMultimap headers;
    headers.Add("Content-Type", std::string("application/json"));
    headers.Add("Set-Cookie", std::string("a=1"));
    headers.Add("Set-Cookie", std::string("b=2"));
    ApiResponse<Pet> response(404, headers, std::nullopt, body);

    std::optional<ApiException> error = DefaultErrorFor(response, "GetPetById");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode(), 404);
    EXPECT_EQ(error->Message(), "Error calling GetPetById: " + body);
    EXPECT_EQ(error->ErrorContent(), body);
    ASSERT_TRUE(error->Headers());
    EXPECT_EQ((*error->Headers())["Content-Type"], std::vector<std::string>{"application/json"});
    EXPECT_EQ((*error->Headers())["Set-Cookie"], (std::vector<std::string>{"a=1", "b=2"}));
}

TEST(ApiResponse, TwoArgumentFormHasNoHeadersNorRawContent) {
    ApiResponse<Pet> response(200, Pet{"Rex"});
    EXPECT_EQ(response.StatusCode(), 200);
    EXPECT_FALSE(response.Headers());
    EXPECT_FALSE(response.RawContent());
    EXPECT_FALSE(response.ErrorText());
    EXPECT_FALSE(response.Cookies());
}

TEST(ApiResponse, ContentIsTheDataObjectItself) {
    ApiResponse<Pet> response(200, Pet{"Rex"});
    const IApiResponse& view = response;
    ASSERT_TRUE(response.Data());
    EXPECT_EQ(view.Content(), &*response.Data());
    EXPECT_EQ(static_cast<const Pet*>(view.Content())->name, "Rex");
}

TEST(ApiResponse, ResponseTypeIsTheResultTypeEvenWithoutData) {
    ApiResponse<Pet> response(0, std::nullopt);
    const IApiResponse& view = response;
    EXPECT_EQ(view.ResponseType(), std::type_index(typeid(Pet)));
    EXPECT_EQ(view.Content(), nullptr);
}

TEST(ApiException, AMissingRequiredParameterIs400WithTheOperationNamed) {
    ApiException error = MissingRequiredParameter("file", "ZDExternalConfigApi", "GetExternalConfigs");

    EXPECT_EQ(error.ErrorCode(), 400);
    EXPECT_EQ(error.Message(),
              "Missing required parameter 'file' when calling ZDExternalConfigApi->GetExternalConfigs");
    EXPECT_FALSE(error.ErrorContent());
    EXPECT_FALSE(error.Headers());
}
