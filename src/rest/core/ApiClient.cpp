#include "rest/core/ApiClient.h"

#include <utility>

#include "platform/engine/Exceptions.h"
#include "platform/engine/Statics.h"
#include "platform/http/Url.h"
#include "rest/core/ClientUtils.h"
#include "rest/core/Configuration.h"
#include "rest/core/HttpLogger.h"

namespace Com::Nortaq::ZDClient::Client {

namespace {

RetryConfiguration::Policy& RetryPolicySlot() {
    static engine::ResettableStatic<RetryConfiguration::Policy> slot;
    return *slot;
}

RetryConfiguration::AsyncPolicy& AsyncRetryPolicySlot() {
    static engine::ResettableStatic<RetryConfiguration::AsyncPolicy> slot;
    return *slot;
}

// "http://user:password@proxy:3128" from the proxy's address and credentials.
std::string ProxyAddress(const WebProxy& proxy) {
    if (!proxy.Username) return proxy.Address;
    std::string credentials = http::Url::Escape(*proxy.Username);
    if (proxy.Password) credentials += ":" + http::Url::Escape(*proxy.Password);
    std::size_t scheme = proxy.Address.find("://");
    std::size_t at = scheme == std::string::npos ? 0 : scheme + 3;
    std::string address = proxy.Address;
    address.insert(at, credentials + "@");
    return address;
}

http::RestClientOptions ClientOptions(const IReadableConfiguration& configuration) {
    http::RestClientOptions options;
    options.timeout = std::chrono::milliseconds(configuration.Timeout() > 0 ? configuration.Timeout() : 0);
    if (configuration.Proxy()) options.proxy = ProxyAddress(*configuration.Proxy());
    if (configuration.UserAgent()) options.userAgent = configuration.UserAgent();
    if (const auto& certificates = configuration.ClientCertificates(); certificates && !certificates->empty()) {
        // The transport presents one certificate: the first.
        options.clientCertificate = certificates->front();
    }
    return options;
}

http::Response FailedSend(const std::exception& error) {
    http::Response response;
    response.error = error.what();
    return response;
}

}  // namespace

const RetryConfiguration::Policy& RetryConfiguration::RetryPolicy() {
    return RetryPolicySlot();
}

void RetryConfiguration::SetRetryPolicy(Policy policy) {
    RetryPolicySlot() = std::move(policy);
}

const RetryConfiguration::AsyncPolicy& RetryConfiguration::AsyncRetryPolicy() {
    return AsyncRetryPolicySlot();
}

void RetryConfiguration::SetAsyncRetryPolicy(AsyncPolicy policy) {
    AsyncRetryPolicySlot() = std::move(policy);
}

// Everything one call needs after its request is built; shared with the
// continuation of a non-blocking call.
struct ApiClient::Call {
    std::shared_ptr<ApiClient> keepAlive;
    ApiClient* client;
    const ResultType* resultType;
    std::shared_ptr<CustomJsonCodec> codec;
    http::RestClient rest;
    http::RestRequest request;
};

ApiClient::ApiClient() : _baseUrl(GlobalConfiguration::Instance()->BasePath().value_or("")) {}

ApiClient::ApiClient(const std::optional<std::string>& basePath) {
    if (!basePath || basePath->empty()) throw engine::ArgumentException("basePath cannot be empty", "basePath");
    _baseUrl = *basePath;
}

http::Method ApiClient::Method(HttpMethod method) {
    // The transport numbers its verbs the same way.
    const int number = static_cast<int>(method);
    if (number < static_cast<int>(HttpMethod::Get) || number > static_cast<int>(HttpMethod::Patch))
        throw engine::ArgumentOutOfRangeException("method");
    return static_cast<http::Method>(number);
}

http::RestRequest ApiClient::NewRequest(HttpMethod method, const std::string* path, const RequestOptions* options,
                                        const IReadableConfiguration* configuration,
                                        const CustomJsonCodec& codec) const {
    if (path == nullptr) throw engine::ArgumentNullException("path");
    if (options == nullptr) throw engine::ArgumentNullException("options");
    if (configuration == nullptr) throw engine::ArgumentNullException("configuration");

    http::RestRequest request(*path, Method(method));
    for (const auto& [name, value] : options->PathParameters) request.AddUrlSegment(name, value);
    for (const auto& [name, values] : options->QueryParameters) {
        for (const std::string& value : values) request.AddQueryParameter(name, value);
    }
    if (const auto& defaults = configuration->DefaultHeaders()) {
        for (const auto& [name, value] : *defaults) request.AddHeader(name, value);
    }
    for (const auto& [name, values] : options->HeaderParameters) {
        for (const std::string& value : values) request.AddHeader(name, value);
    }
    for (const auto& [name, value] : options->FormParameters) request.AddFormParameter(name, value);
    if (options->Data) {
        if (const std::shared_ptr<Stream>& stream = options->Data->stream()) {
            std::vector<std::uint8_t> bytes = ClientUtils::ReadAsBytes(*stream);
            std::string mediaType = "application/octet-stream";
            std::vector<std::string> contentTypes;
            if (options->HeaderParameters.TryGetValue("Content-Type", &contentTypes) && !contentTypes.empty())
                mediaType = contentTypes.front();
            request.AddRawBody(std::string(bytes.begin(), bytes.end()), std::move(mediaType));
        } else {
            request.AddJsonBody(options->Data->Write(codec));
        }
    }
    for (const auto& [name, streams] : options->FileParameters) {
        for (const std::shared_ptr<Stream>& stream : streams) {
            std::optional<std::filesystem::path> file = stream->FilePath();
            request.AddFile({name, ClientUtils::ReadAsBytes(*stream),
                             file ? file->filename().string() : std::string("no_file_name_provided")});
        }
    }
    for (const http::Cookie& cookie : options->Cookies) request.AddCookie(cookie.name, cookie.value);
    return request;
}

std::shared_ptr<ApiClient::Call> ApiClient::Prepare(HttpMethod method, const std::string& path,
                                                    const RequestOptions& options, ConfigurationPtr configuration,
                                                    const ResultType& resultType) {
    if (!configuration) configuration = GlobalConfiguration::Instance();
    auto codec = std::make_shared<CustomJsonCodec>(_serializerSettings, configuration);
    http::RestRequest request = NewRequest(method, &path, &options, configuration.get(), *codec);
    auto call =
        std::make_shared<Call>(Call{weak_from_this().lock(), this, &resultType, std::move(codec),
                                    http::RestClient(_baseUrl, ClientOptions(*configuration)), std::move(request)});
    InterceptRequest(call->request);
    return call;
}

std::shared_ptr<IApiResponse> ApiClient::Finish(Call& call, http::Response response) {
    std::unique_ptr<http::RestResponse> reply = call.resultType->decode(std::move(response), *call.codec);
    InterceptResponse(call.request, *reply);
    return call.resultType->toApiResponse(*reply);
}

std::shared_ptr<IApiResponse> ApiClient::Send(HttpMethod method, const std::string& path, const RequestOptions& options,
                                              ConfigurationPtr configuration, const ResultType& resultType) {
    std::shared_ptr<Call> call = Prepare(method, path, options, std::move(configuration), resultType);
    http::Response response;
    if (const RetryConfiguration::Policy& policy = RetryConfiguration::RetryPolicy()) {
        try {
            response = policy([&] { return call->rest.Send(call->request); });
        } catch (const std::exception& error) {
            response = FailedSend(error);
        }
    } else {
        response = call->rest.Send(call->request);
    }
    return Finish(*call, std::move(response));
}

engine::Task<std::shared_ptr<IApiResponse>> ApiClient::SendAsync(HttpMethod method, const std::string& path,
                                                                 const RequestOptions& options,
                                                                 ConfigurationPtr configuration,
                                                                 const ResultType& resultType,
                                                                 engine::CancellationToken cancellationToken) {
    std::shared_ptr<Call> call = Prepare(method, path, options, std::move(configuration), resultType);
    engine::Task<http::Response> sent;
    if (const RetryConfiguration::AsyncPolicy& policy = RetryConfiguration::AsyncRetryPolicy()) {
        sent = policy([call, cancellationToken] { return call->rest.SendAsync(call->request, cancellationToken); });
    } else {
        sent = call->rest.SendAsync(call->request, cancellationToken);
    }
    // The reply is read, logged and turned into the response on the thread
    // that completed the exchange.
    const bool retried = bool(RetryConfiguration::AsyncRetryPolicy());
    return sent.Then([call, retried](engine::Task<http::Response> done) {
        if (retried && done.IsFaulted() && !done.IsCanceled()) {
            try {
                done.Result();
            } catch (const std::exception& error) {
                return call->client->Finish(*call, FailedSend(error));
            }
        }
        return call->client->Finish(*call, done.Result());
    });
}

void ApiClient::OnRequestIntercept(const http::RestRequest& request) {
    HttpLogger::LogRequest(_baseUrl, request);
}

void ApiClient::OnResponseIntercept(const http::RestRequest& request, const http::RestResponse& response) {
    HttpLogger::LogResponse(_baseUrl, request, response);
}

}  // namespace Com::Nortaq::ZDClient::Client
