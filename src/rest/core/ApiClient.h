#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Task.h"
#include "platform/http/RestClient.h"
#include "rest/core/ApiResponse.h"
#include "rest/core/CustomJsonCodec.h"
#include "rest/core/HttpMethod.h"
#include "rest/core/IReadableConfiguration.h"
#include "rest/core/RequestOptions.h"
#include "rest/core/ResultType.h"

namespace Com::Nortaq::ZDClient::Client {

using ConfigurationPtr = std::shared_ptr<IReadableConfiguration>;

// The blocking side of an executor: one verb method per HTTP verb, each
// generic in the result type. All of them go through Send, the one
// operation an implementation provides.
class ISynchronousClient {
public:
    virtual ~ISynchronousClient() = default;

    template <typename T>
    ApiResponse<T> Get(const std::string& path, const RequestOptions& options,
                       ConfigurationPtr configuration = nullptr) {
        return Call<T>(HttpMethod::Get, path, options, std::move(configuration));
    }
    template <typename T>
    ApiResponse<T> Post(const std::string& path, const RequestOptions& options,
                        ConfigurationPtr configuration = nullptr) {
        return Call<T>(HttpMethod::Post, path, options, std::move(configuration));
    }
    template <typename T>
    ApiResponse<T> Put(const std::string& path, const RequestOptions& options,
                       ConfigurationPtr configuration = nullptr) {
        return Call<T>(HttpMethod::Put, path, options, std::move(configuration));
    }
    template <typename T>
    ApiResponse<T> Delete(const std::string& path, const RequestOptions& options,
                          ConfigurationPtr configuration = nullptr) {
        return Call<T>(HttpMethod::Delete, path, options, std::move(configuration));
    }
    template <typename T>
    ApiResponse<T> Head(const std::string& path, const RequestOptions& options,
                        ConfigurationPtr configuration = nullptr) {
        return Call<T>(HttpMethod::Head, path, options, std::move(configuration));
    }
    template <typename T>
    ApiResponse<T> Options(const std::string& path, const RequestOptions& options,
                           ConfigurationPtr configuration = nullptr) {
        return Call<T>(HttpMethod::Options, path, options, std::move(configuration));
    }
    template <typename T>
    ApiResponse<T> Patch(const std::string& path, const RequestOptions& options,
                         ConfigurationPtr configuration = nullptr) {
        return Call<T>(HttpMethod::Patch, path, options, std::move(configuration));
    }

    // Sends one request and reads the reply as the result type says.
    virtual std::shared_ptr<IApiResponse> Send(HttpMethod method, const std::string& path,
                                               const RequestOptions& options, ConfigurationPtr configuration,
                                               const ResultType& resultType) = 0;

    // The verb method for a verb given as a value.
    template <typename T>
    ApiResponse<T> Call(HttpMethod method, const std::string& path, const RequestOptions& options,
                        ConfigurationPtr configuration) {
        std::shared_ptr<IApiResponse> response =
            Send(method, path, options, std::move(configuration), ResultType::Of<T>());
        return std::move(static_cast<ApiResponse<T>&>(*response));
    }
};

// The non-blocking side: the same verbs, each returning a task that
// completes on the thread that completed the exchange.
class IAsynchronousClient {
public:
    virtual ~IAsynchronousClient() = default;

    template <typename T>
    engine::Task<ApiResponse<T>> GetAsync(const std::string& path, const RequestOptions& options,
                                          ConfigurationPtr configuration = nullptr,
                                          engine::CancellationToken cancellationToken = {}) {
        return Call<T>(HttpMethod::Get, path, options, std::move(configuration), std::move(cancellationToken));
    }
    template <typename T>
    engine::Task<ApiResponse<T>> PostAsync(const std::string& path, const RequestOptions& options,
                                           ConfigurationPtr configuration = nullptr,
                                           engine::CancellationToken cancellationToken = {}) {
        return Call<T>(HttpMethod::Post, path, options, std::move(configuration), std::move(cancellationToken));
    }
    template <typename T>
    engine::Task<ApiResponse<T>> PutAsync(const std::string& path, const RequestOptions& options,
                                          ConfigurationPtr configuration = nullptr,
                                          engine::CancellationToken cancellationToken = {}) {
        return Call<T>(HttpMethod::Put, path, options, std::move(configuration), std::move(cancellationToken));
    }
    template <typename T>
    engine::Task<ApiResponse<T>> DeleteAsync(const std::string& path, const RequestOptions& options,
                                             ConfigurationPtr configuration = nullptr,
                                             engine::CancellationToken cancellationToken = {}) {
        return Call<T>(HttpMethod::Delete, path, options, std::move(configuration), std::move(cancellationToken));
    }
    template <typename T>
    engine::Task<ApiResponse<T>> HeadAsync(const std::string& path, const RequestOptions& options,
                                           ConfigurationPtr configuration = nullptr,
                                           engine::CancellationToken cancellationToken = {}) {
        return Call<T>(HttpMethod::Head, path, options, std::move(configuration), std::move(cancellationToken));
    }
    template <typename T>
    engine::Task<ApiResponse<T>> OptionsAsync(const std::string& path, const RequestOptions& options,
                                              ConfigurationPtr configuration = nullptr,
                                              engine::CancellationToken cancellationToken = {}) {
        return Call<T>(HttpMethod::Options, path, options, std::move(configuration), std::move(cancellationToken));
    }
    template <typename T>
    engine::Task<ApiResponse<T>> PatchAsync(const std::string& path, const RequestOptions& options,
                                            ConfigurationPtr configuration = nullptr,
                                            engine::CancellationToken cancellationToken = {}) {
        return Call<T>(HttpMethod::Patch, path, options, std::move(configuration), std::move(cancellationToken));
    }

