// Device-internal: the class record behind a class name.
#pragma once
#include "platform/user/user_state.h"

// nullptr when no class of that name (ASCII case ignored) exists. Lock held.
WindowClass* FindClassRecord(LPCWSTR name);
