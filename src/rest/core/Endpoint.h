#pragma once

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Exceptions.h"
#include "platform/engine/Task.h"
#include "rest/core/ApiClient.h"
#include "rest/core/ApiException.h"
#include "rest/core/ClientUtils.h"
#include "rest/core/Configuration.h"
#include "rest/core/ExceptionFactory.h"
#include "rest/core/IApiAccessor.h"
#include "rest/core/ModelBase.h"
#include "rest/core/RequestOptions.h"

namespace Com::Nortaq::ZDClient::Client {

// The fixed parts of one REST operation: its name (for errors and the
// exception factory), verb, path below the service's base address with
// "{name}" placeholders, the content types it offers (none, or
// "application/json" for an operation with a body) and the types it accepts.
struct Operation {
    std::string_view name;
    HttpMethod verb;
    std::string_view path;
    std::vector<std::string> contentTypes;
    std::vector<std::string> accepts;
};

enum class Need { Optional, Required };

// One call's parameters, given in the operation's parameter order. A
// required parameter that can be absent (text, list, model) and is absent
// makes the call fail before anything is sent; the first one in order is
// the one named. Optional parameters are sent only when present.
class Arguments {
public:
    // Replaces the "{name}" placeholder of the path; always required.
    template <typename V>
    Arguments& Path(const std::string& name, const V& value) {
        if (Present(name, value, Need::Required)) path_[name] = ClientUtils::ParameterToString(value);
        return *this;
    }
    // A list travels as one value with its items joined by ",". A missing
    // required value is reported by `parameter`, the parameter's own name,
    // where it differs from the key ("landUrl" sent as "land_url").
    template <typename V>
    Arguments& Query(const std::string& name, const V& value, Need need = Need::Optional,
                     const std::string& parameter = {}) {
        if (Present(parameter.empty() ? name : parameter, value, need))
            query_.Add(ClientUtils::ParameterToMultiMap("", name, value));
        return *this;
    }
    // Always optional ("X-API-VERSION").
    template <typename V>
    Arguments& Header(const std::string& name, const V& value) {
        if (Present(name, value, Need::Optional)) headers_.Add(name, ClientUtils::ParameterToString(value));
        return *this;
    }
    // The body, written as JSON.
    template <typename V>
    Arguments& Body(const std::string& name, const V& value, Need need = Need::Required) {
        if (Present(name, value, need)) data_ = RequestData(detail::Present(value));
        return *this;
    }

    // The first required parameter that is absent.
    const std::optional<std::string>& Missing() const { return missing_; }

    // The options in the order the request is built: "Content-Type" and
    // "Accept" first, then path, query, header parameters and the body.
    RequestOptions ToOptions(const Operation& operation) const;

private:
    template <typename V>
    bool Present(const std::string& name, const V& value, Need need) {
        if (!detail::IsAbsent(value)) return true;
        if (need == Need::Required && !missing_) missing_ = name;
        return false;
    }

    std::map<std::string, std::string> path_;
    Multimap<std::string, std::string> query_;
    Multimap<std::string, std::string> headers_;
    std::optional<RequestData> data_;
    std::optional<std::string> missing_;
};

// The shared implementation of every endpoint class. An endpoint class
// derives from Endpoint<itself> and its interfaces, inherits the four
// constructors and declares its operations once each, as rows of one list
// that ZDCLIENT_REST_OPERATION (below) turns into the four forms of each.
//
// An endpoint adds no authorisation of its own, never retries or caches,
// and keeps no per-call state, so one object serves concurrent calls.
template <typename Derived>
class Endpoint : public virtual IApiAccessor {
public:
    // For the endpoint classes, in whose scope the name Client is the
    // executor's accessor rather than this namespace.
    template <typename T>
    using Response = ::Com::Nortaq::ZDClient::Client::ApiResponse<T>;
    using Token = engine::CancellationToken;
    using Arguments = ::Com::Nortaq::ZDClient::Client::Arguments;
    using Operation = ::Com::Nortaq::ZDClient::Client::Operation;
    using HttpMethod = ::Com::Nortaq::ZDClient::Client::HttpMethod;
    using Need = ::Com::Nortaq::ZDClient::Client::Need;

