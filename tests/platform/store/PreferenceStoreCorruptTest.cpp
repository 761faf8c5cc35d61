/*
 * Feeds PreferenceStore files that it cannot use and checks that the player's bytes are kept while
 * the game still gets a working store. Each corrupt case makes a bad file, opens it, and then
 * compares the file set aside, the single message on stderr and the on-screen notice. The fresh
 * store is closed and reopened to prove that it reached the disk. The remaining tests cover
 * repeated set-asides, an empty file, and a folder where nothing can be moved.
 */
#include "platform/core/PlayerNotice.h"
#include "platform/store/PreferenceStore.h"

#include "RawSqlite.h"
#include "ScopedReadOnly.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace hb {
namespace {

using test::RawSqlite;
using test::readBytes;
using test::StoreTestFolder;
using test::writeBytes;

// Repeatable bytes from 0 to 250, starting 7, 138, 18. They do not begin with SQLite's header
// text, and the same size gives the same content.
std::string garbage(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
    return bytes;
}

// The store is destroyed on return, so callers can read or alter the file without it being open.
// With 100-byte values, 400 entries take over 40,000 bytes and so spread over many pages.
void writeStore(const std::filesystem::path& file, int count) {
    auto store = PreferenceStore::open(file);
    for (int i = 0; i < count; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
}

// One way to spoil a store file: make produces it at the given path, and name becomes the test's
// suffix.
struct CorruptCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;  // part of the reason the message must give
};

const std::vector<CorruptCase> kCorruptCases{
    {"Garbage", [](const auto& file) { writeBytes(file, garbage(5000)); }, "file is not a database"},
    {"GarbageWithWal",
     [](const auto& file) {
         writeBytes(file, garbage(5000));
         writeBytes(file.string() + "-wal", garbage(777));
     },
     "file is not a database"},
    {"ForeignDatabase",
     [](const auto& file) { RawSqlite(file).run("CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)"); },
     "unexpected table scores"},
    {"WrongColumns", [](const auto& file) { RawSqlite(file).run("CREATE TABLE prefs(k, v)"); }, "wrong columns"},
    {"DamagedPage",
     [](const auto& file) {
         writeStore(file, 400);
         std::string bytes = readBytes(file);
         // Makes sure that there are pages beyond the one about to be damaged.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Offset 4096 starts the second page. The first, with the database header, stays whole,
         // so the file still opens as SQLite and the damage has to be found by the check of its
         // contents.
         bytes.replace(4096, 16, garbage(16));  // the b-tree header of the table's root page
         writeBytes(file, bytes);
     },
     "quick_check"},
};

class CorruptStore : public ::testing::TestWithParam<CorruptCase> {};

// The files next to `file` that a set-aside produced.
std::vector<std::string> asideNames(const StoreTestFolder& folder) {
    std::vector<std::string> found;
    for (const auto& name : folder.names()) {
        // The prefix also matches the -wal file that moves along with a store, so one set-aside
        // can give two names.
        if (name.starts_with("store.sqlite3.corrupt-")) found.push_back(name);
    }
    return found;
}

TEST_P(CorruptStore, IsKeptAsideIntactAndAFreshStoreTakesItsPlace) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    GetParam().make(file);
    // Taken before the open, which moves the file away and puts a new one at the same path.
    const std::string bytes = readBytes(file);
    const bool hadWal = std::filesystem::exists(file.string() + "-wal");
    const std::string walBytes = hadWal ? readBytes(file.string() + "-wal") : "";

    // Clears any notice from an earlier test, which could otherwise satisfy the check below.
    PlayerNotice::reset();
    testing::internal::CaptureStderr();
    auto store = PreferenceStore::open(file);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(PlayerNotice::lastPosted().find("kept aside"), std::string::npos) << "told on screen too";

    const auto aside = asideNames(folder);
    ASSERT_EQ(aside.size(), hadWal ? 2u : 1u) << message;
    // Takes the first name as the main file, so names() has to list it ahead of the same name with
    // -wal added.
    const auto asideFile = folder / aside.front();
    // One newline means that the whole event is reported in a single line.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(file.string() + " is corrupt"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_NE(message.find("kept it as " + asideFile.string() + ", starting a fresh store"), std::string::npos)
        << message;
    EXPECT_EQ(readBytes(asideFile), bytes);
    if (hadWal) {
        EXPECT_EQ(readBytes(asideFile.string() + "-wal"), walBytes);
    }

    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->entries().empty());
    store->setInt("Coins", 3);
    // Closes the store before the second open, so the 3 read below has to come from the file.
    store.reset();
    testing::internal::CaptureStderr();
    auto reopened = PreferenceStore::open(file);
    // Silence shows that the replacement is not itself taken for a corrupt store.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reopened->getInt("Coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, CorruptStore, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStoreCorrupt, EachSetAsideGetsItsOwnName) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    std::vector<std::string> contents;
    for (int round = 0; round < 3; ++round) {
        // Sizes 1000, 1001 and 1002 make the three contents distinct, so an overwritten copy would
        // show up in the comparison.
        contents.push_back(garbage(1000 + static_cast<std::size_t>(round)));
        writeBytes(file, contents.back());
        testing::internal::CaptureStderr();
        // The returned store is dropped at once, so the next round can write garbage over the
        // path.
        PreferenceStore::open(file);
        testing::internal::GetCapturedStderr();
    }
    const auto aside = asideNames(folder);
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> kept;
    for (const auto& name : aside) kept.push_back(readBytes(folder / name));
    // Both lists are sorted because the order of the names need not follow the order of the
    // rounds.
    std::sort(kept.begin(), kept.end());
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(kept, contents);
}

TEST(PreferenceStoreCorrupt, EmptyFileIsANewStoreNotACorruptOne) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    // SQLite treats a file of zero bytes as an empty database, so nothing needs to be set aside.
    writeBytes(file, "");
    testing::internal::CaptureStderr();
    auto store = PreferenceStore::open(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(asideNames(folder).empty());
}

TEST(PreferenceStoreCorrupt, FileThatCannotBeMovedIsLeftInPlaceAndTheStoreRunsOnMemory) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    const std::string bytes = garbage(3000);
    writeBytes(file, bytes);
    // Locked after the bad file is written, as the write needs the folder open. Being declared
    // after folder, it is also destroyed before it.
    test::ScopedReadOnly locked(folder.root());
    if (!locked.active()) GTEST_SKIP() << "cannot make a folder read-only here";

    testing::internal::CaptureStderr();
    auto store = PreferenceStore::open(file);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find("is corrupt (file is not a database) and could not be kept aside"), std::string::npos)
        << message;
    EXPECT_NE(message.find("memory only"), std::string::npos) << message;
    EXPECT_FALSE(store->persistent());
    // The original must be untouched: with no copy made, it is the one place where the player's
    // bytes exist.
    EXPECT_EQ(readBytes(file), bytes);
    store->setInt("Coins", 2);
    EXPECT_EQ(store->getInt("Coins"), 2);
}

}  // namespace
}  // namespace hb
