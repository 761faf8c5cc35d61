/*
 * Checks what PreferenceStore does when the save cannot be opened, cannot be written, is held by
 * someone else or refuses a write midway. The tests share one path: prepare the file or obstacle,
 * open the store, change a value, then compare the messages, the values read back and what is left
 * on disk. Steps that would alter the whole test process, such as dropping root or limiting file
 * sizes, run in a forked child that answers through its exit code and a pipe. PlayerNotice keeps
 * its last text between tests, so tests that read it in this process reset it before opening.
 */
#include "platform/core/PlayerNotice.h"
#include "platform/store/PreferenceStore.h"

#include "AsNormalUser.h"
#include "RawSqlite.h"
#include "ScopedReadOnly.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hb {
namespace {

using test::readBytes;
using test::StoreTestFolder;
using test::writeBytes;

// Counts newline characters, not pieces of text: "a\nb" gives 1 and an unterminated line gives 0.
// A result of 1 therefore means one finished line.
long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

struct PathCase {
    // Becomes the end of the generated test name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Builds the obstacle in `folder` and returns the store path to try.
    std::function<std::filesystem::path(const StoreTestFolder&)> make;
};

const std::vector<PathCase> kUnopenablePaths{
    {"EmptyPath", [](const StoreTestFolder&) { return std::filesystem::path(); }},
    {"ParentIsAFile",
     [](const StoreTestFolder& folder) {
         // A regular file stands where the store's folder would have to be, so the folder can be
         // neither entered nor created.
         writeBytes(folder / "blocker", "not a folder");
         return folder / "blocker" / "store.sqlite3";
     }},
    {"PathIsAFolder",
     [](const StoreTestFolder& folder) {
         // The folder takes the store's own name. If the store set it aside under another name,
         // the comparison of folder names in the test would show it.
         std::filesystem::create_directory(folder / "store.sqlite3");
         return folder / "store.sqlite3";
     }},
};

class UnopenablePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(UnopenablePath, RunsOnMemoryWithOneLineAndMovesNothing) {
    StoreTestFolder folder;
    const auto file = GetParam().make(folder);
    // Taken after make() has run, so the obstacle itself belongs to the expected state.
    const auto before = folder.names();

    testing::internal::CaptureStderr();
    auto store = PreferenceStore::open(file);
    // Two writes follow the failed open, so a store that complained at each write would push the
    // line count above 1.
    store->setInt("Coins", 4);
    store->setInt("Coins", 5);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_NE(message.find("store " + file.string() + " cannot be opened ("), std::string::npos) << message;
    EXPECT_NE(message.find("running on memory only"), std::string::npos) << message;
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 5);
    EXPECT_EQ(store->diskWrites(), 0u);
    EXPECT_EQ(folder.names(), before);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, UnopenablePath, ::testing::ValuesIn(kUnopenablePaths),
                         [](const auto& info) { return std::string(info.param.name); });

// A file or folder that cannot be written still gives the player this run's values.
class UnwritableStore : public ::testing::TestWithParam<bool> {};

// The parameter picks what is locked: true the folder, false only the file. The file holds 70 and
// memory ends with 71, so the two can be told apart at the end.
TEST_P(UnwritableStore, LoadsItsValuesAndKeepsChangesInMemory) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    // The store is a temporary that is destroyed at the end of this statement, so the bytes read
    // next are those of a closed save.
    PreferenceStore::open(file)->setInt("Coins", 70);
    const std::string bytes = readBytes(file);
    // Declared after `folder` and so destroyed before it: the path is writable again by the time
    // the folder object goes away.
    test::ScopedReadOnly readOnly(GetParam() ? folder.root() : file);
    // Root passes a write check whatever the mode bits say, so where the immutable flag cannot be
    // set there is nothing to test as root.
    if (!readOnly.active()) GTEST_SKIP() << "cannot make it read-only here";
    const auto before = folder.names();

    PlayerNotice::reset();
    testing::internal::CaptureStderr();
    auto store = PreferenceStore::open(file);
    store->setInt("Coins", 71);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_NE(message.find("store " + file.string() + " cannot be written"), std::string::npos) << message;
    EXPECT_NE(message.find("loaded its values"), std::string::npos) << message;
    EXPECT_NE(PlayerNotice::lastPosted().find("not being saved"), std::string::npos) << "told on screen too";
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 71);
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_EQ(folder.names(), before);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, UnwritableStore, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Folder" : "File"; });