    // On the process-wide default configuration's base address.
    Endpoint() : Endpoint(std::optional<std::string>()) {}
    // The default configuration with this base address over it.
    explicit Endpoint(const std::optional<std::string>& basePath) {
        auto own = std::make_shared<ZDClient::Client::Configuration>();
        own->SetBasePath(basePath);
        Adopt(ZDClient::Client::Configuration::MergeConfigurations(GlobalConfiguration::Instance(), own));
    }
    // The default configuration with the caller's over it; the caller's
    // object is not kept, so later changes to it do not reach this one.
    explicit Endpoint(const std::shared_ptr<ZDClient::Client::Configuration>& configuration) {
        if (!configuration) throw engine::ArgumentNullException("configuration");
        Adopt(ZDClient::Client::Configuration::MergeConfigurations(GlobalConfiguration::Instance(), configuration));
    }
    // Exactly these executors and settings, not merged.
    Endpoint(std::shared_ptr<ISynchronousClient> client, std::shared_ptr<IAsynchronousClient> asyncClient,
             std::shared_ptr<IReadableConfiguration> configuration) {
        if (!client) throw engine::ArgumentNullException("client");
        if (!asyncClient) throw engine::ArgumentNullException("asyncClient");
        if (!configuration) throw engine::ArgumentNullException("configuration");
        client_ = std::move(client);
        asyncClient_ = std::move(asyncClient);
        configuration_ = std::move(configuration);
        exceptionFactory_ = ZDClient::Client::Configuration::DefaultExceptionFactory;
    }

    std::shared_ptr<IReadableConfiguration> Configuration() const override { return configuration_; }
    void SetConfiguration(std::shared_ptr<IReadableConfiguration> configuration) override {
        configuration_ = std::move(configuration);
    }
    std::string GetBasePath() const override { return configuration_->BasePath().value_or(""); }
    // Refuses a factory that combines several callbacks.
    const ExceptionFactory& GetExceptionFactory() const override {
        CheckSingle(exceptionFactory_);
        return exceptionFactory_;
    }
    void SetExceptionFactory(ExceptionFactory factory) override { exceptionFactory_ = std::move(factory); }

    const std::shared_ptr<ISynchronousClient>& Client() const { return client_; }
    void SetClient(std::shared_ptr<ISynchronousClient> client) { client_ = std::move(client); }
    const std::shared_ptr<IAsynchronousClient>& AsynchronousClient() const { return asyncClient_; }
    void SetAsynchronousClient(std::shared_ptr<IAsynchronousClient> client) { asyncClient_ = std::move(client); }

protected:
    // The blocking request: the required check, the call, the exception
    // factory; the whole response.
    template <typename T>
    ApiResponse<T> Invoke(const Operation& operation, const Arguments& arguments) {
        if (arguments.Missing())
            throw MissingRequiredParameter(*arguments.Missing(), ClassName(), std::string(operation.name));
        ApiResponse<T> response = client_->template Call<T>(operation.verb, std::string(operation.path),
                                                            arguments.ToOptions(operation), configuration_);
        if (const ExceptionFactory& factory = GetExceptionFactory()) {
            if (std::exception_ptr error = factory(std::string(operation.name), response))
                std::rethrow_exception(error);
        }
        return response;
    }

    // The non-blocking request. Every failure, a missing parameter included,
    // comes through the task; the factory runs on the thread that completes
    // the exchange.
    template <typename T>
    engine::Task<ApiResponse<T>> InvokeAsync(const Operation& operation, const Arguments& arguments, Token token) {
        try {
            if (arguments.Missing())
                throw MissingRequiredParameter(*arguments.Missing(), ClassName(), std::string(operation.name));
            engine::Task<ApiResponse<T>> sent =
                asyncClient_->template Call<T>(operation.verb, std::string(operation.path),
                                               arguments.ToOptions(operation), configuration_, std::move(token));
            return sent.Then(
                [factory = exceptionFactory_, name = std::string(operation.name)](engine::Task<ApiResponse<T>> done) {
                    ApiResponse<T> response = done.Result();
                    CheckSingle(factory);
                    if (factory) {
                        if (std::exception_ptr error = factory(name, response)) std::rethrow_exception(error);
                    }
                    return response;
                });
        } catch (...) {
            return engine::Tasks::FromException<ApiResponse<T>>(std::current_exception());
        }
    }

    template <typename T>
    static std::optional<T> DataOf(const ApiResponse<T>& response) {
        return response.Data();
    }
    template <typename T>
    static engine::Task<std::optional<T>> DataOf(engine::Task<ApiResponse<T>> task) {
        return task.Then([](engine::Task<ApiResponse<T>> done) { return done.Result().Data(); });
    }

    static std::string ClassName() { return Model::detail::ShortTypeName(typeid(Derived)); }

private:
    static void CheckSingle(const ExceptionFactory& factory) {
        if (factory.Count() > 1)
            throw engine::InvalidOperationException("Multicast delegate for ExceptionFactory is unsupported.");
    }

    void Adopt(std::shared_ptr<IReadableConfiguration> merged) {
        configuration_ = std::move(merged);
        client_ = std::make_shared<ApiClient>(configuration_->BasePath());
        asyncClient_ = std::make_shared<ApiClient>(configuration_->BasePath());
        exceptionFactory_ = ZDClient::Client::Configuration::DefaultExceptionFactory;
    }

    ExceptionFactory exceptionFactory_;
    std::shared_ptr<IAsynchronousClient> asyncClient_;
    std::shared_ptr<ISynchronousClient> client_;
    std::shared_ptr<IReadableConfiguration> configuration_;
};

}  // namespace Com::Nortaq::ZDClient::Client

