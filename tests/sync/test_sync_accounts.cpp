#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/folder_lock.h"
#include "store/field_value.h"
#include "store/planner_files.h"
#include "sync/sync_account.h"
#include "tests/support/recording_file_writer.h"
#include "tests/support/temporary_folder.h"

namespace {

TSyncAccount AccountOf(int resourceID, const std::string& user) {
  TSyncAccount account;
  account.ResourceID = resourceID;
  account.ServerUrl = "https://dav.example.org/";
  account.UserName = user;
  account.CalendarUrl = "/dav/" + user + "/calendar/";
  account.AddressBookUrl = "/dav/" + user + "/contacts/";
  account.Policy = scpServerWins;
  account.IntervalMinutes = 15;
  account.SyncAtStart = false;
  account.LastSync = 45422.5;
  account.LastError = "Cannot reach dav.example.org: name not found.\nTry again & later <soon>";
  return account;
}

TEST(SyncAccounts, AccountsAreKeptPerResourceAndReadBackAsStored) {
  TTemporaryFolder folder;
  TRecordingFileWriter writer;
  TSyncAccounts accounts(folder.Path().string(), writer);
  EXPECT_FALSE(accounts.Of(1).has_value());  // no file: no accounts
  accounts.Store(AccountOf(1, "jürgen"));
  accounts.Store(AccountOf(2, "eva"));
  TSyncAccount changed = AccountOf(1, "jürgen");
  changed.LastError.clear();
  changed.CalendarUrl.clear();
  changed.Policy = scpOursWins;
  accounts.Store(changed);
  // Another program's instance reads what this one wrote.
  const TSyncAccounts other(folder.Path().string(), writer);
  EXPECT_EQ(other.Of(1), changed);
  EXPECT_EQ(other.Of(2), AccountOf(2, "eva"));
  accounts.Remove(2);
  EXPECT_FALSE(other.Of(2).has_value());
  EXPECT_EQ(other.Of(1), changed);
  const std::string text = TTemporaryFolder::Read(folder.File(TSyncAccounts::kFile));
  EXPECT_NE(text.find("<DATAPACKET"), std::string::npos);
  EXPECT_EQ(text.find("assword"), std::string::npos);
  EXPECT_EQ(std::filesystem::status(folder.File(TSyncAccounts::kFile)).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A password typed into the server's address is never kept: not when stored, and an address an
// earlier version kept with one reads without it (and is written back without it).
TEST(SyncAccounts, ThePasswordOfAnAddressIsNeverKept) {
  TTemporaryFolder folder;
  TRecordingFileWriter writer;
  TSyncAccounts accounts(folder.Path().string(), writer);
  TSyncAccount account = AccountOf(1, "eva");
  account.ServerUrl = "https://eva:top-secret@dav.example.org/";
  accounts.Store(account);
  EXPECT_EQ(TTemporaryFolder::Read(folder.File(TSyncAccounts::kFile)).find("top-secret"), std::string::npos);
  EXPECT_EQ(accounts.Of(1)->ServerUrl, "https://dav.example.org/");
  const std::string file = folder.File(TSyncAccounts::kFile);
  std::string text = TTemporaryFolder::Read(file);
  text.replace(text.find("https://dav.example.org/"), 24, "https://eva:top-secret@dav.example.org/");
  TTemporaryFolder::Write(file, text);
  EXPECT_EQ(accounts.Of(1)->ServerUrl, "https://dav.example.org/");
  accounts.Store(*accounts.Of(1));
  EXPECT_EQ(TTemporaryFolder::Read(file).find("top-secret"), std::string::npos);
}

// A change of the accounts waits for another writer of the folder and is made on top of its change.
TEST(SyncAccounts, AChangeWaitsForTheFoldersOtherWriter) {
  TTemporaryFolder elsewhere;
  TRecordingFileWriter writer;
  TSyncAccounts(elsewhere.Path().string(), writer).Store(AccountOf(1, "jürgen"));
  const std::string othersFile = TTemporaryFolder::Read((elsewhere.Path() / TSyncAccounts::kFile).string());
  TTemporaryFolder folder;
  const std::string data = folder.Path().string();
  TFolderLock other((folder.Path() / TVpPlannerFiles::kLockFile).string());
  other.Acquire();
  std::thread waiting([&] { TSyncAccounts(data, writer).Store(AccountOf(2, "eva")); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  TRecordingFileWriter othersWriter;
  othersWriter.ReplaceFile((folder.Path() / TSyncAccounts::kFile).string(), othersFile);
  other.Release();
  waiting.join();
  const TSyncAccounts accounts(data, writer);
  EXPECT_EQ(accounts.Of(1), AccountOf(1, "jürgen"));
  EXPECT_EQ(accounts.Of(2), AccountOf(2, "eva"));
}

TEST(SyncAccounts, AnUnreadableFileIsReportedAndLeftAsItIs) {
  TTemporaryFolder folder;
  TRecordingFileWriter writer;
  TSyncAccounts accounts(folder.Path().string(), writer);
  const std::string file = folder.File(TSyncAccounts::kFile);
  for (const char* text :
       {"<DATAPACKET Version=\"2.0\"><METADATA>", "\x01\x02garbage",
        "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"UserName\" "
        "fieldtype=\"string\" WIDTH=\"20\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>"}) {
    SCOPED_TRACE(text);
    TTemporaryFolder::Write(file, text);
    try {
      accounts.Store(AccountOf(1, "eva"));
      ADD_FAILURE() << "no error";
    } catch (const EDataTableError& e) {
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
    EXPECT_THROW(accounts.Of(1), EDataTableError);
    EXPECT_EQ(TTemporaryFolder::Read(file), text);
  }
}

TEST(SyncAccounts, EachCollectionOfEachResourceHasAStatusFileOfItsOwn) {
  const std::vector<std::string> files = {CalendarStatusFile("/p/Data", 1), AddressBookStatusFile("/p/Data", 1),
                                          CalendarStatusFile("/p/Data", 2), AddressBookStatusFile("/p/Data", 2)};
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].rfind("/p/Data/", 0), 0u) << files[i];
    for (size_t j = i + 1; j < files.size(); ++j) EXPECT_NE(files[i], files[j]);
  }
}

}  // namespace
