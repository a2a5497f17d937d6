/*
 * Turns a Value into tagged bytes and back, with one table of codes for custom record types behind
 * both directions. Encode drives a ValueWriter and Decode a ValueReader; each calls itself for
 * nested arrays and consults the table on meeting a custom record, so a type must be registered
 * before its values pass through. The two classes mirror each other field by field: a change to a
 * Put needs the same change in the matching case of Read. Short input, unknown tags and
 * unregistered types end in CodecError.
 */
#include "platform/realtime/CustomTypes.h"

#include <bit>
#include <cstring>
#include <map>

#include "platform/engine/Statics.h"

namespace realtime {

namespace {

// Writing finds an entry by its type, reading by its code. The typeid(void) default is there
// because type_index has no default constructor, which the map's operator[] needs.
struct Entry {
    std::type_index type = typeid(void);
    std::function<Bytes(const std::any&)> write;
    std::function<std::any(const Bytes&)> read;
};

// Ordered by code, so a type registered under both 3 and 7 is written with 3.
struct Registry {
    std::map<std::uint8_t, Entry> byCode;
};

Registry& Types() {
    static engine::ResettableStatic<Registry> registry;
    return *registry;
}

// One tag byte per kind of value, then its content, little-endian.
enum Tag : std::uint8_t {
    // The values follow from position, kNull 0 up to kCustom 12, and are the wire format: a tag
    // inserted in the middle would shift those after it and change how existing bytes decode.
    kNull,
    kFalse,
    kTrue,
    kByte,
    kInt,
    kFloat,
    kText,
    kVector2,
    kVector3,
    kIntArray,
    kByteArray,
    kArray,
    kCustom,
};

class ValueWriter {
public:
    Bytes bytes;

    void Byte(std::uint8_t b) { bytes.push_back(b); }
    void U32(std::uint32_t v) {
        // Shifting makes the order independent of the machine: 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void F32(float f) { U32(std::bit_cast<std::uint32_t>(f)); }
    void Raw(const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); }

