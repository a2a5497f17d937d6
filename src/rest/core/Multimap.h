#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Exceptions.h"

namespace Com::Nortaq::ZDClient::Client {

namespace detail {

// An absent value: an empty optional or a null pointer. Other values are
// always present.
template <typename V>
bool IsAbsent(const V& value) {
    if constexpr (requires { value.has_value(); }) {
        return !value.has_value();
    } else if constexpr (requires { value == nullptr; }) {
        return value == nullptr;
    } else {
        return false;
    }
}

template <typename V>
decltype(auto) Present(V&& value) {
    if constexpr (requires { value.has_value(); }) {
        return *std::forward<V>(value);
    } else {
        return std::forward<V>(value);
    }
}

}  // namespace detail

// A map from a key to a list of values: query parameters and headers, where
// one name may carry several values. Keys keep the order they were added in.
template <typename TKey, typename TValue>
class Multimap {
public:
    using List = std::vector<TValue>;
    using Pair = std::pair<TKey, List>;
    // Key equality; the default compares with ==.
    using Comparer = std::function<bool(const TKey&, const TKey&)>;

    Multimap() = default;
    explicit Multimap(Comparer comparer) : comparer_(std::move(comparer)) {}

    // One value more under the key; an absent value is ignored.
    template <typename V>
    requires(!std::is_same_v<std::remove_cvref_t<V>, List> &&
             !std::is_same_v<std::remove_cvref_t<V>, std::optional<List>>) void Add(const TKey& key, V&& value) {
        if (detail::IsAbsent(value)) return;
        if (List* list = Find(key)) {
            list->push_back(detail::Present(std::forward<V>(value)));
        } else {
            entries_.emplace_back(key, List{detail::Present(std::forward<V>(value))});
        }
    }
    // Every value of the list under the key; an empty list is ignored.
    void Add(const TKey& key, const List& values) {
        if (values.empty()) return;
        if (List* list = Find(key)) {
            list->insert(list->end(), values.begin(), values.end());
        } else {
            entries_.emplace_back(key, values);
        }
    }
    void Add(const TKey& key, const std::optional<List>& values) {
        if (values) Add(key, *values);
    }
    // The pair's list under its key, which must be new.
    void Add(const Pair& pair) {
        if (!TryAdd(pair.first, pair.second))
            throw engine::InvalidOperationException("Could not add values to Multimap.");
    }
    // Every key of the other map with its list, in its order; each key must
    // be new. Keys added before a refused one stay added.
    void Add(const Multimap& other) {
        for (const Pair& pair : other.entries_) {
            if (!TryAdd(pair.first, pair.second))
                throw engine::InvalidOperationException("Could not add values to Multimap.");
        }
    }

    // Stores the list under a key not yet present; false when it is.
    bool TryAdd(const TKey& key, List values) {
        if (Find(key) != nullptr) return false;
        entries_.emplace_back(key, std::move(values));
        return true;
    }
    // Takes the key's list out of the map; false when the key is not there.
    bool TryRemove(const TKey& key, List* removed = nullptr) {
        auto it = Position(key);
        if (it == entries_.end()) {
            if (removed != nullptr) removed->clear();
            return false;
        }
        if (removed != nullptr) *removed = std::move(it->second);
        entries_.erase(it);
        return true;
    }
    bool Remove(const TKey& key) { return TryRemove(key); }

    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    bool TryGetValue(const TKey& key, List* values) const {
        const List* found = Find(key);
        if (found != nullptr && values != nullptr) *values = *found;
        return found != nullptr;
    }
    // The key's list; a key that is not present is an error.
    const List& operator[](const TKey& key) const {
        if (const List* found = Find(key)) return *found;
        throw std::out_of_range("The given key was not present in the dictionary.");
    }
    // Replaces the key's list (or adds the key).
    void Set(const TKey& key, List values) {
        if (List* found = Find(key)) {
            *found = std::move(values);
        } else {
            entries_.emplace_back(key, std::move(values));
        }
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const Pair& pair : entries_) keys.push_back(pair.first);
        return keys;
    }
    std::vector<List> Values() const {
        std::vector<List> values;
        for (const Pair& pair : entries_) values.push_back(pair.second);
        return values;
    }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    // Key and list pairs in the order the keys were added.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    bool Same(const TKey& a, const TKey& b) const { return comparer_ ? comparer_(a, b) : a == b; }
    typename std::vector<Pair>::iterator Position(const TKey& key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Pair& pair) { return Same(pair.first, key); });
    }
    List* Find(const TKey& key) {
        auto it = Position(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const List* Find(const TKey& key) const { return const_cast<Multimap*>(this)->Find(key); }

    Comparer comparer_;
    std::vector<Pair> entries_;
};

}  // namespace Com::Nortaq::ZDClient::Client
