#pragma once

#include <cstddef>
#include <vector>

#include "platform/realtime/NetworkBehaviour.h"
#include "platform/realtime/Value.h"

namespace realtime {

// The values one view's observed components send at the send rate: the
// owner's write them in order, the others read them back in that order.
class Stream {
public:
    explicit Stream(bool writing, ValueArray values = {}) : writing_(writing), values_(std::move(values)) {}

    bool IsWriting() const { return writing_; }
    void SendNext(Value value) { values_.push_back(std::move(value)); }
    // The next value written by the owner; null once they are all read.
    Value ReceiveNext() { return read_ < values_.size() ? values_[read_++] : Value(); }
    std::size_t Count() const { return values_.size(); }
    const ValueArray& values() const { return values_; }

private:
    bool writing_;
    ValueArray values_;
    std::size_t read_ = 0;
};

// A component whose state the owner of its view streams to the others.
class ObservedComponent : public NetworkBehaviour {
public:
    virtual void OnPhotonSerializeView(Stream& stream, const MessageInfo& info) = 0;
};

// The standard body sync: the owner's body position and velocity, copied
// onto every remote copy.
class RigidbodyView : public ObservedComponent {
public:
    void OnPhotonSerializeView(Stream& stream, const MessageInfo& info) override;
};

}  // namespace realtime
