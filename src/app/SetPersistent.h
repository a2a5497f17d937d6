#pragma once

#include "platform/engine/Component.h"

// Makes its object persistent when created, first moving it to the root
// (taking its local values as world values) when `unparent` is set.
class SetPersistent : public engine::Component {
public:
    explicit SetPersistent(bool unparent = false) : unparent(unparent) {}

    bool unparent = false;

    void Awake() override;
};
