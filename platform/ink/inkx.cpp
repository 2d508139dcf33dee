// The "InkX" control: a RichInk editor filling its window, and the notes'
// block moving in and out. Text, font, selection and focus pass to the
// editor, whose changes the control reports to its own parent.
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/base/module.h"
#include "platform/controls/control_common.h"
#include "platform/gdi/gdi.h"
#include "platform/ink/ink.h"
#include "platform/ink/rich_ink.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

constexpr int kEditorId = 1;

// The control's whole state is its editor's handle, kept in the state slot itself; there is no
// structure to allocate or free.
HWND Editor(HWND hwnd) { return (HWND)ControlState(hwnd); }

LRESULT CopyBlockOut(HWND editor, WPARAM capacity, void* buffer) {
  const std::string& block = RichInkNotes(editor)->Block();
  // A buffer that is too small gets nothing rather than a cut block, which would fail its checksum
  // when loaded again.
  if (!buffer || capacity < block.size()) return 0;
  std::memcpy(buffer, block.data(), block.size());
  return (LRESULT)block.size();
}

void DumpInkX(HWND hwnd, nlohmann::json* object) {
  HWND editor = Editor(hwnd);
  if (!editor) return;
  InkNotes* notes = RichInkNotes(editor);
  (*object)["strokes"] = notes->Strokes().size();
  (*object)["blockSize"] = notes->Block().size();
}

LRESULT InkXProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND editor = Editor(hwnd);
  // Messages that arrive before the editor exists, or after WM_NCDESTROY cleared the handle, take
  // the default path, so the cases below can rely on a handle.
  if (!editor && message != WM_CREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      const CREATESTRUCTW* cs = (const CREATESTRUCTW*)lParam;
      editor = CreateWindowExW(0, WC_RICHINK, cs->lpszName, WS_CHILD | WS_VISIBLE, 0, 0, cs->cx, cs->cy, hwnd,
                               (HMENU)(INT_PTR)kEditorId, cs->hInstance, nullptr);
      // Returning -1 makes the creation of the control itself fail, so no InkX window exists
      // without its editor.
      if (!editor) return -1;  // richink.dll was not initialised
      SetControlState(hwnd, editor);
      return 0;
    }
    case WM_NCDESTROY:
      SetControlState(hwnd, nullptr);
      break;
    case WM_SIZE:
      MoveWindow(editor, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(editor);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);  // the editor covers the whole window
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_SETFONT:
    case WM_GETFONT:
    case EM_SETSEL:
    case EM_GETSEL:
      return SendMessageW(editor, message, wParam, lParam);
    case WM_COMMAND:
      if ((HWND)lParam == editor && HIWORD(wParam) == EN_CHANGE) {
        // The control's own window text follows the typed text. This calls DefWindowProcW directly
        // because a WM_SETTEXT message would be forwarded to the editor, which would replace its
        // text and report another change, without end.
        DefWindowProcW(hwnd, WM_SETTEXT, 0, (LPARAM)RichInkNotes(editor)->Text().Text().c_str());
        NotifyCommand(hwnd, EN_CHANGE);
      }
      return 0;
    case INKX_GETEDITOR:
      return (LRESULT)editor;
    case INKX_GETDATALEN:
      // Asking for the size may encode the notes; the result is kept, so an INKX_GETDATA that
      // follows copies the same bytes unless the notes change in between.
      return (LRESULT)RichInkNotes(editor)->Block().size();
    case INKX_GETDATA:
      return CopyBlockOut(editor, wParam, (void*)lParam);
    case INKX_SETDATA: {
      const BOOL read = RichInkNotes(editor)->Load((const void*)lParam, wParam);
      // Load touches just the data. This call resets the editor's view and reports the change,
      // also when the block could not be read, since the notes are then empty.
      RichInkNotesReplaced(editor);
      return read;
    }
    case INKX_CLEARALL:
      RichInkNotes(editor)->Clear();
      RichInkNotesReplaced(editor);
      return TRUE;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The library's own code is there only while the module is.
bool ModulePresent(const WCHAR* name) {
  HMODULE module = LoadLibraryW(name);
  if (!module) return false;
  // The load was only a question, so its reference is given back at once.
  FreeLibrary(module);
  return true;
}

}  // namespace

BOOL InitRichInkDLL() {
  if (!ModulePresent(u"richink.dll")) return FALSE;
  RegisterRichInkClass();
  return TRUE;
}

BOOL InitInkX() {
  // The editor's class is registered first, because creating an InkX window creates a RichInk
  // window. With inkx.dll absent the test stops before anything is registered.
  if (!ModulePresent(u"inkx.dll") || !InitRichInkDLL()) return FALSE;
  RegisterControlClass(WC_INKX, InkXProc, false);
  RegisterDumpExtension(WC_INKX, DumpInkX);
  return TRUE;
}
