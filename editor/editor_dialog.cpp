#include "editor/editor_dialog.h"

#include "calendar/calendar_math.h"
#include "calendar/date_text.h"
#include "editor/editor_form.h"
#include "editor/editor_header.h"
#include "editor/editor_open.h"
#include "editor/editor_save.h"
#include "editor/editor_state.h"
#include "editor/field_edit.h"
#include "editor/menu_buttons.h"
#include "editor/notes_pane.h"
#include "editor/picker.h"
#include "editor/recurrence_wizard.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"
#include "resources/editor_resources.h"
#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "views/clipboard.h"

namespace {

constexpr COLORREF kUnderlineOn = RGB(0, 0, 200);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// What the dialog created and deletes when it closes.
struct EditorResources {
  HeaderIcons icons;
  int32_t editSeries;
  bool formFocused;  // the dialog itself had the focus when it was deactivated
};
EditorResources resources = {};

void LoadIcons(HWND dialog) {
  LoadHeaderIcons(dialog, IDC_EDITOR_OK, IDC_EDITOR_CANCEL, &resources.icons);
  LoadNotesIcons();
}

// The notes pane lies below the header: five thin pens and the OK icon.
int NotesPaneTop() { return 5 * shellState.thinPenWidth + resources.icons.okSize.cy; }

// The form's text: the medium font, or on a screen too low for the rows
// the small one (the template's own size), so that a row brought closer to
// the next still holds a whole line above its underline.
void GiveFormFont(HWND dialog, HFONT font) {
  static const int kFormFont[] = {
      IDC_LABEL_SUBJECT,      IDC_LABEL_LOCATION,    IDC_LABEL_START,      IDC_LABEL_END,
      IDC_LABEL_OCCURS,       IDC_LABEL_REMINDER,    IDC_LABEL_CATEGORIES, IDC_LABEL_PEOPLE,
      IDC_LABEL_STATUS,       IDC_LABEL_ALLDAY_START, IDC_LABEL_ALLDAY_END, IDC_START_DATE,
      IDC_END_DATE,           IDC_ALL_DAY,           IDC_REMIND,           IDC_PRIVATE,
      IDC_EDITOR_NOTES,
  };
  for (int id : kFormFont) SendDlgItemMessageW(dialog, id, WM_SETFONT, (WPARAM)font, TRUE);
  for (const FieldPair& pair : kFieldPairs) {
    SendDlgItemMessageW(dialog, pair.field, WM_SETFONT, (WPARAM)font, TRUE);
    if (pair.control) SendDlgItemMessageW(dialog, pair.control, WM_SETFONT, (WPARAM)font, TRUE);
  }
}

void SetFonts(HWND dialog) {
  GiveFormFont(dialog, shellState.fontMedium.font);
  for (const FieldPair& pair : kFieldPairs) {
    HWND field = GetDlgItem(dialog, pair.field);
    SubclassEditorField(field);
    SetWindowTextW(field, u"");
  }
  for (int id : {IDC_START_DATE, IDC_END_DATE, IDC_LABEL_ALLDAY_START, IDC_LABEL_ALLDAY_END})
    SubclassEditorField(GetDlgItem(dialog, id));
}

int LineHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

// A form control's place as the template gives it. Every fit of the rows
// starts from these, so a screen turned back gets the rows back.
struct TemplatePlace {
  HWND window;
  int top;
  int height;
};
constexpr int kMaxFormControls = 64;
TemplatePlace templatePlaces[kMaxFormControls];
int templatePlaceCount = 0;

void RecordTemplatePlaces(HWND dialog) {
  templatePlaceCount = 0;
  for (HWND child = GetWindow(dialog, GW_CHILD); child && templatePlaceCount < kMaxFormControls;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = ChildRectIn(dialog, child);
    templatePlaces[templatePlaceCount++] = {child, (int)r.top, (int)(r.bottom - r.top)};
  }
}

// A screen lower than the form (a handheld turned on its side) gets the
// rows closer together, in the small font, so that every field stays on
// the screen; a screen tall enough gets the template's rows.
void FitRowsToHeight(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  const int top = ControlRectIn(dialog, IDC_FIELD_SUBJECT).top;
  int bottom = 0;
  for (int i = 0; i < templatePlaceCount; i++)
    bottom = std::max(bottom, templatePlaces[i].top + templatePlaces[i].height);
  const int pen = shellState.thinPenWidth;
  const int room = client.bottom - top - pen;
  const bool squeeze = bottom > client.bottom && room > 0;
  const double scale = squeeze ? (double)room / (bottom - top) : 1.0;
  const HFONT font = squeeze ? shellState.fontSmall.font : shellState.fontMedium.font;
  GiveFormFont(dialog, font);
  const int lowest = LineHeight(font) + UnderlineRows();  // a line of text and the underline
  for (int i = 0; i < templatePlaceCount; i++) {
    const TemplatePlace& place = templatePlaces[i];
    const RECT r = ChildRectIn(dialog, place.window);
    int y = place.top, height = place.height;
    if (squeeze && place.top >= top) {
      y = top + (int)((place.top - top) * scale);
      height = std::max(lowest, (int)(place.height * scale));
    }
    // A date picker ends above the underline the dialog draws for it.
    const int id = GetDlgCtrlID(place.window);
    if (id == IDC_START_DATE || id == IDC_END_DATE) height -= UnderlineRows();
    SetWindowPos(place.window, nullptr, r.left, y, r.right - r.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void LayoutHeader(HWND dialog) {
  const int w = resources.icons.okSize.cx;
  const int h = resources.icons.okSize.cy;
  const int okX = PlaceHeaderIcons(dialog, IDC_EDITOR_OK, IDC_EDITOR_CANCEL, resources.icons);
  // The notes mode icon starts 1.75 icon widths left of OK: with icons 32 pixels wide that is 56
  // pixels, which leaves a gap of 24 between the two.
  const int modeX = okX - (int)(1.75 * w);
  const int y = shellState.thinPenWidth;
  SetWindowPos(GetDlgItem(dialog, IDC_EDITOR_NOTES_MODE), nullptr, modeX, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceEditingControls(HWND dialog) {
  for (const FieldPair& pair : kFieldPairs) {
    if (!pair.control) continue;
    const RECT field = ControlRectIn(dialog, pair.field);
    const RECT control = ControlRectIn(dialog, pair.control);
    // Centres the control on its field: a field at 50 that is 20 high and a control 26 high give
    // 50 - 6 / 2 = 47. A control lower than the field moves down instead.
    const int y = field.top - ((control.bottom - control.top) - (field.bottom - field.top)) / 2;
    SetWindowPos(GetDlgItem(dialog, pair.control), nullptr, field.left, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const int left = ControlRectIn(dialog, IDC_FIELD_SUBJECT).left;
  const RECT startTime = ControlRectIn(dialog, IDC_FIELD_START_TIME);
  const RECT endTime = ControlRectIn(dialog, IDC_FIELD_END_TIME);
  SetWindowPos(GetDlgItem(dialog, IDC_LABEL_ALLDAY_START), nullptr, left, startTime.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(GetDlgItem(dialog, IDC_LABEL_ALLDAY_END), nullptr, left, endTime.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetComboMargins(HWND dialog) {
  for (int id : {IDC_EDIT_SUBJECT, IDC_EDIT_LOCATION}) {
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless the size is filled in first. It is asked for the edit box
    // inside the combo box, because the margins are set on that window.
    info.cbSize = sizeof(COMBOBOXINFO);
    if (GetComboBoxInfo(GetDlgItem(dialog, id), &info))
      SendMessageW(info.hwndItem, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 1));
  }
  WCHAR format[kPickerFormatChars];
  PickerDateFormat(format);
  for (int id : {IDC_START_DATE, IDC_END_DATE}) SendDlgItemMessageW(dialog, id, DTM_SETFORMATW, 0, (LPARAM)format);
}

LRESULT OnInitDialog(HWND dialog, UINT, WPARAM, LPARAM) {
  editorState.dialog = dialog;
  SetWindowTextW(dialog, kEditorTitle);
  SizeEditorDialog(dialog);
  SetMenuButtonsGreyed(true);
  editorState.dayShown = DaySerial(shellState.dayViewDate.month, shellState.dayViewDate.day,
                                   shellState.dayViewDate.year);
  LoadIcons(dialog);
  SetFonts(dialog);
  RecordTemplatePlaces(dialog);
  FitRowsToHeight(dialog);
  LayoutHeader(dialog);
  PlaceEditingControls(dialog);
  editorState.timeColumnX = ControlRectIn(dialog, IDC_FIELD_START_TIME).left;
  CreateNotesPane(dialog, NotesPaneTop());
  SetComboMargins(dialog);
  FillEditorLists();
  editorState.occurrenceMode = 0;
  if (editorState.itemOid == 0) {
    FillNewAppointment();
  } else if (!FillExistingAppointment(resources.editSeries)) {
    editorState.loadFailed = 1;
    return TRUE;
  }
  ApplyLoadedState();
  // No control has the focus at first: a picker with it would show a field selected.
  SetFocus(dialog);
  return FALSE;
}

void DrawPickerUnderline(HDC dc, HWND dialog, int picker, int timeField) {
  HWND window = GetDlgItem(dialog, picker);
  if (!IsWindowVisible(window)) return;
  const int pen = shellState.thinPenWidth;
  const RECT rect = ControlRectIn(dialog, picker);
  // The height comes from the time field beside the picker, not from the picker, so the line lies
  // along that field's lower edge: a bottom of 70 and a pen of 2 give 68.
  const int y = ControlRectIn(dialog, timeField).bottom - pen;
  DrawColorLine(dc, rect.left, y, rect.right, y, IsWindowEnabled(window) ? kUnderlineOn : kGrey, pen);
}

LRESULT OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  PaintHeader(dc, dialog, resources.icons);
  PaintNotesIndicator(dc, dialog);
  DrawPickerUnderline(dc, dialog, IDC_START_DATE, IDC_FIELD_START_TIME);
  DrawPickerUnderline(dc, dialog, IDC_END_DATE, IDC_FIELD_END_TIME);
  EndPaint(dialog, &ps);
  return TRUE;
}

LRESULT OnCtlColorStatic(HWND, UINT, WPARAM wParam, LPARAM) {
  SetBkMode((HDC)wParam, TRANSPARENT);
  SetTextColor((HDC)wParam, RGB(0, 0, 0));
  // The brush itself is the answer to a colour message. It is a stock object, so it needs no
  // deleting.
  return (INT_PTR)GetStockObject(WHITE_BRUSH);
}

LRESULT OnCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (HandleFieldCommand(id, code)) return TRUE;
  switch (id) {
    case IDC_EDITOR_OK:
      if (code != STN_CLICKED) return TRUE;
      if (NotesPaneShown()) {
        ShowBusyCursor(TRUE);
        HideNotesPane();
        ShowBusyCursor(FALSE);
        return TRUE;
      }
      // The stylus on the dialog itself closes any open editing control first.
      SendMessageW(dialog, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
      SendMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
      RunEditorOk();
      return TRUE;
    case IDC_EDITOR_CANCEL:
    case IDCANCEL:
      if (id == IDC_EDITOR_CANCEL && code != STN_CLICKED) return TRUE;
      if (NotesPaneShown()) HideNotesPane();
      else CloseEditor();
      return TRUE;
    case IDC_EDITOR_NOTES:
      if (code == BN_CLICKED) ShowNotesPane();
      return TRUE;
    case IDC_EDITOR_NOTES_MODE:
      // A quick second tap is a second switch.
      if (code == STN_CLICKED || code == STN_DBLCLK) ToggleNotesMode();
      return TRUE;
    case IDC_EDITOR_NOTES_PANE:
      if (code == EN_CHANGE) NotesChanged();
      return TRUE;
  }
  return FALSE;
}

LRESULT OnNotify(HWND, UINT, WPARAM, LPARAM lParam) {
  const NMHDR* header = (const NMHDR*)lParam;
  HandlePickerNotify((int)header->idFrom, header->code);
  return TRUE;
}

LRESULT OnStylusDown(HWND dialog, UINT, WPARAM, LPARAM) {
  // Taking the focus makes the control that had it lose it; the OK branch of OnCommand counts on
  // that.
  SetFocus(dialog);
  return TRUE;
}

// The form itself keeps the focus while no field is open: the platform
// would hand it to the first control, a picker that then shows its field
// selected.
LRESULT OnSetFocus(HWND, UINT, WPARAM, LPARAM) { return TRUE; }

LRESULT OnTimer(HWND, UINT, WPARAM wParam, LPARAM) {
  if (wParam == TIMER_EDITOR_CARET) HandleCaretTimer();
  return TRUE;
}

// Shared by OnActivate and OnSettingChange and kept between messages, because the shell remembers
// the input panel's state in it. The size field has to be set before the first use.
SHACTIVATEINFO activateInfo = {sizeof(SHACTIVATEINFO), nullptr, 0, 0, 0, 0};

LRESULT OnSettingChange(HWND dialog, UINT, WPARAM wParam, LPARAM lParam) {
  FollowSettingChange(dialog, wParam, lParam, &activateInfo);
  // Turned on its side the screen may be too low for the rows.
  FitRowsToHeight(dialog);
  LayoutHeader(dialog);
  PlaceEditingControls(dialog);
  InvalidateRect(dialog, nullptr, TRUE);
  FitNotesPane(dialog, NotesPaneTop());
  return TRUE;
}

LRESULT OnActivate(HWND dialog, UINT, WPARAM wParam, LPARAM lParam) {
  SHHandleWMActivate(dialog, wParam, lParam, &activateInfo, 0);
  // Active again (after a message, or the shell rebuilt its view under the
  // form) with no field open: the form keeps the focus, as above.
  if (LOWORD(wParam) == WA_INACTIVE) {
    resources.formFocused = GetFocus() == dialog;
  } else if (resources.formFocused) {
    SetFocus(dialog);
    return TRUE;
  }
  return FALSE;
}

LRESULT OnDestroy(HWND, UINT, WPARAM, LPARAM) {
  KillTimer(editorState.dialog, TIMER_EDITOR_CARET);
  DestroyNotesPane();
  FreeHeaderIcons(&resources.icons);
  FreeNotesIcons();
  FreeEditorBuffers();
  editorState.dialog = nullptr;
  return TRUE;
}

const MessageRow kEditorMessages[] = {
    {WM_INITDIALOG, OnInitDialog},      {WM_PAINT, OnPaint},         {WM_CTLCOLORSTATIC, OnCtlColorStatic},
    {WM_CTLCOLORBTN, OnCtlColorStatic}, {WM_COMMAND, OnCommand},     {WM_NOTIFY, OnNotify},
    {WM_LBUTTONDOWN, OnStylusDown},     {WM_SETFOCUS, OnSetFocus},   {WM_TIMER, OnTimer},
    {WM_SETTINGCHANGE, OnSettingChange}, {WM_ACTIVATE, OnActivate},  {WM_DESTROY, OnDestroy},
};

INT_PTR EditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kEditorMessages, dialog, message, wParam, lParam);
}

// Dates and times are fractional days and go out through DumpNumber, the rest as integers. Each
// DumpBeginObject needs its DumpEnd, or the objects that follow would nest wrongly.
void DumpRecurrenceInfo(DumpWriter* writer, const RecurrenceInfo& p) {
  DumpBeginObject(writer, "RecurrenceInfo");
  DumpInt(writer, "longType", p.longType);
  DumpNumber(writer, "patternStart", p.patternStart);
  DumpNumber(writer, "patternEnd", p.patternEnd);
  DumpInt(writer, "bNoEndDate", p.bNoEndDate);
  DumpInt(writer, "longOccurrences", p.longOccurrences);
  DumpNumber(writer, "startTime", p.startTime);
  DumpNumber(writer, "endTime", p.endTime);
  DumpInt(writer, "longDuration", p.longDuration);
  DumpInt(writer, "longInterval", p.longInterval);
  DumpInt(writer, "longDayOfWeek", p.longDayOfWeek);
  DumpInt(writer, "longDayOfMonth", p.longDayOfMonth);
  DumpInt(writer, "longInstance", p.longInstance);
  DumpInt(writer, "longMonthOfYear", p.longMonthOfYear);
  DumpEnd(writer);
}

}  // namespace

void OpenAppointmentEditor(long oid, int32_t editSeries) {
  // Comes before the zeroing below, which would wipe any pointers held in the state.
  FreeEditorBuffers();
  editorState = {};
  editorState.itemOid = oid;
  resources = {};
  resources.editSeries = editSeries;
  // Returns only once the dialog has ended. OnInitDialog works from editorState and resources, so
  // both are filled before this call.
  DialogBoxParamW(shellState.hInstance, MAKEINTRESOURCE(IDD_EDITOR), shellState.hwndMain, EditorProc, (LPARAM)oid);
  // Every way out, including a form that could not be built, gives the buttons back.
  SetMenuButtonsGreyed(false);
}

void CloseEditor() {
  DestroyNotesPane();
  dayClipboard.editOid = 0;
  SipShowIM(SIPF_OFF);
  SetMenuButtonsGreyed(false);
  EndDialog(editorState.dialog, 0);
}

void RaiseEditor() {
  if (editorState.dialog) SetWindowPos(editorState.dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RaiseRecurrenceWizard();
  RaisePicker();
}

void DumpEditorState(DumpWriter* writer) {
  if (!editorState.dialog) return;
  const EditorState& e = editorState;
  DumpBeginObject(writer, "editor");
  DumpInt(writer, "itemOid", e.itemOid);
  DumpInt(writer, "occurrenceMode", e.occurrenceMode);
  DumpInt(writer, "occurrenceMarker", e.occurrenceMarker);
  DumpInt(writer, "recurring", e.recurring);
  DumpInt(writer, "allDay", e.allDay);
  DumpInt(writer, "remind", e.remind);
  DumpInt(writer, "loadFailed", e.loadFailed);
  DumpInt(writer, "notesMode", e.notesMode);
  DumpBool(writer, "notesShown", NotesPaneShown());
  DumpBool(writer, "notesIndicator", NotesPaneHoldsNotes());
  DumpNumber(writer, "startTime", e.startTime);
  DumpNumber(writer, "endTime", e.endTime);
  DumpBeginObject(writer, "working");
  DumpInt(writer, "kind", e.working.kind);
  DumpInt(writer, "dayOfWeekMask", e.working.dayOfWeekMask);
  DumpInt(writer, "dayOfMonth", e.working.dayOfMonth);
  DumpInt(writer, "monthOfYear", e.working.monthOfYear);
  DumpInt(writer, "interval", e.working.interval);
  DumpInt(writer, "instance", e.working.instance);
  DumpInt(writer, "noEnd", e.working.noEnd);
  DumpInt(writer, "occurrences", e.working.occurrences);
  DumpEnd(writer);
  DumpRecurrenceInfo(writer, e.pattern);
  DumpWizardState(writer);
  DumpPickerState(writer);
  DumpEnd(writer);
}
