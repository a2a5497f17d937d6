#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/engine/Asset.h"
#include "platform/engine/Ref.h"

// A fixed-capacity cache of downloaded pictures keyed by their address, with
// least-recently-used eviction. The cache owns what it holds: an evicted
// picture is destroyed, so every handle to it reads as absent afterwards.
class LruCache {
public:
    // A capacity below 1 is taken as 1, so the cache always has room for the
    // picture just put.
    explicit LruCache(int capacity);

    // The picture under the key, now the most recently used; absent when the
    // key was never put or its picture is gone.
    engine::Ref<engine::Texture2D> Get(std::string_view key);

    // Stores the picture as the most recently used. A new key may evict the
    // least recently used entry (destroying its picture); a known key takes the
    // new picture and the old one is left to whoever still holds it.
    void Put(const std::string& key, engine::Texture2D* picture);

    int Count() const { return static_cast<int>(_cache.size()); }

private:
    int _capacity;
    std::list<std::string> _list;  // most recently used first
    std::unordered_map<std::string, std::pair<std::list<std::string>::iterator, engine::Ref<engine::Texture2D>>> _cache;
};
