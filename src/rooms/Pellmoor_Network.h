#pragma once

#include "app/Singleton.h"

// The room layer: enters and leaves shared rooms. Its members arrive with it.
class Pellmoor_Network : public Singleton<Pellmoor_Network> {};
