// pimtool's categories command and the device's label list on both
// platform generations: the store folders' category texts on the newest
// (--os 5), the object store's category database on the older ones.
#pragma once
#include <string>
#include <vector>

#include "platform/pim/pimstore.h"

struct CategoryRequest {
  std::string action;  // list, add, remove
  std::u16string label;
};
bool CheckCategories(const std::vector<std::string>& args, CategoryRequest* request, std::string* error);
int RunCategories(const CategoryRequest& request);

// A categories text whose labels have 1-29 characters; the message otherwise.
bool CheckLabels(const std::u16string& categories, std::string* error);

// Lists the labels of a categories text as the device's own programs do
// when an item of the folder gets them: in the folder's category text when
// it lacks them (newest generation), or as new records of the category
// database when it lacks them. False when the list cannot be read or changed.
bool RegisterLabels(IPOutlookApp2* app, int folderNumber, const std::u16string& categories);
