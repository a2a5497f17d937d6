#pragma once

#include "services/ContentStoreService.h"

namespace localservices {

// Puts every content scene of the world's catalogue into the store, each
// under the builder that makes it, with its one small bundle.
void ServeContentScenes(ContentStoreService& store);

}  // namespace localservices
