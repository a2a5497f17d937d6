#include "player/Player_Controller_Mobile.h"

#include "platform/engine/Statics.h"

engine::Ref<Player_Controller_Mobile>& Player_Controller_Mobile::mine() {
    static engine::ResettableStatic<engine::Ref<Player_Controller_Mobile>> value;
    return value.Get();
}
