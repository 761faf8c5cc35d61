// The save stays the game's own while it runs: of two copies started at once exactly one keeps it, and a save whose
// folder is deleted or whose file is replaced under the running game is noticed instead of written into the void.
#include "platform/core/PlayerNotice.h"
#include "platform/store/PreferenceStore.h"

#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hb {
namespace {

using test::StoreTestFolder;

// Once 4 of 30 such starts left both copies unable to save: each read the file, then neither could write.
TEST(PreferenceStoreTwoCopies, StartedAtTheSameMomentExactlyOneKeepsTheSave) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    PreferenceStore::open(file)->setInt("Coins", 3);
    for (int trial = 0; trial < 20; ++trial) {
        int go[2], told[2], hold[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(told), 0);
        ASSERT_EQ(pipe(hold), 0);
        pid_t copies[2];
        for (pid_t& copy : copies) {
            copy = fork();
            ASSERT_GE(copy, 0);
            if (copy == 0) {
                close(go[1]);
                close(told[0]);
                close(hold[1]);
                char start = 0;
                [[maybe_unused]] auto got = read(go[0], &start, 1);
                std::freopen("/dev/null", "w", stderr);
                auto store = PreferenceStore::open(file);
                const char kept = store->persistent() ? 'y' : store->getInt("Coins") == 3 ? 'n' : '?';
                [[maybe_unused]] auto sent = write(told[1], &kept, 1);
                // Held until both have answered, as two running games would.
                [[maybe_unused]] auto done = read(hold[0], &start, 1);
                _exit(0);
            }
        }
        close(go[0]);
        close(told[1]);
        close(hold[0]);
        // Both released by one write each, as close together as two launches can be.
        const char both[2] = {'g', 'g'};
        ASSERT_EQ(write(go[1], both, 2), 2);
        std::string answers(2, '\0');
        ASSERT_EQ(read(told[0], &answers[0], 1), 1);
        ASSERT_EQ(read(told[0], &answers[1], 1), 1);
        close(go[1]);
        close(told[0]);
        close(hold[1]);
        for (const pid_t copy : copies) waitpid(copy, nullptr, 0);
        EXPECT_TRUE(answers == "yn" || answers == "ny") << "trial " << trial << ": " << answers
                                                        << " (y keeps the save, n runs on what it read)";
    }
}

TEST(PreferenceStoreInPlace, ASaveWhoseFolderIsDeletedIsWrittenAgainWithEveryValue) {
    StoreTestFolder folder;
    const auto file = folder / "housebreak" / "store.sqlite3";
    auto store = PreferenceStore::open(file);
    store->setInt("Coins", 50);
    store->setString("GetReward", "Coins50");
    std::filesystem::remove_all(file.parent_path());

    testing::internal::CaptureStderr();
    store->setInt("Level2", 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("vanished while the game ran"), std::string::npos) << said;
    EXPECT_TRUE(store->persistent());
    store->setInt("Level3", 1);
    store.reset();

    const auto back = PreferenceStore::openReadOnly(file);
    EXPECT_EQ(back->getInt("Coins"), 50);
    EXPECT_EQ(back->getString("GetReward"), "Coins50");
    EXPECT_EQ(back->getInt("Level2"), 1);
    EXPECT_EQ(back->getInt("Level3"), 1) << "later writes reach the new file too";
}

// Once the game's old journal beside the restored file made it read "malformed", and the next start set the
// player's backup aside.
TEST(PreferenceStoreInPlace, ASaveReplacedByABackupIsLeftAloneAndReadWholeAtTheNextStart) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3", backup = folder / "backup.sqlite3";
    PreferenceStore::open(backup)->setInt("Coins", 500);
    auto store = PreferenceStore::open(file);
    store->setInt("Coins", 7);
    std::filesystem::rename(backup, file);

    PlayerNotice::reset();
    testing::internal::CaptureStderr();
    store->setInt("Coins", 8);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("was replaced by another file"), std::string::npos) << said;
    EXPECT_NE(PlayerNotice::lastPosted().find("not being saved"), std::string::npos);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 8) << "this run goes on with its own values";
    store.reset();

    testing::internal::CaptureStderr();
    auto next = PreferenceStore::open(file);
    const std::string atStart = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(next->persistent()) << atStart;
    EXPECT_EQ(next->getInt("Coins"), 500);
    EXPECT_EQ(atStart.find("corrupt"), std::string::npos) << atStart;
    for (const auto& name : folder.names()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

// SQLite would open a pipe and wait on it for ever; the store command's copy of it too.
TEST(PreferenceStoreInPlace, APipeInPlaceOfTheSaveIsRefusedWithoutWaiting) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    auto store = PreferenceStore::open(file);
    store->setInt("Coins", 1);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 1);
    EXPECT_FALSE(PreferenceStore::openReadOnly(file)->readProblem().empty());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_fifo(file)) << "what stands there is left alone";
}

}  // namespace
}  // namespace hb