// What a player gets from "chmod 444" on the save (or 555 on its folder), run as an ordinary user: the immutable
// flag above only reaches root.
class PermissionsReadOnly : public ::testing::TestWithParam<bool> {};

// The body runs in a child, where a failed GoogleTest check would not reach this process. It
// therefore returns a different code for each failed step, from 2 to 6, and 0 for success; 125 is
// already taken by runAsNormalUser for failing to drop root.
TEST_P(PermissionsReadOnly, AnOrdinaryUserStillGetsEveryValue) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    {
        auto store = PreferenceStore::open(file);
        store->setInt("Coins", 70);
        store->setInt("LevelIsUnlocked_3", 1);
        store->setString("GetReward", "Coins50");
    }
    const bool wholeFolder = GetParam();
    std::string message;
    const int code = test::runAsNormalUser(folder.root(), [&] {
        // Must happen inside the child: started as root, it has handed the files to the ordinary
        // user by now, and only an owner or root may change a mode.
        if (chmod(wholeFolder ? folder.root().c_str() : file.c_str(), wholeFolder ? 0555 : 0444) != 0) return 2;
        auto store = PreferenceStore::open(file);
        if (store->persistent()) return 3;
        if (store->getInt("Coins") != 70 || store->getInt("LevelIsUnlocked_3") != 1) return 4;
        if (store->getString("GetReward") != "Coins50") return 5;
        store->setInt("Coins", 71);
        return store->getInt("Coins") == 71 ? 0 : 6;
    }, message);
    // Undoes the 0555 of the folder case, so that an ordinary user running the tests can change
    // the folder's contents again.
    chmod(folder.root().c_str(), 0700);
    ASSERT_NE(code, 125) << "could not become an ordinary user";
    EXPECT_EQ(code, 0) << message;
    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_NE(message.find("loaded its values"), std::string::npos) << message;
    // The child's 71 lived in its memory only, so the file must still say 70.
    EXPECT_EQ(PreferenceStore::openReadOnly(file)->getInt("Coins"), 70);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, PermissionsReadOnly, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Folder" : "File"; });

// A read-only save was once read from a copy in the temporary folder: with no room there, the game ran on an empty
// save and blamed the file. Here the temporary folder is not there at all.
TEST(PermissionsReadOnlyNoRoom, ASaveNoOneMayWriteIsReadWithoutACopy) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    {
        auto store = PreferenceStore::open(file);
        store->setInt("Coins", 70);
        store->setString("GetReward", "Coins50");
    }
    std::string message;
    const int code = test::runAsNormalUser(folder.root(), [&] {
        if (chmod(file.c_str(), 0444) != 0) return 2;
        // Changes the environment of the child alone. The folder named here is never created, so
        // any attempt to put a temporary copy there fails.
        setenv("TMPDIR", (folder / "no-room").c_str(), 1);
        auto store = PreferenceStore::open(file);
        if (store->getInt("Coins") != 70 || store->getString("GetReward") != "Coins50") return 3;
        if (PreferenceStore::openReadOnly(file)->getInt("Coins") != 70) return 4;
        return store->persistent() ? 5 : 0;
    }, message);
    ASSERT_NE(code, 125) << "could not become an ordinary user";
    EXPECT_EQ(code, 0) << message;
    EXPECT_NE(message.find("loaded its values"), std::string::npos) << message;
    // Only the file was made read-only, so its folder could still take new entries. Comparing with
    // the exact set catches a journal or a copy left beside the save.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"store.sqlite3"})) << "nothing written beside it";
}

// The first message of an open that finds `file` in use: it must say so, run on the values saved so far ("Coins" 1)
// and leave the file alone.
void expectInUse(const StoreTestFolder& folder, const std::filesystem::path& file) {
    // The other holder already has the file open at this point, so files it keeps beside the save
    // count as part of the expected state.
    const auto before = folder.names();
    const std::string bytes = readBytes(file);
    PlayerNotice::reset();
    testing::internal::CaptureStderr();
    auto store = PreferenceStore::open(file);
    EXPECT_EQ(store->getInt("Coins"), 1);
    EXPECT_EQ(store->getString("GetReward"), "Coins50");
    // This 9 must stay in memory. The byte comparison below and the callers' later reopening,
    // which expects 1, both rely on that.
    store->setInt("Coins", 9);
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_NE(message.find("store " + file.string() + " is in use by another process"), std::string::npos) << message;
    EXPECT_NE(message.find("loaded its values"), std::string::npos) << message;
    EXPECT_EQ(message.find("corrupt"), std::string::npos) << message;
    EXPECT_NE(PlayerNotice::lastPosted().find("another copy of Housebreak"), std::string::npos) << "told on screen too";
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 9);
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(readBytes(file), bytes);
}

