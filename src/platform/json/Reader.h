#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Value.h"

namespace json::detail {

class Reader;

// One value as the parser meets it. For Object and Array it is the opening
// bracket; the contents follow as further events.
struct Event {
    enum class Kind { Null, Boolean, Integer, Unsigned, Float, String, Object, Array };
    Kind kind;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t natural = 0;
    double number = 0;
    std::string* text = nullptr;  // the parser's buffer; a take may move from it
    // A fraction's text as written (also that of an integer beyond 64 bits,
    // which the parser hands over as a fraction), for messages and for
    // exact decimals.
    const std::string* literal = nullptr;
};

// Stores one event into the C++ object at place, whose type the function was
// made for. Returns false after reporting the problem through the reader.
using Take = bool (*)(void* place, Event& event, Reader& reader);

// How a type with a member table is filled: one slot per member in table
// order, and the bit mask of the required ones.
struct MemberSlot {
    std::string_view wire;
    Take take;
    void* (*place)(void* object);
};
struct ObjectTable {
    const MemberSlot* members;
    std::size_t count;
    std::uint64_t required;
};

// How a list is filled: append makes a new element and gives its place.
struct ArrayTable {
    void* (*append)(void* list);
    Take element;
};

// How a map of keys the reader does not know in advance is filled: insert
// gives the place of the key's value, made when the key is new.
struct MapTable {
    void* (*insert)(void* map, const std::string& key);
    Take element;
};

// Reads JSON text straight into C++ objects, event by event, without
// building a document first: the parser's events are routed to the takes of
// the objects that are open, unknown keys are skipped with everything under
// them, and required keys are checked as each object closes. The first
// problem stops the reading; error() then names it and where it was.
class Reader {
public:
    bool Run(std::string_view text, void* root, Take take);
    const std::string& error() const { return error_; }

    // For takes: the value just met opens an object, a list, a map or a
    // dynamic document, whose contents go to the given place until it closes.
    void OpenObject(void* object, const ObjectTable& table);
    void OpenArray(void* list, const ArrayTable& table);
    void OpenMap(void* map, const MapTable& table);
    bool TakeDynamic(Value& value, Event& event);

    // For takes: report a problem with the value just met; always false.
    bool Fail(std::string_view problem);
    bool Mismatch(std::string_view expected, const Event& event);
    bool OutOfRange(const Event& event, std::int64_t min, std::uint64_t max);
    static std::string Describe(const Event& event);

private:
    friend struct Sax;

    struct Frame {
        enum class Type : std::uint8_t { Object, Array, Map, Dynamic };
        Type type;
        void* target;  // the object, list, map or document being filled
        const ObjectTable* object = nullptr;
        const ArrayTable* array = nullptr;
        const MapTable* map = nullptr;
        int member = -1;         // object: slot of the current key, -1 when unknown
        std::size_t next = 0;    // object: slot expected next; array: elements so far
        std::uint64_t seen = 0;  // object: slots met
        std::string key{};       // map, dynamic object: the key of the current value
    };

    bool Deliver(Event& event);
    bool Key(std::string& key);
    bool Close();
    bool ParseError(const std::string& message);
    std::string Path(std::size_t frames) const;

    std::vector<Frame> frames_;
    void* root_ = nullptr;
    Take rootTake_ = nullptr;
    std::size_t skipping_ = 0;  // depth inside a value under an unknown key
    std::string error_;
};

}  // namespace json::detail
