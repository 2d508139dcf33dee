// The templates of the go-to-date calendar (123) and the popup day schedule (124).
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

const ResourceEntry* CommandsResourceEntries(size_t* count);