// Two pipes set the order: the child reports on `ready` once it has the store open, then keeps it
// until the parent closes `release`.
TEST(PreferenceStoreLocked, AnotherGameHoldingTheStoreIsLeftAlone) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    {
        auto first = PreferenceStore::open(file);
        first->setInt("Coins", 1);
        first->setString("GetReward", "Coins50");
    }

    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // The child has to drop its own copy of the write end, or its read on `release` would
        // never see end of file and the child would wait for ever.
        close(release[1]);
        auto held = PreferenceStore::open(file);
        const char ok = held->persistent() ? 'y' : 'n';
        [[maybe_unused]] auto sent = write(ready[1], &ok, 1);
        char done = 0;
        [[maybe_unused]] auto got = read(release[0], &done, 1);
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char ok = 0;
    // Waits until the child holds the store; opening earlier could make this process the first
    // holder. A child that dies first closes the pipe, and the read returns 0 instead of blocking.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    expectInUse(folder, file);

    // Closing the last write end ends the child's read. The child must also be reaped before the
    // file is opened again, since it holds the store until it exits.
    close(release[1]);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    auto after = PreferenceStore::open(file);
    EXPECT_TRUE(after->persistent());
    EXPECT_EQ(after->getInt("Coins"), 1);
}

TEST(PreferenceStoreLocked, AForeignWriterHoldingTheFileIsLeftAlone) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    {
        auto first = PreferenceStore::open(file);
        first->setInt("Coins", 1);
        first->setString("GetReward", "Coins50");
    }
    {
        test::RawSqlite other(file);
        // BEGIN IMMEDIATE takes SQLite's write lock at once without changing any data, so the
        // bytes of the file can still be compared while it is held.
        other.run("BEGIN IMMEDIATE");
        expectInUse(folder, file);
        other.run("COMMIT");
    }
    auto after = PreferenceStore::open(file);
    EXPECT_TRUE(after->persistent());
    EXPECT_EQ(after->getInt("Coins"), 1);
}

// A write that the disk refuses (here: the file-size limit, as a full disk would) switches the store to memory
// with one line, keeps every value readable, and leaves the file sound with what was saved before.
TEST(PreferenceStoreWriteFailure, SwitchesToMemoryOnceAndKeepsTheFileSound) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(errors[0]);
        dup2(errors[1], STDERR_FILENO);
        auto store = PreferenceStore::open(file);
        store->setInt("Coins", 10);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is 65536 bytes and the value below has 1048576, sixteen times as much, so it
        // cannot fit. "Coins" 10 is saved before the limit applies.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(1 << 20, 'x');
        store->setString("Big", big);
        store->setInt("Coins", 11);
        // Checked in the child because the store's memory and the posted notice exist only there.
        // The single disk write is "Coins" 10; neither "Big" nor 11 may count.
        const bool good = !store->persistent() && store->getString("Big") == big && store->getInt("Coins") == 11 &&
                          store->diskWrites() == 1 &&
                          PlayerNotice::lastPosted().find("the disk is full") != std::string::npos;
        _exit(good ? 0 : 1);
    }
    close(errors[1]);
    std::string message;
    char buffer[512];
    // Reads to end of file before waiting for the child, so the child cannot get stuck on a full
    // pipe while the parent waits for it to exit.
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store in the child did not behave";

    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_NE(message.find("store " + file.string() + " could not save \"Big\""), std::string::npos) << message;
    EXPECT_NE(message.find("running on memory only from now on"), std::string::npos) << message;

    EXPECT_EQ(test::RawSqlite(file).quickCheck(), "ok");
    testing::internal::CaptureStderr();
    auto reopened = PreferenceStore::open(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reopened->getInt("Coins"), 10);
    // The refused write must leave no trace: the key is absent, not present with a shortened
    // value.
    EXPECT_FALSE(reopened->hasKey("Big"));
}

}  // namespace
}  // namespace hb