    // Starts one request; the task delivers the reply read as the result
    // type says. Argument errors are raised here, before a task exists.
    virtual engine::Task<std::shared_ptr<IApiResponse>> SendAsync(HttpMethod method, const std::string& path,
                                                                  const RequestOptions& options,
                                                                  ConfigurationPtr configuration,
                                                                  const ResultType& resultType,
                                                                  engine::CancellationToken cancellationToken) = 0;

    // The verb method for a verb given as a value.
    template <typename T>
    engine::Task<ApiResponse<T>> Call(HttpMethod method, const std::string& path, const RequestOptions& options,
                                      ConfigurationPtr configuration, engine::CancellationToken token) {
        engine::Task<std::shared_ptr<IApiResponse>> sent =
            SendAsync(method, path, options, std::move(configuration), ResultType::Of<T>(), std::move(token));
        return sent.Then([](engine::Task<std::shared_ptr<IApiResponse>> done) {
            return std::move(static_cast<ApiResponse<T>&>(*done.Result()));
        });
    }
};

// The executor of the REST core. Every call builds its request from the
// options and the configuration, sends it through a client of its own on
// the base address, hands the request and the reply to the request logger,
// decodes the reply and returns it as an ApiResponse. No status and no
// transport failure raises an error: deciding what failed is the endpoint's
// exception factory's job. Holds nothing that calls change, so one executor
// serves concurrent calls; one made with std::make_shared stays alive until
// its non-blocking calls end.
class ApiClient : public ISynchronousClient,
                  public IAsynchronousClient,
                  public std::enable_shared_from_this<ApiClient> {
public:
    // On the base address of the process-wide default configuration.
    ApiClient();
    // An absent or empty base address: "basePath cannot be empty".
    explicit ApiClient(const std::optional<std::string>& basePath);
    ~ApiClient() override = default;

    std::shared_ptr<IApiResponse> Send(HttpMethod method, const std::string& path, const RequestOptions& options,
                                       ConfigurationPtr configuration, const ResultType& resultType) override;
    engine::Task<std::shared_ptr<IApiResponse>> SendAsync(HttpMethod method, const std::string& path,
                                                          const RequestOptions& options, ConfigurationPtr configuration,
                                                          const ResultType& resultType,
                                                          engine::CancellationToken cancellationToken) override;

    const std::string& BaseUrl() const { return _baseUrl; }
    const JsonSerializerSettings& SerializerSettings() const { return _serializerSettings; }
    void SetSerializerSettings(JsonSerializerSettings settings) { _serializerSettings = settings; }

    // The transport's verb; a value outside the known verbs is an argument error.
    static http::Method Method(HttpMethod method);

    // The request as the transport holds it, its codec made from the
    // serializer settings and the configuration.
    http::RestRequest NewRequest(HttpMethod method, const std::string* path, const RequestOptions* options,
                                 const IReadableConfiguration* configuration, const CustomJsonCodec& codec) const;

    void InterceptRequest(const http::RestRequest& request) { OnRequestIntercept(request); }
    void InterceptResponse(const http::RestRequest& request, const http::RestResponse& response) {
        OnResponseIntercept(request, response);
    }

protected:
    // Hand the request before sending and the reply after receiving to the
    // request logger; a subclass may add to them.
    virtual void OnRequestIntercept(const http::RestRequest& request);
    virtual void OnResponseIntercept(const http::RestRequest& request, const http::RestResponse& response);

private:
    struct Call;
    std::shared_ptr<Call> Prepare(HttpMethod method, const std::string& path, const RequestOptions& options,
                                  ConfigurationPtr configuration, const ResultType& resultType);
    std::shared_ptr<IApiResponse> Finish(Call& call, http::Response response);

    std::string _baseUrl;
    JsonSerializerSettings _serializerSettings;
};

// Policies that would run a send again after a failure. Nothing in the
// world sets them, so every call is sent exactly once. A policy gets the
// send and gives the final answer; a throw from it is the final failure,
// reported as an answer without HTTP status.
class RetryConfiguration {
public:
    using Policy = std::function<http::Response(const std::function<http::Response()>& send)>;
    using AsyncPolicy =
        std::function<engine::Task<http::Response>(const std::function<engine::Task<http::Response>()>& send)>;

    static const Policy& RetryPolicy();
    static void SetRetryPolicy(Policy policy);
    static const AsyncPolicy& AsyncRetryPolicy();
    static void SetAsyncRetryPolicy(AsyncPolicy policy);
};

}  // namespace Com::Nortaq::ZDClient::Client
