#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace json {

// Why a text could not be read: a message for the log, naming the place in
// the document ("user.games[2].id") where that helps.
struct Error {
    std::string message;
};

// The place of the value a read's message is about ("user.games[2].id"),
// without the problem found there; empty for text that is not JSON, a
// missing key or a wrong top-level value. For a caller that must not repeat
// the problem, which may quote the text read.
std::string_view ErrorPlace(std::string_view message);

// The outcome of reading: the value, or the error. A failed read is normal
// (a bad reply, a bad host message), so the caller tests the result instead
// of catching anything.
template <typename T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; asking a failed result for it is a programming error.
    T& value() & { return Checked(*this); }
    const T& value() const& { return Checked(*this); }
    T&& value() && { return std::move(Checked(*this)); }
    T* operator->() { return &Checked(*this); }
    const T* operator->() const { return &Checked(*this); }
    T& operator*() & { return Checked(*this); }
    const T& operator*() const& { return Checked(*this); }

    // The message of a failed result; empty for a successful one.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }

private:
    template <typename Self>
    static auto& Checked(Self& self) {
        if (!self.ok()) throw std::logic_error("json::Result has no value: " + std::get<1>(self.state_).message);
        return std::get<0>(self.state_);
    }

    std::variant<T, Error> state_;
};

}  // namespace json
