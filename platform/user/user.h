// The window manager and the kernel services the programs use: one include.
#pragma once
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/types.h"
#include "platform/gdi/rect.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/sync.h"
#include "platform/user/window.h"
