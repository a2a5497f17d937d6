#include "app/Singleton.h"
#include "support/EngineFixture.h"
TEST(Placeholder, Builds) {}
