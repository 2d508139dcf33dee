// The volumes this process has mounted, and the object store. Internal to
// platform/cedb.
#pragma once
#include <memory>

#include "platform/cedb/cedb_volume.h"

// The volume a CEGUID names: the object store of the current device folder
// for the system identifier, a mounted volume otherwise. nullptr with the
// last error set (ERROR_INVALID_PARAMETER for an identifier that is not mounted).
std::shared_ptr<Volume> VolumeFor(const CEGUID* guid);
