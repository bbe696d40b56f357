#pragma once

#include "app/options.h"
#include "storage/storage_backend.h"

#include <memory>

namespace veltan::portal {

// The backend the options name: PostgreSQL for --database, else SQLite in the data folder.
std::unique_ptr<StorageBackend> openStorage(const PortalOptions& options);

} // namespace veltan::portal
