#include "platform/base/error.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

void SetLastError(DWORD code) { lastError = code; }
DWORD GetLastError() { return lastError; }
