/*
 * Lets code such as HttpLogger read an endpoint's configuration and base address without knowing
 * its concrete class.
 */
#pragma once

#include <memory>
#include <string>

#include "rest/core/ExceptionFactory.h"
#include "rest/core/IReadableConfiguration.h"

namespace Com::Nortaq::ZDClient::Client {

// What every endpoint class offers besides its operations.
class IApiAccessor {
public:
    virtual ~IApiAccessor() = default;

    // May be null: HttpLogger tests the pointer and then logs no default headers.
    virtual std::shared_ptr<IReadableConfiguration> Configuration() const = 0;
    virtual void SetConfiguration(std::shared_ptr<IReadableConfiguration> configuration) = 0;
    virtual std::string GetBasePath() const = 0;
    virtual const ExceptionFactory& GetExceptionFactory() const = 0;
    virtual void SetExceptionFactory(ExceptionFactory factory) = 0;
};

}  // namespace Com::Nortaq::ZDClient::Client
