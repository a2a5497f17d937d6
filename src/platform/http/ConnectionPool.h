#pragma once

#include <curl/curl.h>

#include <mutex>
#include <vector>

namespace http::detail {

// One transfer slot: an easy handle and the multi handle that drives it. The
// multi handle's connection cache keeps connections open after a transfer,
// so the next request to the same host on this slot skips the handshake.
struct CurlHandles {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
};

// The process-wide set of idle slots. Sequential requests get the slot used
// last, whose connections are warm; concurrent requests each get a slot of
// their own. Initialises libcurl once, on first use.
class ConnectionPool {
public:
    static ConnectionPool& Instance();

    CurlHandles Acquire();
    void Release(CurlHandles handles);
    // Closes every idle slot and its connections (a fresh world starts with none).
    void CloseIdle();

private:
    ConnectionPool();

    // More idle slots than this are closed when released.
    static constexpr std::size_t kMaxIdle = 8;

    std::mutex mutex_;
    std::vector<CurlHandles> idle_;
};

}  // namespace http::detail
