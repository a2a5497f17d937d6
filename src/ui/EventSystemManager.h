#pragma once

#include "app/Singleton.h"

// Makes the scene's object that carries the interface event system
// reachable through Instance().
class EventSystemManager : public Singleton<EventSystemManager> {};
