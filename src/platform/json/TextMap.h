#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace json {

// A JSON object whose every value is a text, such as a reply that maps keys
// to addresses. Its keys keep the order they were read or added in, each
// once. Read, it takes only an object of texts: any other value, null
// included, makes the text unreadable.
class TextMap {
public:
    using Entry = std::pair<std::string, std::string>;
    using const_iterator = std::vector<Entry>::const_iterator;

    TextMap() = default;
    // Later entries of a repeated key replace its value in its first place.
    TextMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) (*this)[entry.first] = entry.second;
    }

    // The key's text: a new key goes last with an empty text, a known one
    // keeps its place.
    std::string& operator[](const std::string& key) {
        for (Entry& entry : entries_) {
            if (entry.first == key) return entry.second;
        }
        return entries_.emplace_back(key, std::string()).second;
    }
    // The key's text; nullptr when the map has no such key.
    const std::string* Find(std::string_view key) const {
        for (const Entry& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // The same entries in the same order.
    bool operator==(const TextMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace json
