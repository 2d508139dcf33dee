// IItem of a folder: its notification setting and its category text.
#include <cstring>

#include "platform/base/local_heap.h"
#include "platform/pim/objects.h"

namespace pim {
namespace {

// Longest category text a folder keeps, in characters.
constexpr size_t kMaxCategoryText = 4096;

#define HRESULT_INSUFFICIENT_BUFFER ((HRESULT)0x8007007AL)

// Serves folder settings from two places: the category text is kept in the database, while the
// notification flags are held by the store for each app and folder. It answers for IItem and
// IUnknown only, so a caller can't get back to the folder through it.
class FolderItem : public ComObject<IItem> {
 public:
  FolderItem(std::shared_ptr<Store> store, PimApp* app, int folder)
      : store_(std::move(store)), app_(app), folder_(folder) {
    AddRefApp(app_);
  }
  ~FolderItem() override { ReleaseApp(app_); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComAnswer(this, iid == IID_IUnknown || iid == IID_IItem, object);
  }

  // Works in two passes. The first fetches the texts and adds up the space, the second fills one
  // block with the value array followed by the texts. Two properties with the category text "Work"
  // need two CEPROPVALs plus 10 bytes, for four characters and a terminator.
  HRESULT GetProps(const CEPROPID* ids, ULONG flags, WORD cProps, CEPROPVAL** values,
                   ULONG* bufferSize, HANDLE heap) override {
    if (!ids || !values || !bufferSize || cProps == 0) return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    std::vector<std::u16string> texts(cProps);
    std::vector<bool> found(cProps, false);
    size_t need = sizeof(CEPROPVAL) * cProps;
    for (WORD i = 0; i < cProps; i++) {
      if (ids[i] == PIMPR_FOLDER_CATEGORIES) {
        // A folder without stored categories leaves the text empty, and it is returned as an empty
        // string, not as a missing property.
        store_->Db().GetFolderProperty(folder_, ids[i], &texts[i]);
        need += (texts[i].size() + 1) * sizeof(WCHAR);
        found[i] = true;
      } else if (ids[i] == PIMPR_FOLDERNOTIFICATIONS) {
        found[i] = true;
      }
    }
    if (!*values || *bufferSize < need) {
      if (!(flags & CEDB_ALLOWREALLOC)) {
        *bufferSize = (ULONG)need;
        // The needed size has been stored by now, so the caller can allocate that much and call
        // again.
        return HRESULT_INSUFFICIENT_BUFFER;
      }
      // LMEM_MOVEABLE lets the block move when it grows. If growing fails, the caller's pointer is
      // still unchanged and the old block remains theirs.
      HLOCAL block = *values ? LocalReAlloc(*values, need, LMEM_MOVEABLE) : LocalAlloc(LMEM_FIXED, need);
      if (!block) return E_OUTOFMEMORY;
      *values = (CEPROPVAL*)block;
    }
    *bufferSize = (ULONG)need;
    CEPROPVAL* out = *values;
    // The string pointers lead into this same block, so the texts live exactly as long as the
    // array and must not be freed separately.
    char* text = (char*)(out + cProps);
    for (WORD i = 0; i < cProps; i++) {
      std::memset(&out[i], 0, sizeof out[i]);
      out[i].propid = ids[i];
      if (!found[i]) {
        // An unknown property is marked in its own entry and the call still succeeds, so callers
        // must check wFlags.
        out[i].wFlags = CEDB_PROPNOTFOUND;
      } else if (ids[i] == PIMPR_FOLDERNOTIFICATIONS) {
        out[i].val.ulVal = store_->NotificationFlags(app_, folder_);
      } else {
        size_t bytes = (texts[i].size() + 1) * sizeof(WCHAR);
        std::memcpy(text, texts[i].c_str(), bytes);
        out[i].val.lpwstr = (LPWSTR)(void*)text;
        text += bytes;
      }
    }
    return S_OK;
  }

  HRESULT SetProps(ULONG flags, WORD cProps, CEPROPVAL* values) override {
    if (!values || cProps == 0) return E_INVALIDARG;
    // Checking all values first keeps an invalid one late in the array from leaving earlier ones
    // applied. A text of exactly 4096 characters still passes.
    for (WORD i = 0; i < cProps; i++) {  // all or nothing
      const CEPROPVAL& v = values[i];
      bool known = v.propid == PIMPR_FOLDERNOTIFICATIONS ||
                   (v.propid == PIMPR_FOLDER_CATEGORIES && v.val.lpwstr &&
                    std::u16string_view(v.val.lpwstr).size() <= kMaxCategoryText);
      if (!known) return E_INVALIDARG;
    }
    const HWND window = LogonWindowOf(app_);  // before the store's lock, never under it
    std::lock_guard<std::recursive_mutex> hold(store_->Mutex());
    for (WORD i = 0; i < cProps; i++) {
      const CEPROPVAL& v = values[i];
      if (v.propid == PIMPR_FOLDERNOTIFICATIONS) {
        store_->SetNotifications(app_, window, folder_,
                                 v.val.ulVal & PIMFOLDERNOTIFICATION_ALL);
      } else if (!store_->Db().SetFolderProperty(folder_, v.propid, v.val.lpwstr)) {
        return E_FAIL;
      }
    }
    return S_OK;
  }

 private:
  std::shared_ptr<Store> store_;
  PimApp* app_;
  int folder_;
};

}  // namespace

IItem* NewFolderItem(const std::shared_ptr<Store>& store, PimApp* app, int folder) {
  return new FolderItem(store, app, folder);
}

}  // namespace pim
