/*
 * Checks that openReadOnly reads a store in whatever state it finds it and changes nothing on
 * disk. Most tests snapshot the folder with stateOf, open and use the store, then compare a second
 * snapshot. The states covered are a missing file, a cleanly closed store, one left behind by a
 * killed process, one still held open by a writer, and a file that is no database.
 */
#include "platform/store/PreferenceStore.h"

#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hb {
namespace {

using test::readBytes;
using test::StoreTestFolder;

// Name, bytes and modification time of everything in a folder: what "touch nothing" has to keep.
using FolderState = std::map<std::string, std::pair<std::string, std::int64_t>>;

// Covers side files such as the WAL too, since it walks every name the folder lists. Two states
// are equal only if no file was added, removed, rewritten or touched.
FolderState stateOf(const StoreTestFolder& folder) {
    FolderState state;
    for (const auto& name : folder.names()) {
        struct stat info{};
        stat((folder / name).c_str(), &info);
        // Seconds and nanoseconds are joined into one number, so 2 s and 5 ns give 2000000005 and
        // even a quick rewrite with the same bytes shows up.
        state[name] = {readBytes(folder / name), info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
    }
    return state;
}

TEST(PreferenceStoreReadOnly, MissingFileIsAnEmptyStoreAndNothingIsCreated) {
    StoreTestFolder folder;
    // The parent folder is missing as well, so the last check also catches a created folder.
    const auto file = folder / "nowhere" / "store.sqlite3";
    testing::internal::CaptureStderr();
    auto store = PreferenceStore::openReadOnly(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(folder.names().empty());
}

TEST(PreferenceStoreReadOnly, ReadsAClosedStoreWithoutTouchingIt) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    {
        auto writer = PreferenceStore::open(file);
        writer->setInt("Coins", 12);
        writer->setString("GetReward", "Coins50");
    }
    const FolderState before = stateOf(folder);
    auto store = PreferenceStore::openReadOnly(file);
    // The write is accepted but must stay in this object: the file still lists 12 afterwards.
    store->setInt("Coins", 13);
    store.reset();
    EXPECT_EQ(stateOf(folder), before);
    EXPECT_EQ(PreferenceStore::openReadOnly(file)->entries(),
              (std::vector<std::pair<std::string, std::string>>{{"Coins", "12"}, {"GetReward", "Coins50"}}));
}

TEST(PreferenceStoreReadOnly, ReadsValuesOnlyInTheWalOfAKilledGameWithoutTouchingIt) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // SIGKILL ends the child before the store's destructor runs. A clean close would let SQLite
    // move the WAL into the database and delete it, and the case under test would be gone.
    if (child == 0) {
        auto store = PreferenceStore::open(file);
        store->setInt("Coins", 99);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Without a WAL on disk the read below would prove nothing about it.
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    const FolderState before = stateOf(folder);

    auto store = PreferenceStore::openReadOnly(file);
    EXPECT_EQ(store->getInt("Coins"), 99);
    store.reset();
    EXPECT_EQ(stateOf(folder), before);
}

TEST(PreferenceStoreReadOnly, ReadsWhileTheGameHoldsTheStore) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    auto game = PreferenceStore::open(file);
    game->setInt("Coins", 5);
    game->setInt("Coins", 6);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PreferenceStore::openReadOnly(file)->getInt("Coins"), 6);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The game must still be able to save after a reader has come and gone.
    game->setInt("Coins", 7);
    EXPECT_TRUE(game->persistent());
}

TEST(PreferenceStoreReadOnly, CorruptFileIsReportedAndLeftInPlace) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    // These bytes lack the header that SQLite requires at the start of a database.
    test::writeBytes(file, std::string(4096, '\x7f'));
    const FolderState before = stateOf(folder);
    testing::internal::CaptureStderr();
    auto store = PreferenceStore::openReadOnly(file);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message, "housebreak: store " + file.string() + " is corrupt (file is not a database); left it untouched\n");
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(stateOf(folder), before);
}

}  // namespace
}  // namespace hb
