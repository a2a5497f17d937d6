#pragma once

#include <string>

#include "services/ContentStoreService.h"
#include "services/LocalServices.h"

namespace localservices {

// Points the world at the local services served at the address: every
// service host, the configuration documents of every build mode (their
// content address the local store), the fallback content store (the same
// store, under the version badge), the catalogue's content scenes, the
// shipped profile pictures and the shipped asset records.
void PointWorldAt(const std::string& serverUrl, LocalServices& services, ContentStoreService& store);

}  // namespace localservices
