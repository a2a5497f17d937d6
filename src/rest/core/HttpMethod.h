#pragma once

namespace Com::Nortaq::ZDClient::Client {

// The verbs of the client core.
enum class HttpMethod { Get = 0, Post = 1, Put = 2, Delete = 3, Head = 4, Options = 5, Patch = 6 };

}  // namespace Com::Nortaq::ZDClient::Client
