/*
 * Checks how a store copes with a row whose value is neither text nor a 32-bit integer. A fixture
 * builds the database through raw SQL before PreferenceStore sees it, then the tests open it once
 * for writing and once read-only. Both expect the odd key to be named on stderr and left out while
 * its neighbours load; the writable run also overwrites the odd key and reopens the file.
 */
#include "platform/store/PreferenceStore.h"

#include "RawSqlite.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hb {
namespace {

using test::RawSqlite;
using test::readBytes;
using test::StoreTestFolder;

// The name becomes the test's suffix. The sql text is pasted unquoted into an INSERT, so it must
// be a complete SQL literal.
struct ForeignValue {
    const char* name;
    const char* sql;     // the odd value, as a literal
    const char* report;  // how the message names it
};

// Values the game never writes, put there by another tool or an older build.
const ForeignValue kForeignValues[] = {
    {"Real", "1.5", "\"Odd\" holds a real number"},
    {"Blob", "x'00ff'", "\"Odd\" holds a blob"},
    {"Beyond32Bits", "4294967296", "\"Odd\" holds an integer that does not fit 32 bits"},
    {"BelowInt32", "-2147483649", "\"Odd\" holds an integer that does not fit 32 bits"},
};

class StoreWithForeignValue : public ::testing::TestWithParam<ForeignValue> {
protected:
    void SetUp() override {
        // The value column has no declared type, so SQLite keeps each literal in its own storage
        // class: 1.5 stays a real and x'00ff' stays a blob.
        RawSqlite(file).run(std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                                        "INSERT INTO prefs VALUES('Coins', 120), ('GetReward', 'Coins50'), ('Odd', ") +
                            GetParam().sql + ")");
    }
    StoreTestFolder folder;
    // Initialised from folder, so it must stay declared after it.
    const std::filesystem::path file = folder / "store.sqlite3";
};

TEST_P(StoreWithForeignValue, KeepsEveryOtherKeyAndNamesTheOddOne) {
    testing::internal::CaptureStderr();
    auto store = PreferenceStore::open(file);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(GetParam().report), std::string::npos) << message;
    EXPECT_EQ(message.find("corrupt"), std::string::npos) << message;
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 120);
    EXPECT_EQ(store->getString("GetReward"), "Coins50");
    EXPECT_FALSE(store->hasKey("Odd"));
    // The file must not have been set aside as corrupt because of one odd row.
    for (const auto& name : folder.names()) EXPECT_FALSE(name.starts_with("store.sqlite3.corrupt-")) << name;

    // The game's own writes go on being kept; writing the odd key replaces it.
    store->setInt("Coins", 121);
    store->setInt("Odd", 3);
    // Closing first means the values below come from the file and not from this object.
    store.reset();
    testing::internal::CaptureStderr();
    auto reopened = PreferenceStore::open(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reopened->getInt("Coins"), 121);
    EXPECT_EQ(reopened->getInt("Odd"), 3);
}

TEST_P(StoreWithForeignValue, ListingShowsTheOtherKeysAndNamesTheOddOne) {
    const std::string bytes = readBytes(file);
    testing::internal::CaptureStderr();
    auto store = PreferenceStore::openReadOnly(file);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_NE(message.find(GetParam().report), std::string::npos) << message;
    EXPECT_EQ(store->readProblem(), "");
    EXPECT_EQ(store->entries(), (std::vector<std::pair<std::string, std::string>>{{"Coins", "120"},
                                                                                  {"GetReward", "Coins50"}}));
    // Listing must leave the database file as it was, odd row included.
    EXPECT_EQ(readBytes(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, StoreWithForeignValue, ::testing::ValuesIn(kForeignValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb
