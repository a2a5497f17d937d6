#pragma once

#include <string>
#include <string_view>

namespace engine {

// Persistent key-value preferences: texts, ints and floats under text keys,
// kept in one file in the data folder. Changes are written at the end of the
// frame in which they were made (and by Save); the file is replaced
// atomically, so an interrupted write leaves the previous file whole. A file
// that cannot be read is reported in the log and treated as empty.
class Preferences {
public:
    static constexpr const char* kFileName = "preferences.txt";

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes now. Returns false (and logs) when writing failed.
    static bool Save();

    // Saves when something changed since the last save; called by the frame loop.
    static void SaveIfChanged();
};

}  // namespace engine
