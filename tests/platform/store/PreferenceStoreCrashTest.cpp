#include "platform/store/PreferenceStore.h"

#include "RawSqlite.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace hb {
namespace {

using test::StoreTestFolder;

// Starts a child that opens `file` and sets "k" to first, first+1, ... reporting each value on a pipe once
// setInt has returned; kills it with SIGKILL after `reports` reports (0: while it may still be opening).
// Returns the last value the child reported.
int runAndKill(const std::filesystem::path& file, int first, int reports) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe";
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        auto store = PreferenceStore::open(file);
        for (int value = first;; ++value) {
            store->setInt("k", value);
            if (write(pipeFds[1], &value, sizeof value) != sizeof value) _exit(1);
        }
    }
    close(pipeFds[1]);
    int last = -1;
    for (int got = 0; got < reports; ++got) {
        if (read(pipeFds[0], &last, sizeof last) != sizeof last) break;
    }
    if (reports == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Values written to the pipe before the kill were reported too.
    for (int value; read(pipeFds[0], &value, sizeof value) == sizeof value;) last = value;
    close(pipeFds[0]);
    return last;
}

TEST(PreferenceStoreCrash, SigkillNeverCorruptsNorLosesAReturnedWrite) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    // Kill points from "still opening" to past the WAL's first automatic checkpoint (1000 pages).
    const std::vector<int> killAfter{0, 1, 3, 40, 1100, 7};
    int previous = 0;
    for (std::size_t round = 0; round < killAfter.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int first = static_cast<int>(round + 1) * 1'000'000;
        const int last = runAndKill(file, first, killAfter[round]);

        EXPECT_EQ(test::RawSqlite(file).quickCheck(), "ok");
        testing::internal::CaptureStderr();
        auto store = PreferenceStore::open(file);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(store->persistent());
        const int k = store->getInt("k");
        if (last < 0) {
            // Killed before any report: either nothing of this round reached the file or its first writes did.
            EXPECT_TRUE(k == previous || k >= first) << k;
        } else {
            // Everything reported is there; at most the one write in flight past it.
            EXPECT_GE(k, last);
            EXPECT_LE(k, last + 1);
        }
        previous = k;
    }
}

constexpr int kStreamKeys = 48;

/// "s0", "s1", ...: appended, since prepending a literal to a temporary trips GCC 12's -Wrestrict at -O3.
std::string streamKey(int i) {
    std::string key = "s";
    key += std::to_string(i);
    return key;
}

// A child that writes "s0", "s1", ... "s47" to `stamp` in that order, reporting each on a pipe once setInt returned,
// then waits; it is killed after `reports` reports. Returns how many it reported.
int streamAndKill(const std::filesystem::path& file, int stamp, int reports) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        auto store = PreferenceStore::open(file);
        for (int i = 0; i < kStreamKeys; ++i) {
            store->setInt(streamKey(i), stamp);
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        for (;;) pause();
    }
    close(pipeFds[1]);
    int got = 0;
    for (int index; got < reports && read(pipeFds[0], &index, sizeof index) == sizeof index;) ++got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    for (int index; read(pipeFds[0], &index, sizeof index) == sizeof index;) ++got;
    close(pipeFds[0]);
    return got;
}

// A thousand kills at every point of a stream of writes, from "still opening" to "all done": the file is sound
// every time and holds a gap-free prefix of the stream, everything reported and at most the one write in flight.
TEST(PreferenceStoreCrash, AThousandKillsLeaveAGapFreePrefixOfTheStream) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    constexpr int kKills = 1000;
    unsigned seed = 12345;
    for (int round = 1; round <= kKills; ++round) {
        seed = seed * 1103515245u + 12345u;
        const int reports = static_cast<int>((seed >> 16) % (kStreamKeys + 1));
        const int reported = streamAndKill(file, round, reports);
        ASSERT_GE(reported, 0);

        testing::internal::CaptureStderr();
        auto store = PreferenceStore::openReadOnly(file);
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "") << "round " << round;
        int prefix = 0;
        while (prefix < kStreamKeys && store->getInt(streamKey(prefix)) == round) ++prefix;
        for (int i = prefix; i < kStreamKeys; ++i) {
            ASSERT_LT(store->getInt(streamKey(i)), round) << "a gap before s" << i << " in round " << round;
        }
        ASSERT_GE(prefix, reported) << "round " << round << " lost a reported write";
        ASSERT_LE(prefix, reported + 1) << "round " << round;
    }
    EXPECT_EQ(test::RawSqlite(file).quickCheck(), "ok");
}

}  // namespace
}  // namespace hb
