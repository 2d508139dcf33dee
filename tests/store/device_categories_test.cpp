// The device's category list on both platform generations: the object
// store's category database (osKind 1, 2) and the store folders' category
// texts (osKind 3), and adding a label to each.
#include "store/device_categories.h"

#include "tests/store/store_test_support.h"

namespace {

// The tests load and extend the category list through LoadDeviceCategories and AddDeviceCategory,
// and check the result against the underlying storage. shellState.osKind decides which storage is
// used: the fixture sets 2 for the database, and the folder tests switch to 3 before their first
// call. Fixture helpers prepare and read that storage directly through database calls and folder
// properties, so what was written is checked apart from what the loader returns. Errors surface as
// recorded messages, not as return values.
std::vector<std::string> Labels(int32_t count, const CategoryLabel* labels) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < count; i++) out.push_back(WideToUtf8(labels[i]));
  return out;
}

std::vector<std::string> DeviceLabels() {
  // The count and the array start out stale and do not match each other, so a load that left
  // either one alone would show up in the result.
  int32_t count = 7;
  CategoryLabel* labels = new CategoryLabel[1]();  // the previous array is freed
  LoadDeviceCategories(&count, &labels);
  std::vector<std::string> out = Labels(count, labels);
  // An empty list must come back as a null pointer, and a null pointer only with a count of 0.
  EXPECT_EQ(labels == nullptr, count == 0);
  delete[] labels;
  return out;
}

// One record of the object store's category database, by its properties.
struct CategoryRecord {
  std::string label;
  // -1 stands for a property the record does not have, which keeps it apart from a stored 0.
  int number = -1, inUse = -1, appointments = -1, tasks = -1, contacts = -1;
};

class DeviceCategories : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    shellState.osKind = 2;
  }
  void TearDown() override {
    // shellState is global, so the value is put back for the tests that follow, including after a
    // test that set 3.
    shellState.osKind = 0;
    StoreTest::TearDown();
  }

  // An identifier of 0 makes the call open the database by name and hand back its identifier. With
  // CEDB_AUTOINCREMENT each read moves on to the next record, which the loop in Records relies on.
  static HANDLE OpenDatabase(CEOID* oid) {
    *oid = 0;
    return CeOpenDatabase(oid, u"Categories Database", 0, CEDB_AUTOINCREMENT, nullptr);
  }
  std::vector<CategoryRecord> Records() {
    std::vector<CategoryRecord> out;
    CEOID oid;
    HANDLE db = OpenDatabase(&oid);
    EXPECT_NE(db, INVALID_HANDLE_VALUE);
    // Starting from null and 0, the read allocates the buffer and enlarges it when a record needs
    // more. It is reused for each record and freed once after the loop.
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    WORD count = 0;
    while (CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr)) {
      CategoryRecord r;
      const CEPROPVAL* v = (const CEPROPVAL*)buffer;
      for (WORD i = 0; i < count; i++) {
        switch (v[i].propid) {
          // The low word of a property identifier is its type and selects the union member: 0x001F
          // a string, 0x0002 a 16-bit integer. The string lies inside the shared buffer, so it is
          // copied before the next read overwrites it.
          case 0x4001001F: r.label = WideToUtf8(v[i].val.lpwstr); break;
          case 0x40020002: r.number = v[i].val.iVal; break;
          case 0x40030002: r.inUse = v[i].val.iVal; break;
          case 0x40040002: r.appointments = v[i].val.iVal; break;
          case 0x40050002: r.tasks = v[i].val.iVal; break;
          case 0x40060002: r.contacts = v[i].val.iVal; break;
        }
      }
      out.push_back(r);
    }
    LocalFree(buffer);
    CloseHandle(db);
    return out;
  }
  // Leaves the database with records of only these labels (no numbers).
  void ReplaceRecords(const std::vector<const char16_t*>& labels) {
    CEOID oid;
    HANDLE db = OpenDatabase(&oid);
    while (CEOID record = CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr)) CeDeleteRecord(db, record);
    for (const char16_t* label : labels) {
      CEPROPVAL value = {};
      value.propid = 0x4001001F;
      value.val.lpwstr = (LPWSTR)label;
      // Identifier 0 asks for a new record. The call returns the new record's identifier, or 0
      // when it fails.
      ASSERT_NE(CeWriteRecordProps(db, 0, 1, &value), 0u);
    }
    CloseHandle(db);
  }

  // The caller owns the returned reference and must release it. The folder and application
  // references can go here because QueryInterface gave the item its own.
  IItem* Folder(int number) {
    IPOutlookApp2* app = nullptr;
    storeConnection.app->QueryInterface(IID_IPOutlookApp2, (void**)&app);
    IFolder* folder = nullptr;
    app->GetDefaultFolder(number, &folder);
    IItem* item = nullptr;
    folder->QueryInterface(IID_IItem, (void**)&item);
    folder->Release();
    app->Release();
    return item;
  }
  void SetFolderText(int number, const char16_t* text) {
    IItem* item = Folder(number);
    CEPROPVAL value = {};
    value.propid = PIMPR_FOLDER_CATEGORIES;
    value.val.lpwstr = (LPWSTR)text;
    EXPECT_EQ(item->SetProps(0, 1, &value), S_OK);
    item->Release();
  }
  std::string FolderText(int number) {
    IItem* item = Folder(number);
    CEPROPID id = PIMPR_FOLDER_CATEGORIES;
    CEPROPVAL* value = nullptr;
    ULONG size = 0;
    item->GetProps(&id, CEDB_ALLOWREALLOC, 1, &value, &size, nullptr);
    // The text is copied out before the property buffer is freed. A folder without the property
    // reads as an empty string.
    std::string text = value && value->val.lpwstr ? WideToUtf8(value->val.lpwstr) : "";
    LocalFree(value);
    item->Release();
    return text;
  }
};

