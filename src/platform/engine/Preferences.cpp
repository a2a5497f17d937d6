/*
 * Holds the preferences in one map in memory, read from disk on first use and written back as a
 * whole. Getters, setters and deletions go through Loaded(), which fills the store once; changes
 * only touch the map and mark it dirty. Save turns the map into text and replaces the file, while
 * SaveIfChanged does so only for a loaded, dirty store with no failed write since the last change.
 * Parse reads what Serialize writes, so the two must change together.
 */
#include "platform/engine/Preferences.h"

#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

namespace engine {

namespace {

using Value = std::variant<std::string, int, float>;

struct Store {
    bool loaded = false;
    bool dirty = false;
    bool failedSinceChange = false;  // no retry every frame after a failed write
    std::string path;
    std::map<std::string, Value, std::less<>> values;
};

// Gives the store as it stands, without reading the file. Use Loaded() wherever the values matter.
Store& Raw() {
    static ResettableStatic<Store> store;
    return store.Get();
}

// File format: a header line, then one entry per line:
//   <type> TAB <key> TAB <value>     type: s (text), i (int), f (float)
// with backslash, tab and line breaks escaped in keys and texts.
constexpr const char* kHeader = "preferences 1";

std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Undoes Escape. A lone backslash at the end or an unknown escape such as \x gives nullopt, on
// which Parse rejects the whole file.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

template <typename N>
std::optional<N> ParseNumber(std::string_view text) {
    N value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops before its end and is refused, as is a value
    // outside N's range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::map<std::string, Value, std::less<>>> Parse(const std::string& content) {
    std::map<std::string, Value, std::less<>> values;
    // Every line is written with its line break, so a last line without one
    // was cut short (and may hold a shortened value).
    if (content.empty() || content.back() != '\n') return std::nullopt;
    std::istringstream in(content);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::size_t a = line.find('\t');
        // Without a first tab there is no second search: npos + 1 would wrap to 0 and start again
        // at the front.
        std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        // The type is one character, so the first tab must stand at index 1. In "i", tab, "lives",
        // tab, "3" a is 1 and b is 7, which makes the key the 5 characters between them and raw
        // "3".
        if (a != 1 || b == std::string::npos) return std::nullopt;
        auto key = Unescape(std::string_view(line).substr(a + 1, b - a - 1));
        std::string_view raw = std::string_view(line).substr(b + 1);
        if (!key) return std::nullopt;
        switch (line[0]) {
            case 's': {
                auto text = Unescape(raw);
                if (!text) return std::nullopt;
                // Should a key occur twice, the later line wins, whatever the types.
                values[*key] = *text;
                break;
            }
            case 'i': {
                auto n = ParseNumber<int>(raw);
                if (!n) return std::nullopt;
                values[*key] = *n;
                break;
            }
            case 'f': {
                auto n = ParseNumber<float>(raw);
                if (!n) return std::nullopt;
                values[*key] = *n;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return values;
}

// The map is sorted, so entries come out in key order and equal contents give the same text.
std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            out += "s\t" + Escape(key) + "\t" + Escape(*text) + "\n";
        } else if (const auto* n = std::get_if<int>(&value)) {
            out += "i\t" + Escape(key) + "\t" + std::to_string(*n) + "\n";
        } else {
            char buffer[64];
            // Gives the shortest text that reads back as the same float (0.1f becomes "0.1"),
            // whatever the locale.
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
            out += "f\t" + Escape(key) + "\t" + std::string(buffer, end) + "\n";
        }
    }
    return out;
}

Store& Loaded() {
    Store& store = Raw();
    if (store.loaded) return store;
    // Set before the read, so an absent or unreadable file is tried only once. Neither case marks
    // the store dirty, so the file is not written until a change or a direct call of Save.
    store.loaded = true;
    store.path = Application::persistentDataPath() + "/" + Preferences::kFileName;
    auto content = AtomicFile::Read(store.path);
    if (!content) return store;
    if (auto values = Parse(*content)) {
        store.values = std::move(*values);
    } else {
        Log::Error("Preferences file " + store.path + " is unreadable; starting with empty preferences");
    }
    return store;
}

// Returns nullptr for an absent key and also for a value of another type: GetInt on a key that
// holds a float gives the fallback, with no conversion. The pointer leads into the map, so copy
// the value before the entry is changed or erased.
template <typename T>
const T* Find(std::string_view key) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

// Replaces a former value even when its type differs. Clearing failedSinceChange lets
// SaveIfChanged try the disk again.
void Set(std::string_view key, Value value) {
    Store& store = Loaded();
    store.values.insert_or_assign(std::string(key), std::move(value));
    store.dirty = true;
    store.failedSinceChange = false;
}

}  // namespace

bool Preferences::HasKey(std::string_view key) {
    Store& store = Loaded();
    return store.values.find(key) != store.values.end();
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const auto* v = Find<int>(key);
    return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const auto* v = Find<float>(key);
    return v ? *v : fallback;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    // Deleting an absent key leaves dirty alone, so it causes no write.
    if (it == store.values.end()) return;
    store.values.erase(it);
    store.dirty = true;
    store.failedSinceChange = false;
}

void Preferences::DeleteAll() {
    Store& store = Loaded();
    store.values.clear();
    store.dirty = true;
    store.failedSinceChange = false;
}

// Writes even when nothing is dirty. After a failure dirty stays set, so the changes are still
// pending, but SaveIfChanged holds back until the next change.
bool Preferences::Save() {
    Store& store = Loaded();
    if (!AtomicFile::Write(store.path, Serialize(store.values))) {
        store.failedSinceChange = true;
        return false;
    }
    store.dirty = false;
    return true;
}

void Preferences::SaveIfChanged() {
    // Raw rather than Loaded, so that a frame loop in which nothing uses the preferences does not
    // read the file.
    Store& store = Raw();
    if (store.loaded && store.dirty && !store.failedSinceChange) Save();
}

}  // namespace engine
