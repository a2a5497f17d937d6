#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rest/core/IApiResponse.h"

namespace Com::Nortaq::ZDClient::Client {

// Decides after a call whether its answer is a failure: given the
// operation's name and the response, it gives the error to raise, or none.
// Like an event handler it can hold several callbacks (Combine); an empty
// factory holds none.
class ExceptionFactory {
public:
    using Callback = std::function<std::exception_ptr(const std::string& methodName, const IApiResponse& response)>;

    ExceptionFactory() = default;
    ExceptionFactory(Callback callback) {
        if (callback) callbacks_.push_back(std::move(callback));
    }

    // Both factories' callbacks, first's before second's.
    static ExceptionFactory Combine(const ExceptionFactory& first, const ExceptionFactory& second) {
        ExceptionFactory combined = first;
        combined.callbacks_.insert(combined.callbacks_.end(), second.callbacks_.begin(), second.callbacks_.end());
        return combined;
    }

    explicit operator bool() const { return !callbacks_.empty(); }
    // How many callbacks it holds.
    std::size_t Count() const { return callbacks_.size(); }

    // Runs every callback in order; the last one's error is the result.
    std::exception_ptr operator()(const std::string& methodName, const IApiResponse& response) const {
        std::exception_ptr error;
        for (const Callback& callback : callbacks_) error = callback(methodName, response);
        return error;
    }

private:
    std::vector<Callback> callbacks_;
};

}  // namespace Com::Nortaq::ZDClient::Client