// One operation, four methods. C++ cannot make the four names of an
// operation (Name, NameWithHttpInfo, NameAsync, NameWithHttpInfoAsync) from
// a template, so each endpoint header keeps a list of its operations, one
// row each, and expands the list in the interfaces and in the class:
//
//   #define ZD_ASSETS_API_OPERATIONS(OPERATION)
//       OPERATION(GetItems, Model::ZDItemsResponse,
//                 (HttpMethod::Get, "/zd-assets/getUserAssets/{userId}", {}, {"application/json"}),
//                 (std::int64_t userId), (userId), Arguments().Path("userId", userId))
//       OPERATION(...)
//
//   (each line of the #define but the last ends in a backslash)
//
//   ZDCLIENT_REST_INTERFACES(ZDAssetsApi, ZD_ASSETS_API_OPERATIONS);
//
//   class ZDAssetsApi : public Client::Endpoint<ZDAssetsApi>, public IZDAssetsApi {
//   public:
//       using Endpoint::Endpoint;
//       ZD_ASSETS_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
//   };
//
// A row is: the operation's name; the type of its data (one name: an alias
// for a type with a comma in it); its Operation row without the name (verb,
// path, content types, accepted types); its parameters; their names in the
// same order; and the expression that makes the call's Arguments from them.
// The non-blocking forms take a cancellation token after the parameters.

// The interfaces of the endpoint class Name: INameSync with the blocking
// forms, INameAsync with the non-blocking ones and IName with both.
#define ZDCLIENT_REST_INTERFACES(Name, OPERATIONS)                                        \
    class I##Name##Sync : public virtual ::Com::Nortaq::ZDClient::Client::IApiAccessor {  \
    public:                                                                               \
        OPERATIONS(ZDCLIENT_REST_SYNC)                                                    \
    };                                                                                    \
    class I##Name##Async : public virtual ::Com::Nortaq::ZDClient::Client::IApiAccessor { \
    public:                                                                               \
        OPERATIONS(ZDCLIENT_REST_ASYNC)                                                   \
    };                                                                                    \
    class I##Name : public I##Name##Sync, public I##Name##Async {}

// The interface's blocking forms.
#define ZDCLIENT_REST_SYNC(Name, Result, Route, Parameters, Names, ...) \
    virtual std::optional<Result> Name Parameters = 0;                  \
    virtual ::Com::Nortaq::ZDClient::Client::ApiResponse<Result> Name##WithHttpInfo Parameters = 0;

// The interface's non-blocking forms.
#define ZDCLIENT_REST_ASYNC(Name, Result, Route, Parameters, Names, ...)                                 \
    virtual ::engine::Task<std::optional<Result>> Name##Async ZDCLIENT_REST_WITH_TOKEN_ Parameters = 0;  \
    virtual ::engine::Task<::Com::Nortaq::ZDClient::Client::ApiResponse<Result>> Name##WithHttpInfoAsync \
        ZDCLIENT_REST_WITH_TOKEN_ Parameters = 0;

// In the endpoint class: the Operation row kName, the one function
// NameArguments that makes the call's Arguments, and the four overrides,
// which reach the request only through Invoke and InvokeAsync.
#define ZDCLIENT_REST_OPERATION(Name, Result, Route, Parameters, Names, ...)                                 \
    inline static const Operation k##Name{#Name, ZDCLIENT_REST_UNPACK_ Route};                               \
    static Arguments Name##Arguments Parameters {                                                            \
        return __VA_ARGS__;                                                                                  \
    }                                                                                                        \
    std::optional<Result> Name Parameters override {                                                         \
        return DataOf(Name##WithHttpInfo Names);                                                             \
    }                                                                                                        \
    Response<Result> Name##WithHttpInfo Parameters override {                                                \
        return Invoke<Result>(k##Name, Name##Arguments Names);                                               \
    }                                                                                                        \
    ::engine::Task<std::optional<Result>> Name##Async ZDCLIENT_REST_WITH_TOKEN_ Parameters override {        \
        return DataOf(Name##WithHttpInfoAsync ZDCLIENT_REST_PASS_TOKEN_ Names);                              \
    }                                                                                                        \
    ::engine::Task<Response<Result>> Name##WithHttpInfoAsync ZDCLIENT_REST_WITH_TOKEN_ Parameters override { \
        return InvokeAsync<Result>(k##Name, Name##Arguments Names, cancellationToken);                       \
    }

#define ZDCLIENT_REST_UNPACK_(...) __VA_ARGS__
#define ZDCLIENT_REST_WITH_TOKEN_(...) (__VA_ARGS__ __VA_OPT__(, )::engine::CancellationToken cancellationToken = {})
#define ZDCLIENT_REST_PASS_TOKEN_(...) (__VA_ARGS__ __VA_OPT__(, ) cancellationToken)
