#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

// A caller passed an argument the operation cannot take. `ParamName` names it.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// A required argument was absent.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
    ArgumentNullException(const std::string& paramName, const std::string& message)
        : ArgumentException(message, paramName) {}
};

// An argument outside the values the operation knows.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(const std::string& paramName)
        : ArgumentException("Specified argument was out of the range of valid values. (Parameter '" + paramName + "')",
                            paramName) {}
};

// The call is not valid in the object's present state or with these values.
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

// The message of a stored error, for the log; "unknown error" when it
// carries none.
inline std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) return "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace engine
