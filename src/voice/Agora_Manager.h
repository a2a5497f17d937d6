#pragma once

#include "app/Singleton.h"

// The owner of the voice engine. So far only its presence counts: a scene
// start shows the connecting notice when voice is there to connect.
class Agora_Manager : public Singleton<Agora_Manager> {};
