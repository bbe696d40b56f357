#pragma once

#include "http/http_error.h"
#include "storage/storage.h"

namespace veltan::portal {

// Runs a storage write and turns its refusals into answers the client can show.
template <typename Write> auto withStorageConflicts(Write write) {
    try {
        return write();
    } catch (const StorageConflict& conflict) {
        switch (conflict.reason()) {
        case StorageConflict::Reason::EmailTaken:
            throw portal::conflict("Пользователь с такой почтой уже существует");
        case StorageConflict::Reason::UnknownDepartment:
            throw badRequest("Отдел не найден");
        case StorageConflict::Reason::UnknownAccount:
            throw badRequest("Сотрудник не найден");
        }
        throw;
    }
}

} // namespace veltan::portal