TEST_F(DeviceCategories, TheDatabaseListKeepsItsOrderAndCutsLongLabels) {
  // Labels keep their first 29 characters. The repeated "Zeta" stays, as this list, unlike that of
  // the folders, is not stripped of duplicates.
  ReplaceRecords({u"Zeta", u"Alpha", u"A label of thirty-five characters.", u"Zeta"});
  EXPECT_EQ(DeviceLabels(),
            (std::vector<std::string>{"Zeta", "Alpha", "A label of thirty-five charac", "Zeta"}));
  ReplaceRecords({});
  EXPECT_TRUE(DeviceLabels().empty());
  EXPECT_TRUE(RecordedMessages().empty());
}

TEST_F(DeviceCategories, AddingToTheDatabaseNumbersTheNewLabel) {
  // The new device's stock labels are numbered 1-6.
  EXPECT_EQ(AddDeviceCategory(u"Holiday"), 1);
  EXPECT_EQ(Records().size(), 6u);
  EXPECT_EQ(AddDeviceCategory(u"holiday"), 0);  // letter case counts
  std::vector<CategoryRecord> records = Records();
  ASSERT_EQ(records.size(), 7u);
  const CategoryRecord& added = records.back();
  EXPECT_EQ(added.label, "holiday");
  // The new number is one above the highest in use, here 6 + 1.
  EXPECT_EQ(added.number, 7);
  EXPECT_EQ(added.inUse, 1);
  EXPECT_EQ(added.appointments + added.tasks + added.contacts, 0);
  EXPECT_EQ(DeviceLabels().back(), "holiday");

  const struct {
    const char* name;
    std::vector<const char16_t*> before;
    int number;
  } cases[] = {{"empty database", {}, 20}, {"records without numbers", {u"Old"}, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplaceRecords(c.before);
    EXPECT_EQ(AddDeviceCategory(u"Work"), 0);
    EXPECT_EQ(Records().back().number, c.number);
    EXPECT_EQ(Records().back().label, "Work");
  }
  EXPECT_TRUE(RecordedMessages().empty());
}

TEST_F(DeviceCategories, AMissingDatabaseIsReportedAndListsNothing) {
  CEOID oid;
  CloseHandle(OpenDatabase(&oid));
  ASSERT_TRUE(CeDeleteDatabase(oid));
  EXPECT_TRUE(DeviceLabels().empty());
  EXPECT_EQ(AddDeviceCategory(u"Work"), 0);
  EXPECT_EQ(RemoveDeviceCategory(u"Business"), 0);
  EXPECT_EQ(RecordedMessages(), (std::vector<std::string>{"The database doesn't exist", "The database doesn't exist",
                                                          "The database doesn't exist"}));
}

int cancelAnswers = 0;  // how many of the next questions are cancelled
int RecordAndAnswer(HWND owner, const WCHAR* text, const WCHAR* caption, unsigned int flags) {
  RecordStoreMessage(owner, text, caption, flags);
  return cancelAnswers-- > 0 ? IDCANCEL : IDOK;
}

long StoreContact(IPOutlookApp* app, const char16_t* fileAs, const char16_t* categories) {
  Ref<IDispatch> item;
  Ref<IContact> contact;
  if (FAILED(app->CreateItem(olContactItem, item.out())) ||
      FAILED(item->QueryInterface(IID_IContact, (void**)contact.out())))
    return 0;
  BSTR name = SysAllocString(fileAs), labels = SysAllocString(categories);
  contact->put_FileAs(name);
  contact->put_Categories(labels);
  SysFreeString(name);
  SysFreeString(labels);
  long oid = 0;
  return SUCCEEDED(contact->Save()) && SUCCEEDED(contact->get_Oid(&oid)) ? oid : 0;
}

TEST_F(DeviceCategories, TheStoreCountsTheItemsOfEachLabelAndRemovalFollowsTheCounts) {
  IPOutlookApp* app = storeConnection.app;
  NewAppt trip = {u"Trip", At(2009, 3, 2, 9), At(2009, 3, 2, 10)};
  trip.categories = u"Holiday, Business";
  const long tripOid = StoreAppointment(app, trip);
  NewAppt beach = {u"Beach", At(2009, 3, 3, 9), At(2009, 3, 3, 10)};
  beach.categories = u" Holiday ,Holiday";  // one appointment, counted once
  const long beachOid = StoreAppointment(app, beach);
  NewAppt longer = {u"Break", At(2009, 3, 4, 9), At(2009, 3, 4, 10)};
  longer.categories = u"Holidays\nPersonal Business";  // other labels that hold these
  const long contactOid = StoreContact(app, u"Doe, Jane", u"Personal");
  ASSERT_TRUE(tripOid && beachOid && contactOid && StoreAppointment(app, longer));
  auto counts = [&](const std::string& label) {
    for (const CategoryRecord& r : Records())
      if (r.label == label) return std::vector<int>{r.appointments, r.tasks, r.contacts, r.inUse};
    return std::vector<int>{};
  };
  EXPECT_EQ(counts("Holiday"), (std::vector<int>{2, 0, 0, 1}));
  EXPECT_EQ(counts("Business"), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(counts("Personal"), (std::vector<int>{0, 0, 1, 1}));

  // A change moves the count from the old label to the new; a delete drops it.
  Ref<IDispatch> item;
  Ref<IAppointment> fetched;
  ASSERT_EQ(app->GetItemFromOid(beachOid, item.out()), S_OK);
  ASSERT_EQ(item->QueryInterface(IID_IAppointment, (void**)fetched.out()), S_OK);
  BSTR business = SysAllocString(u"Business");
  fetched->put_Categories(business);
  SysFreeString(business);
  ASSERT_EQ(fetched->Save(), S_OK);
  EXPECT_EQ(counts("Holiday"), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(counts("Business"), (std::vector<int>{2, 0, 0, 1}));
  ASSERT_EQ(fetched->Delete(), S_OK);
  EXPECT_EQ(counts("Business"), (std::vector<int>{1, 0, 0, 1}));

  // Unused: removed at once. Used by a contact: asked first, and kept
  // marked when confirmed. Unknown: nothing.
  messageRecorder = RecordAndAnswer;
  EXPECT_EQ(RemoveDeviceCategory(u"Ideas"), 1);
  EXPECT_TRUE(counts("Ideas").empty());
  EXPECT_TRUE(RecordedMessages().empty());
  cancelAnswers = 1;
  EXPECT_EQ(RemoveDeviceCategory(u"Personal"), 0);
  EXPECT_EQ(counts("Personal"), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(RemoveDeviceCategory(u"Personal"), 1);
  EXPECT_EQ(counts("Personal"), (std::vector<int>{0, 0, 1, 0}));
  const std::string question =
      "This category label is currently being referenced by an existing Appointment, Task, or Contact entry on "
      "your device, so the label will be marked for removal";
  EXPECT_EQ(RecordedMessages(), (std::vector<std::string>{question, question}));
  EXPECT_EQ(RemoveDeviceCategory(u"personal"), 0);  // letter case counts
  EXPECT_EQ(RemoveDeviceCategory(u"Nothing"), 0);
  EXPECT_EQ(RecordedMessages().size(), 2u);
  EXPECT_EQ(DeviceLabels(),
            (std::vector<std::string>{"Business", "Holiday", "Personal", "Phone Calls", "Miscellaneous"}));

  // Once the contact lets go of the label, it can go for good.
  Ref<IDispatch> contactItem;
  Ref<IContact> contact;
  ASSERT_EQ(app->GetItemFromOid(contactOid, contactItem.out()), S_OK);
  ASSERT_EQ(contactItem->QueryInterface(IID_IContact, (void**)contact.out()), S_OK);
  ASSERT_EQ(contact->Delete(), S_OK);
  EXPECT_EQ(RemoveDeviceCategory(u"Personal"), 1);
  EXPECT_TRUE(counts("Personal").empty());
  EXPECT_EQ(RecordedMessages().size(), 2u);
}

TEST_F(DeviceCategories, TheFoldersListJoinsCalendarTasksAndContactsWithoutCopies) {
  shellState.osKind = 3;
  SetFolderText(olFolderCalendar, u"B, H");
  SetFolderText(olFolderTasks, u"");
  // The second "B" is dropped as a duplicate of the calendar's, "Q" loses its blanks, and the
  // empty piece between the two commas yields no label.
  SetFolderText(olFolderContacts, u"B,P\n  Q  ,,A label of thirty-five characters.");
  EXPECT_EQ(DeviceLabels(), (std::vector<std::string>{"B", "H", "P", "Q", "A label of thirty-five charac"}));
  SetFolderText(olFolderCalendar, u"");
  SetFolderText(olFolderContacts, u"");
  EXPECT_TRUE(DeviceLabels().empty());
  EXPECT_TRUE(RecordedMessages().empty());
}

TEST_F(DeviceCategories, AddingOnTheNewestGenerationExtendsTheCalendarFolder) {
  shellState.osKind = 3;
  SetFolderText(olFolderCalendar, u"B");
  SetFolderText(olFolderTasks, u"");
  SetFolderText(olFolderContacts, u"P");
  // The label is only in the contacts folder, yet it counts as present: the search covers the
  // folders together, while new labels go to the calendar alone.
  EXPECT_EQ(AddDeviceCategory(u"P"), 1);
  EXPECT_EQ(FolderText(olFolderCalendar), "B");
  EXPECT_EQ(AddDeviceCategory(u"Work"), 0);
  EXPECT_EQ(FolderText(olFolderCalendar), "B,Work");
  EXPECT_EQ(DeviceLabels(), (std::vector<std::string>{"B", "Work", "P"}));
  EXPECT_EQ(Records().size(), 6u);  // the category database is not this generation's list
  // With no text to extend, the label is written without a leading comma.
  SetFolderText(olFolderCalendar, u"");
  EXPECT_EQ(AddDeviceCategory(u"Work"), 0);
  EXPECT_EQ(FolderText(olFolderCalendar), "Work");
}

TEST(DeviceCategoryText, CountCharAndRemoveDuplicateLabels) {
  EXPECT_EQ(CountChar(u"a,b,,c", u','), 3);
  EXPECT_EQ(CountChar(u"", u','), 0);
  const struct {
    std::vector<const char16_t*> in;
    std::vector<std::string> out;
  } cases[] = {
      {{u"B", u"H", u"B", u"P"}, {"B", "H", "P"}},
      {{u"A", u"A", u"A"}, {"A"}},
      {{u"A", u"a", u"B", u"a", u"A"}, {"A", "a", "B"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    // One spare element keeps data() pointing at real storage when a case has no labels.
    std::vector<CategoryLabel> labels(c.in.size() + 1);
    for (size_t i = 0; i < c.in.size(); i++) WStrCopy(labels[i], kCategoryLabelChars, c.in[i]);
    int32_t count = (int32_t)c.in.size();
    // The array is compacted in place and the count lowered. The first of equal labels stays, and
    // letter case counts: A, a, B, a, A becomes A, a, B.
    RemoveDuplicateLabels(labels.data(), &count);
    EXPECT_EQ(Labels(count, labels.data()), c.out);
  }
}

}  // namespace
