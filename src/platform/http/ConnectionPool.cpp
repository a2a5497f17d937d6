#include "platform/http/ConnectionPool.h"

#include <new>

#include "platform/engine/Statics.h"

namespace http::detail {

namespace {

void Close(CurlHandles handles) {
    curl_easy_cleanup(handles.easy);
    curl_multi_cleanup(handles.multi);
}

}  // namespace

ConnectionPool& ConnectionPool::Instance() {
    // Never destroyed: a worker may still hand a slot back while the process
    // exits, after function statics are gone.
    static ConnectionPool* pool = new ConnectionPool();
    return *pool;
}

ConnectionPool::ConnectionPool() {
    // Runs once, under the function-static guard, before any handle exists.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    engine::Statics::Register([this] { CloseIdle(); });
}

CurlHandles ConnectionPool::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            CurlHandles handles = idle_.back();
            idle_.pop_back();
            return handles;
        }
    }
    CurlHandles handles{curl_multi_init(), curl_easy_init()};
    if (handles.multi == nullptr || handles.easy == nullptr) {
        Close(handles);
        throw std::bad_alloc();
    }
    return handles;
}

void ConnectionPool::Release(CurlHandles handles) {
    // Drops the options of the last request, which point into its memory;
    // the connections stay.
    curl_easy_reset(handles.easy);
    {
        std::lock_guard lock(mutex_);
        if (idle_.size() < kMaxIdle) {
            idle_.push_back(handles);
            return;
        }
    }
    Close(handles);
}

void ConnectionPool::CloseIdle() {
    std::vector<CurlHandles> idle;
    {
        std::lock_guard lock(mutex_);
        idle.swap(idle_);
    }
    for (CurlHandles handles : idle) Close(handles);
}

}  // namespace http::detail
