#pragma once

// The record of one finger that the touch dispatcher creates when the finger
// comes down. The touch messages ("OnMyTouchDown" and the rest) carry it as
// a std::shared_ptr<MyTouch>, so that a receiver may keep it and read its
// later state; it lives as long as its last holder. Its fields arrive with
// the dispatcher.
class MyTouch {};
