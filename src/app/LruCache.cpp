/*
 * Pairs a list of keys in order of use with a map from key to list position and picture. With
 * capacity 2, putting A and B, getting A and then putting C evicts B.
 */
#include "app/LruCache.h"

#include "platform/engine/Log.h"

LruCache::LruCache(int capacity) : _capacity(capacity < 1 ? 1 : capacity) {}

engine::Ref<engine::Texture2D> LruCache::Get(std::string_view key) {
    auto it = _cache.find(std::string(key));
    if (it == _cache.end()) return {};
    engine::Log::Info("LruCache.Get - key " + std::string(key) + " found");
    // splice relinks the node without copying it, so the iterator stored in the map stays valid.
    _list.splice(_list.begin(), _list, it->second.first);
    return it->second.second;
}

void LruCache::Put(const std::string& key, engine::Texture2D* picture) {
    auto it = _cache.find(key);
    if (it != _cache.end()) {
        _list.splice(_list.begin(), _list, it->second.first);
        it->second.second = engine::Ref<engine::Texture2D>(picture);
        return;
    }
    if (static_cast<int>(_cache.size()) >= _capacity) {
        // This refers into the list, so the map entry is found and erased before pop_back frees
        // the string.
        const std::string& oldest = _list.back();
        auto victim = _cache.find(oldest);
        engine::Texture2D* evicted = victim->second.second.Get();
        _cache.erase(victim);
        _list.pop_back();
        engine::Destroy(evicted);
    }
    _list.push_front(key);
    _cache.emplace(key, std::make_pair(_list.begin(), engine::Ref<engine::Texture2D>(picture)));
}
