/*
 * Exercises the CE property-database calls end to end. A typical test builds a TempDevice, mounts
 * a volume file on it, creates a database, writes records through a handle, reads them back, and
 * checks both the results and the last-error codes. Identifiers and handles returned by one call
 * feed the next, so the order of calls inside a test matters, while each test has its own device
 * and volume. The helpers shorten work with databases that have one sort order, and FileBytes
 * looks at the volume file from the host side, past the database layer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "tests/platform/cedb/cedb_test_support.h"

namespace {

const WCHAR kVolume[] = u"\\Program Files\\Tamberlinovex\\settings.vol";
const CEPROPID kPretext = 0xD001F;
// The low half of an identifier gives the value's type, and so the union member to read: 001F goes
// with lpwstr, 0003 with lVal and 0002 with iVal.
const CEPROPID kLabel = 0xA001F, kColour = 0xB0003, kReserved = 0xC0002;

// Returns the new database's identifier, or 0 when the create is refused, for example because the
// name is taken. One sort order is declared, so only rgSortSpecs[0] is filled; sortFlags of 0
// means ascending and case-sensitive.
CEOID CreateDatabase(CEGUID* volume, const WCHAR* name, CEPROPID sortProp, DWORD sortFlags = 0) {
  CEDBASEINFO info = {};
  info.dwFlags = CEDB_VALIDCREATE;
  WStrCopy(info.szDbaseName, CEDB_MAXDBASENAMELEN, name);
  info.wNumSortOrder = 1;
  info.rgSortSpecs[0] = SORTORDERSPEC{sortProp, sortFlags};
  return CeCreateDatabaseEx(volume, &info);
}

// An identifier of 0 makes the call look the database up by name; the identifier it finds is
// dropped here. The caller must close the handle.
HANDLE Open(CEGUID* volume, const WCHAR* name, CEPROPID sortProp) {
  CEOID oid = 0;
  return CeOpenDatabaseEx(volume, &oid, name, sortProp, CEDB_AUTOINCREMENT, nullptr);
}

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, the same
// result as an empty file.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Volume, RecordDatabaseLifecycle) {
  TempDevice device;
  CEGUID volume;
  // OPEN_ALWAYS makes the volume file when it is missing, and the existence check below shows
  // where it lands under the device's host folder.
  ASSERT_TRUE(CeMountDBVol(&volume, kVolume, OPEN_ALWAYS));
  EXPECT_FALSE(CHECK_SYSTEMGUID(&volume));
  EXPECT_FALSE(CHECK_INVALIDGUID(&volume));
  EXPECT_TRUE(std::filesystem::exists(device.path() + "/Program Files/Tamberlinovex/settings.vol"));

  // The first open of a missing database fails with "not found"; then it is created.
  CEOID oid = 0;
  // Clearing the last error first means that a code left by an earlier call cannot satisfy the
  // check below.
  SetLastError(0);
  EXPECT_EQ(CeOpenDatabaseEx(&volume, &oid, u"subjectpretext", kPretext, CEDB_AUTOINCREMENT, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  CEOID subjects = CreateDatabase(&volume, u"subjectpretext", kPretext);
  ASSERT_NE(subjects, 0u);
  // Creating a name that already exists gives 0; it does not hand back the existing database.
  EXPECT_EQ(CreateDatabase(&volume, u"subjectpretext", kPretext), 0u);
  // With a null name the database is opened by the identifier in subjects.
  HANDLE db = CeOpenDatabaseEx(&volume, &subjects, nullptr, kPretext, CEDB_AUTOINCREMENT, nullptr);
  ASSERT_NE(db, INVALID_HANDLE_VALUE);
  std::vector<CEOID> oids;
  // The texts are written out of order on purpose, so the sorted read-back can come only from the
  // sort order and not from the order of writing.
  for (const WCHAR* text : {u"Lunch with ", u"Call ", u"call ", u"Anniversary", u"Meet with "}) {
    CEPROPVAL value = TextProp(kPretext, text);
    // Record identifier 0 asks for a new record, and the return value is the identifier it was
    // given.
    oids.push_back(CeWriteRecordProps(db, 0, 1, &value));
    ASSERT_NE(oids.back(), 0u);
  }
  // Ascending and case-sensitive: capitals before small letters.
  EXPECT_EQ(ReadTexts(db, kPretext),
            (std::vector<std::u16string>{u"Anniversary", u"Call ", u"Lunch with ", u"Meet with ", u"call "}));
  ASSERT_TRUE(CeDeleteRecord(db, oids[0]));  // "Lunch with "
  EXPECT_FALSE(CeDeleteRecord(db, oids[0]));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // With "Lunch with " gone, the first record in sort order is still "Anniversary", the fourth one
  // written, hence oids[3].
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr), oids[3]);
  EXPECT_EQ(ReadTexts(db, kPretext), (std::vector<std::u16string>{u"Anniversary", u"Call ", u"Meet with ", u"call "}));
  ASSERT_TRUE(CloseHandle(db));

  // Category properties: one record per label; a second write changes one property in place.
  ASSERT_NE(CreateDatabase(&volume, u"categoryprops", kLabel), 0u);
  db = Open(&volume, u"categoryprops", kLabel);
  ASSERT_NE(db, INVALID_HANDLE_VALUE);
  CEPROPVAL props[3] = {TextProp(kLabel, u"Business"), NumberProp(kColour, 0x0000FF), NumberProp(kReserved, -3)};
  CEOID business = CeWriteRecordProps(db, 0, 3, props);
  ASSERT_NE(business, 0u);
  CEPROPVAL colour = NumberProp(kColour, 0x00FF00);
  // A non-zero identifier writes into that record and comes back unchanged. Only the colour is
  // passed, so the label and the reserved number must keep their first values, which the reads
  // below check.
  EXPECT_EQ(CeWriteRecordProps(db, business, 1, &colour), business);
  BYTE* buffer = nullptr;
  DWORD size = 0;
  WORD count = 0;
  // A null buffer of size 0 together with CEDB_ALLOWREALLOC lets the call allocate the block,
  // which must be released with LocalFree. The null property list asks for all the properties of
  // the record.
  ASSERT_EQ(CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr), business);
  ASSERT_EQ(count, 3);
  const CEPROPVAL* values = (const CEPROPVAL*)buffer;
  std::u16string label;
  LONG colourRead = 0;
  SHORT reservedRead = 0;
  // Values are picked out by identifier, so this check does not depend on their order. The label
  // is copied into a string and does not need the buffer afterwards.
  for (WORD i = 0; i < count; i++) {
    if (values[i].propid == kLabel) label = values[i].val.lpwstr;
    if (values[i].propid == kColour) colourRead = values[i].val.lVal;
    if (values[i].propid == kReserved) reservedRead = values[i].val.iVal;
  }
  EXPECT_EQ(label, u"Business");
  EXPECT_EQ(colourRead, 0x00FF00);
  EXPECT_EQ(reservedRead, -3);
  LocalFree(buffer);
  ASSERT_TRUE(CloseHandle(db));
  // One name is the beginning of the other, so the open by name further down has to match the
  // whole name.
  ASSERT_NE(CreateDatabase(&volume, u"pfile-Work", kLabel), 0u);
  ASSERT_NE(CreateDatabase(&volume, u"pfile-Workday", kLabel), 0u);

  // Enumeration gives every database with its name and record count.
  auto listing = [&] {
    std::vector<std::pair<std::u16string, int>> found;
    HANDLE find = CeFindFirstDatabaseEx(&volume, 0);
    EXPECT_NE(find, INVALID_HANDLE_VALUE);
    // An identifier of 0 ends the loop both at the end of the list and on a failure; the
    // ERROR_NO_MORE_ITEMS check after it tells the two apart.
    while (CEOID next = CeFindNextDatabaseEx(find, &volume)) {
      CEOIDINFO info;
      EXPECT_TRUE(CeOidGetInfoEx(&volume, next, &info));
      EXPECT_EQ(info.wObjType, OBJTYPE_DATABASE);
      found.emplace_back(info.infDatabase.szDbaseName, info.infDatabase.wNumRecords);
    }
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_ITEMS);
    CloseHandle(find);
    return found;
  };
  using Listing = std::vector<std::pair<std::u16string, int>>;
  // Five subjects were written and one deleted, which leaves 4. The databases are expected in the
  // order they were created.
  EXPECT_EQ(listing(), (Listing{{u"subjectpretext", 4}, {u"categoryprops", 1}, {u"pfile-Work", 0}, {u"pfile-Workday", 0}}));

  // The open by name fills in work, which the delete below needs because it takes an identifier
  // and not a name.
  CEOID work = 0;
  HANDLE profile = CeOpenDatabaseEx(&volume, &work, u"pfile-Work", kLabel, 0, nullptr);
  ASSERT_NE(profile, INVALID_HANDLE_VALUE);
  CloseHandle(profile);
  ASSERT_TRUE(CeDeleteDatabaseEx(&volume, work));
  EXPECT_FALSE(CeDeleteDatabaseEx(&volume, work));
  ASSERT_TRUE(CeUnmountDBVol(&volume));
  EXPECT_FALSE(CeUnmountDBVol(&volume));

  // Everything is still there after a fresh mount.
  ASSERT_TRUE(CeMountDBVol(&volume, kVolume, OPEN_EXISTING));
  EXPECT_EQ(listing(), (Listing{{u"subjectpretext", 4}, {u"categoryprops", 1}, {u"pfile-Workday", 0}}));
  CEOIDINFO record;
  // Record identifiers outlive the mount: business was obtained before the unmount and still names
  // the same record.
  ASSERT_TRUE(CeOidGetInfoEx(&volume, business, &record));
  EXPECT_EQ(record.wObjType, OBJTYPE_RECORD);
  EXPECT_TRUE(CeUnmountDBVol(&volume));
}

TEST(Volume, SortOrdersAndSeeks) {
  TempDevice device;
  CEGUID volume;
  ASSERT_TRUE(CeMountDBVol(&volume, u"\\v.vol", CREATE_NEW));
  // CREATE_NEW insists that the file does not exist yet, so the second mount fails. The same
  // CEGUID is used from here on, so the test also relies on the failed call leaving it usable.
  EXPECT_FALSE(CeMountDBVol(&volume, u"\\v.vol", CREATE_NEW));
  const CEPROPID kName = 0x1001F, kRank = 0x20002;
  CEDBASEINFO info = {};
  info.dwFlags = CEDB_VALIDCREATE;
  WStrCopy(info.szDbaseName, CEDB_MAXDBASENAMELEN, u"people");
  info.wNumSortOrder = 3;
  info.rgSortSpecs[0] = SORTORDERSPEC{kName, CEDB_SORT_CASEINSENSITIVE};
  info.rgSortSpecs[1] = SORTORDERSPEC{kRank, CEDB_SORT_DESCENDING};
  info.rgSortSpecs[2] = SORTORDERSPEC{0x30002, CEDB_SORT_UNKNOWNFIRST};
  CEOID people = CeCreateDatabaseEx(&volume, &info);
  ASSERT_NE(people, 0u);
  // Sort property 0 picks none of the three orders, and the records then come back in the order
  // they were created.
  HANDLE db = CeOpenDatabaseEx(&volume, &people, nullptr, 0, CEDB_AUTOINCREMENT, nullptr);
  const struct {
    const WCHAR* name;
    SHORT rank;
  } rows[] = {{u"bob", 2}, {u"Alice", -5}, {u"carol", 30}, {u"ALICE", 7}, {u"dave", 0}};
  std::vector<CEOID> oids;
  for (const auto& row : rows) {
    CEPROPVAL values[2] = {TextProp(kName, row.name), NumberProp(kRank, row.rank)};
    // A rank of 0 in the table only marks a row without a rank: passing a count of 1 leaves the
    // second value out, so nothing is stored for it.
    oids.push_back(CeWriteRecordProps(db, 0, row.rank == 0 ? 1 : 2, values));  // dave has no rank
  }
  EXPECT_EQ(ReadTexts(db, kName), (std::vector<std::u16string>{u"bob", u"Alice", u"carol", u"ALICE", u"dave"}));
  CloseHandle(db);

  // The open takes a pointer to the identifier, so a copy is passed and people stays as it was.
  CEOID oid = people;
  db = CeOpenDatabaseEx(&volume, &oid, nullptr, kName, CEDB_AUTOINCREMENT, nullptr);
  // Case-insensitive ties keep creation order.
  EXPECT_EQ(ReadTexts(db, kName), (std::vector<std::u16string>{u"Alice", u"ALICE", u"bob", u"carol", u"dave"}));
  CEPROPVAL alice = TextProp(kName, u"alice");
  DWORD index = 99;
  // The order here is Alice (oids[1]), ALICE (oids[3]), bob (oids[0]), carol (oids[2]), dave
  // (oids[4]), and index is the position counted from 0. Starting index at 99 shows that the call
  // really sets it.
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_VALUEFIRSTEQUAL, (ULONG_PTR)&alice, &index), oids[1]);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_VALUENEXTEQUAL, (ULONG_PTR)&alice, &index), oids[3]);
  // After ALICE comes bob, who is not equal to the value, so the walk over equal records ends with
  // 0.
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_VALUENEXTEQUAL, (ULONG_PTR)&alice, &index), 0u);
  CEPROPVAL b = TextProp(kName, u"b");
  // No record equals "b". It falls between ALICE and bob, so the next greater one is bob.
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_VALUEGREATER, (ULONG_PTR)&b, &index), oids[0]);
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_VALUESMALLER, (ULONG_PTR)&b, &index), oids[1]);  // first of the equal Alices
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_CEOID, oids[2], &index), oids[2]);
  EXPECT_EQ(index, 3u);
  // The offset is a signed count from the current record: carol is at 3, and 3 - 2 = 1 is ALICE.
  // Casting through DWORD leaves the upper half of a 64-bit argument zero, so the callee must read
  // the low 32 bits as signed.
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_CURRENT, (ULONG_PTR)(DWORD)-2, &index), oids[3]);
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_END, 0, &index), oids[4]);
  // Five records take positions 0 to 4, so an offset of 5 from the beginning is just past the end.
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 5, &index), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_ITEMS);
  // The handle is sorted by name, so a seek with a rank value is a bad parameter and not merely a
  // miss.
  CEPROPVAL wrongProp = NumberProp(kRank, 2);
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_VALUEFIRSTEQUAL, (ULONG_PTR)&wrongProp, &index), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  CloseHandle(db);

  // Descending numbers; a record without the key comes last, or first when asked.
  oid = people;
  db = CeOpenDatabaseEx(&volume, &oid, nullptr, kRank, CEDB_AUTOINCREMENT, nullptr);
  EXPECT_EQ(ReadTexts(db, kName), (std::vector<std::u16string>{u"carol", u"ALICE", u"bob", u"Alice", u"dave"}));
  // A write through another handle moves the record in this one's order.
  HANDLE other = CeOpenDatabaseEx(&volume, &oid, nullptr, 0, 0, nullptr);
  CEPROPVAL top = NumberProp(kRank, 100);
  // dave had no rank and stood last; with 100 he passes carol's 30 and becomes first, while db
  // stays open throughout.
  ASSERT_EQ(CeWriteRecordProps(other, oids[4], 1, &top), oids[4]);
  CloseHandle(other);
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr), oids[4]);
  CloseHandle(db);
  oid = people;
  db = CeOpenDatabaseEx(&volume, &oid, nullptr, 0x30002, CEDB_AUTOINCREMENT, nullptr);
  ASSERT_NE(db, INVALID_HANDLE_VALUE);
  // No record has this third property, so all five count as unknown. Only their number is checked,
  // not their order.
  EXPECT_EQ(ReadTexts(db, kName).size(), 5u);
  CloseHandle(db);
  // Only the database's own sort orders may be chosen.
  oid = people;
  EXPECT_EQ(CeOpenDatabaseEx(&volume, &oid, nullptr, 0x40003, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  CeUnmountDBVol(&volume);
}

TEST(Volume, ReadBuffersAndChosenProperties) {
  TempDevice device;
  CEGUID volume;
  ASSERT_TRUE(CeMountDBVol(&volume, u"\\b.vol", OPEN_ALWAYS));
  CEOID oid = CreateDatabase(&volume, u"blobs", 0x1001F);
  HANDLE db = CeOpenDatabaseEx(&volume, &oid, nullptr, 0, 0, nullptr);
  // Zeros inside the data show that the blob is kept by its length and not cut at the first zero
  // as a string would be.
  BYTE bytes[5] = {9, 0, 8, 0, 7};
  CEPROPVAL values[3] = {TextProp(0x1001F, u"a text"), NumberProp(0x20013, 0), {}};
  values[1].val.uiVal = 65535;
  values[2].propid = 0x30041;
  values[2].val.blob = CEBLOB{5, bytes};
  CEOID record = CeWriteRecordProps(db, 0, 3, values);
  ASSERT_NE(record, 0u);

  // A caller's own buffer that is too small: the size needed, nothing allocated.
  BYTE small[8];
  BYTE* buffer = small;
  // On input size is the room available, and on failure it becomes the room needed. Without
  // CEDB_ALLOWREALLOC the call must leave the buffer pointer alone.
  DWORD size = sizeof(small);
  WORD count = 0;
  EXPECT_EQ(CeReadRecordProps(db, 0, &count, nullptr, &buffer, &size), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_GT(size, sizeof(small));
  EXPECT_EQ(buffer, small);
  // The reported size is used exactly, so the second read also proves that it was large enough.
  std::vector<BYTE> big(size);
  buffer = big.data();
  ASSERT_EQ(CeReadRecordProps(db, 0, &count, nullptr, &buffer, &size), record);
  ASSERT_EQ(count, 3);
  const CEPROPVAL* read = (const CEPROPVAL*)buffer;
  EXPECT_EQ(std::u16string(read[0].val.lpwstr), u"a text");
  EXPECT_EQ(read[1].val.uiVal, 65535);
  ASSERT_EQ(read[2].val.blob.dwCount, 5u);
  EXPECT_EQ(std::vector<BYTE>(read[2].val.blob.lpb, read[2].val.blob.lpb + 5), std::vector<BYTE>(bytes, bytes + 5));

  // Asked properties come back in the asked order; a missing one is marked.
  CEPROPID wanted[2] = {0x30041, 0x90003};
  count = 2;
  // The pointer still refers to the vector's memory, which a reallocating read must not be given,
  // so it is reset first.
  buffer = nullptr;
  size = 0;
  // Without auto-increment the same record is read again.
  ASSERT_EQ(CeReadRecordProps(db, CEDB_ALLOWREALLOC, &count, wanted, &buffer, &size), record);
  read = (const CEPROPVAL*)buffer;
  EXPECT_EQ(read[0].propid, 0x30041u);
  EXPECT_EQ(read[0].wFlags, 0);
  EXPECT_EQ(read[1].wFlags, CEDB_PROPNOTFOUND);
  LocalFree(buffer);

  // Removing a property; a bad type and a bad handle are invalid parameters.
  CEPROPVAL remove = TextProp(0x1001F, nullptr);
  remove.wFlags = CEDB_PROPDELETE;
  EXPECT_EQ(CeWriteRecordProps(db, record, 1, &remove), record);
  CEPROPVAL badType = NumberProp(0x10040, 1);  // a file time: not kept
  SetLastError(0);
  EXPECT_EQ(CeWriteRecordProps(db, 0, 1, &badType), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  CloseHandle(db);
  // db still holds the value of the closed handle, and both the write and the seek must turn it
  // down.
  SetLastError(0);
  EXPECT_EQ(CeWriteRecordProps(db, 0, 1, values), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  db = CeOpenDatabaseEx(&volume, &oid, nullptr, 0, 0, nullptr);
  buffer = nullptr;
  size = 0;
  ASSERT_EQ(CeReadRecordProps(db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size), record);
  EXPECT_EQ(count, 2);
  LocalFree(buffer);
  CloseHandle(db);
  CeUnmountDBVol(&volume);
}

TEST(Volume, MountFailuresReportTheRightCodes) {
  TempDevice device;
  CEGUID volume;
  SetLastError(0);
  EXPECT_FALSE(CeMountDBVol(&volume, u"\\missing.vol", OPEN_EXISTING));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // Climbing above the device's root with ".." is a bad parameter, even though OPEN_ALWAYS would
  // otherwise create the file.
  EXPECT_FALSE(CeMountDBVol(&volume, u"\\..\\outside.vol", OPEN_ALWAYS));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(CeMountDBVol(&volume, u"\\x.vol", TRUNCATE_EXISTING));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

  // A folder that cannot be written: tests run as root, whom file modes do
  // not stop, so the volume's folder is a regular file instead.
  std::ofstream(device.path() + "/Program Files") << "not a folder";
  SetLastError(0);
  // The folder cannot be made because a file has its name, and this failure to create the volume
  // is reported as ERROR_DISK_FULL. The blocking file must keep its contents.
  EXPECT_FALSE(CeMountDBVol(&volume, kVolume, OPEN_ALWAYS));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DISK_FULL);
  EXPECT_EQ(FileBytes(device.path() + "/Program Files"), "not a folder");
}

TEST(Volume, DamagedVolumeIsReportedAndKept) {
  TempDevice device;
  // A valid volume to damage, and a database file that is no volume.
  CEGUID volume;
  ASSERT_TRUE(CeMountDBVol(&volume, u"\\good.vol", OPEN_ALWAYS));
  ASSERT_NE(CreateDatabase(&volume, u"subjectpretext", kPretext), 0u);
  ASSERT_TRUE(CeUnmountDBVol(&volume));
  std::string good = FileBytes(device.path() + "/good.vol");
  // Both kinds of damage start beyond byte 1024, so the file has to be longer than that for the
  // cases to mean anything.
  ASSERT_GT(good.size(), 4096u);
  std::string truncated = good.substr(0, 1024 + 100);
  std::string scribbled = good;
  // The first 1024 bytes stay intact and the rest becomes a repeating pattern: byte 1024 turns
  // into 0, byte 1025 into 7, byte 1026 into 14.
  for (size_t i = 1024; i < scribbled.size(); i++) scribbled[i] = (char)(i * 7);
  // Each case is a host file name with its contents. The last one is the valid volume with only
  // bytes 68 to 71 overwritten by zeros.
  const struct {
    const char* file;
    std::string bytes;
  } damaged[] = {
      {"text.vol", "subjectpretext\nCall \n"},
      {"empty.vol", ""},
      {"truncated.vol", truncated},
      {"scribbled.vol", scribbled},
      {"registry.vol", FileBytes(device.path() + "/good.vol").replace(68, 4, std::string(4, '\0'))},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.file);
    std::string path = device.path() + "/" + c.file;
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the mount reads it.
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::u16string handheld = u"\\" + Utf8ToWide(c.file);
    // Standard error is captured around the mount alone, because the refusal must name the file
    // there.
    testing::internal::CaptureStderr();
    SetLastError(0);
    bool mounted = CeMountDBVol(&volume, handheld.c_str(), OPEN_ALWAYS);
    std::string report = testing::internal::GetCapturedStderr();
    if (mounted) {  // a scribble may miss every page the check reads: then the data must fail cleanly
      CEOID oid = 0;
      HANDLE db = CeOpenDatabaseEx(&volume, &oid, u"subjectpretext", kPretext, 0, nullptr);
      if (db != INVALID_HANDLE_VALUE) CloseHandle(db);
      CeUnmountDBVol(&volume);
      ADD_FAILURE() << "a damaged volume was mounted";
    } else {
      EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
      EXPECT_NE(report.find(c.file), std::string::npos) << report;
    }
    // OPEN_ALWAYS may create a missing volume but must not replace a damaged one, so the file has
    // to match byte for byte after the attempt.
    EXPECT_EQ(FileBytes(path), c.bytes);
  }
}

TEST(Volume, ThreadsWriteAndReadTogether) {
  TempDevice device;
  CEGUID volume;
  ASSERT_TRUE(CeMountDBVol(&volume, u"\\t.vol", OPEN_ALWAYS));
  CEOID oid = CreateDatabase(&volume, u"shared", 0x10003);
  ASSERT_NE(oid, 0u);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
    threads.emplace_back([&, t] {
      // Each thread has its own copy of the identifier and its own handle, so the read position is
      // not shared between them.
      CEOID id = oid;
      HANDLE db = CeOpenDatabaseEx(&volume, &id, nullptr, 0x10003, CEDB_AUTOINCREMENT, nullptr);
      for (int i = 0; i < 25; i++) {
        // The threads write separate ranges, 0 to 24, 100 to 124, 200 to 224 and 300 to 324.
        // Results are not checked here; the record count after the join is the test.
        CEPROPVAL value = NumberProp(0x10003, t * 100 + i);
        CeWriteRecordProps(db, 0, 1, &value);
        ReadTexts(db, 0x1001F);  // reads race the other writers
        CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr);
      }
      CloseHandle(db);
    });
  // The threads use volume and oid by reference, so they must end before the count is taken and
  // before the volume is unmounted.
  for (std::thread& thread : threads) thread.join();
  CEOIDINFO info;
  ASSERT_TRUE(CeOidGetInfoEx(&volume, oid, &info));
  EXPECT_EQ(info.infDatabase.wNumRecords, 100);
  CEOID id = oid;
  HANDLE db = CeOpenDatabaseEx(&volume, &id, nullptr, 0x10003, CEDB_AUTOINCREMENT, nullptr);
  // The records hold only a number, yet the size check expects one entry from ReadTexts for each
  // of the 4 * 25 records.
  EXPECT_EQ(ReadTexts(db, 0x1001F).size(), 100u);
  CloseHandle(db);
  CeUnmountDBVol(&volume);
}

}  // namespace