    void Write(const Value& value) {
        // Overload resolution picks the Put for the alternative held. A new alternative needs an
        // exact overload, or it may convert silently to another one.
        std::visit([this](const auto& v) { Put(v); }, value.storage());
    }

private:
    void Put(std::monostate) { Byte(kNull); }
    void Put(bool b) { Byte(b ? kTrue : kFalse); }
    void Put(std::uint8_t b) {
        Byte(kByte);
        Byte(b);
    }
    void Put(std::int32_t i) {
        Byte(kInt);
        U32(static_cast<std::uint32_t>(i));
    }
    void Put(float f) {
        Byte(kFloat);
        F32(f);
    }
    void Put(const std::string& s) {
        Byte(kText);
        // The length counts bytes, not characters, and no terminator follows: "Hi" becomes 6, then
        // 2 0 0 0, then 72 105.
        U32(static_cast<std::uint32_t>(s.size()));
        Raw(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
    void Put(engine::Vector2 v) {
        Byte(kVector2);
        F32(v.x);
        F32(v.y);
    }
    void Put(engine::Vector3 v) {
        Byte(kVector3);
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    void Put(const std::vector<std::int32_t>& a) {
        Byte(kIntArray);
        U32(static_cast<std::uint32_t>(a.size()));
        for (std::int32_t i : a) U32(static_cast<std::uint32_t>(i));
    }
    void Put(const std::vector<std::uint8_t>& a) {
        Byte(kByteArray);
        U32(static_cast<std::uint32_t>(a.size()));
        Raw(a.data(), a.size());
    }
    void Put(const std::shared_ptr<const ValueArray>& a) {
        Byte(kArray);
        U32(static_cast<std::uint32_t>(a->size()));
        // Items carry their own tags, since they may differ in kind; even a null takes one byte,
        // which the reader's count check relies on.
        for (const Value& item : *a) Write(item);
    }
    void Put(const CustomValue& c) {
        for (const auto& [code, entry] : Types().byCode) {
            if (entry.type != c.type) continue;
            Bytes record;
            try {
                // Runs before the tag is written, because the length must precede the content and
                // a throwing writer then leaves no half-written entry.
                record = entry.write(c.object);
            } catch (const std::exception& e) {
                throw CodecError("custom type " + std::to_string(code) + " could not be written: " + e.what());
            }
            Byte(kCustom);
            Byte(code);
            U32(static_cast<std::uint32_t>(record.size()));
            Raw(record.data(), record.size());
            return;
        }
        throw CodecError(std::string("no custom type is registered for ") + c.type.name());
    }
};

// Holds a reference to the input, which must outlive the reader. The position only moves forward,
// and is never moved past the end: single bytes are checked in Byte, blocks in Size.
class ValueReader {
public:
    explicit ValueReader(const Bytes& bytes) : bytes_(bytes) {}

    Value Read(int depth = 0) {
        // Bounds the recursion that input can cause, as one array level costs only five bytes. The
        // outermost value has depth 0, so a value inside 32 arrays is read and one inside 33 is
        // refused.
        if (depth > 32) throw CodecError("values nested too deeply");
        switch (Byte()) {
            case kNull:
                return {};
            case kFalse:
                return false;
            case kTrue:
                return true;
            case kByte:
                return Byte();
            case kInt:
                return static_cast<std::int32_t>(U32());
            case kFloat:
                return F32();
            case kText: {
                std::uint32_t size = Size(1);
                std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), size);
                at_ += size;
                return s;
            }
            case kVector2: {
                // Read into a local first, because the order in which function arguments are
                // evaluated is unspecified and y could otherwise be read before x.
                float x = F32();
                return engine::Vector2(x, F32());
            }
            case kVector3: {
                float x = F32();
                float y = F32();
                return engine::Vector3(x, y, F32());
            }
            case kIntArray: {
                // The count is checked before the vector is allocated, so a huge count in a short
                // message throws instead of reserving memory.
                std::vector<std::int32_t> a(Size(4));
                for (auto& i : a) i = static_cast<std::int32_t>(U32());
                return a;
            }
            case kByteArray: {
                std::uint32_t size = Size(1);
                std::vector<std::uint8_t> a(bytes_.begin() + static_cast<long>(at_),
                                            bytes_.begin() + static_cast<long>(at_ + size));
                at_ += size;
                return a;
            }
            case kArray: {
                ValueArray a(Size(1));
                for (auto& item : a) item = Read(depth + 1);
                return a;
            }
            case kCustom:
                return Custom();
            default:
                throw CodecError("unknown value tag");
        }
    }

    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::uint8_t Byte() {
        if (at_ >= bytes_.size()) throw CodecError("message ends early");
        return bytes_[at_++];
    }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        // The cast comes before the shift: a plain byte would promote to int, and 128 or more
        // shifted by 24 would reach the sign bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return v;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    // A count of items of at least itemSize bytes each, checked against what is left.
    std::uint32_t Size(std::size_t itemSize) {
        std::uint32_t n = U32();
        // Dividing what is left avoids the overflow that multiplying the count could bring. With
        // 10 bytes left and items of 4, a count of 2 passes and 3 throws.
        if (n > (bytes_.size() - at_) / itemSize) throw CodecError("message ends early");
        return n;
    }
    Value Custom() {
        std::uint8_t code = Byte();
        std::uint32_t size = Size(1);
        // The reader function gets a copy of just its own record, so it cannot run into the values
        // behind it; the position then moves by the stated size, however much of the record it
        // used.
        Bytes record(bytes_.begin() + static_cast<long>(at_), bytes_.begin() + static_cast<long>(at_ + size));
        at_ += size;
        auto found = Types().byCode.find(code);
        if (found == Types().byCode.end())
            throw CodecError("custom type " + std::to_string(code) + " is not registered");
        std::any object;
        try {
            object = found->second.read(record);
        } catch (const std::exception& e) {
            throw CodecError("custom type " + std::to_string(code) + " could not be read: " + e.what());
        }
        // An empty any is the reader's way of returning nothing, and becomes a null value rather
        // than a custom value without an object.
        if (!object.has_value()) return {};
        return Value(CustomValue{found->second.type, std::move(object)});
    }

    const Bytes& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

void CustomTypes::Add(std::uint8_t code, std::type_index type, std::function<Bytes(const std::any&)> write,
                      std::function<std::any(const Bytes&)> read) {
    Types().byCode[code] = Entry{type, std::move(write), std::move(read)};
}

bool CustomTypes::IsRegistered(std::uint8_t code) {
    return Types().byCode.count(code) != 0;
}

Bytes CustomTypes::Encode(const Value& value) {
    ValueWriter writer;
    writer.Write(value);
    // The move is needed: a member of a local is not moved implicitly on return, so the bytes
    // would be copied.
    return std::move(writer.bytes);
}

Value CustomTypes::Decode(const Bytes& bytes) {
    ValueReader reader(bytes);
    Value value = reader.Read();
    // A message holds exactly one value, so leftover bytes mean that the two sides disagree on the
    // format.
    if (!reader.AtEnd()) throw CodecError("bytes left after the value");
    return value;
}

}  // namespace realtime
