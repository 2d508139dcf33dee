// The device's category labels, shared by appointments, tasks and contacts
// and owned by the platform's personal-information store. On the older
// platform generations they are the records of the object store's category
// database; on the newest (osKind 3) the store folders' category texts.
#pragma once
#include <cstdint>

#include "platform/base/types.h"
#include "settings/profiles.h"  // CategoryLabel

// Frees *labels and replaces both with the device's list: count 0 and no
// array when nothing could be read. The caller frees the array with delete[].
void LoadDeviceCategories(int32_t* count, CategoryLabel** labels);
// 1 when the label was there already, 0 otherwise (added, or failed after a
// message).
int AddDeviceCategory(const WCHAR* label);
// Removes the label's record from the category database, or, when
// appointments, tasks or contacts still carry it and the user agrees, marks
// it for removal (0x4003 = 0). 1 when removed or marked. The newest
// generation's list is the folders' and is not changed here.
int RemoveDeviceCategory(const WCHAR* label);

// The labels a comma- or line-feed-separated text can hold at most.
int32_t CategoryPieceCount(const WCHAR* text);
// Appends the text's labels, each cut to 29 characters with the spaces
// around it removed (empty pieces are none), to list[*count ..), up to
// capacity labels.
void AppendCategoryPieces(const WCHAR* text, CategoryLabel* list, int32_t capacity, int32_t* count);

// How often c occurs in the text; 0 for none.
int CountChar(const WCHAR* text, WCHAR c);
// Removes later copies of equal labels, keeping the order.
void RemoveDuplicateLabels(CategoryLabel* labels, int32_t* count);
