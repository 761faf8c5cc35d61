/*
 * Runs the executable's store command on prepared save files and checks its exit code and standard
 * output. Each case has a function that puts a file in a fresh folder, or leaves it empty;
 * listStore then starts the program through a pipe and collects what it prints.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include <sys/wait.h>

#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestFolder.h"

namespace hb {
namespace {

using test::StoreTestFolder;

// An exit code of -1 stands for a program that could not be started or did not exit normally.
struct Listing {
    int exitCode = -1;
    std::string out;
};

// `housebreak store --store FILE` as a player runs it; stderr is left to the test log.
Listing listStore(const std::filesystem::path& file) {
    Listing listing;
    const std::string command = std::string("'") + HB_EXE + "' store --store '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return listing;
    char buffer[512];
    // Reads to the end of the output before pclose, so the program is not cut off while it still
    // writes.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) listing.out.append(buffer, n);
    const int status = pclose(pipe);
    listing.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return listing;
}

struct StoreCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    int exitCode;
    std::string out;
};

// A missing or unreadable save gives exit code 1 and nothing on standard output. In the last case
// "Name" is listed first although it was stored second.
const StoreCase kCases[] = {
    {"Missing", [](const auto&) {}, 1, ""},
    {"Corrupt", [](const auto& file) { test::writeBytes(file, std::string(4096, '\x7f')); }, 1, ""},
    {"Plain",
     [](const auto& file) {
         auto store = PreferenceStore::open(file);
         store->setInt("Coins", 12);
         store->setString("GetReward", "Coins50");
     },
     0, "Coins=12\nGetReward=Coins50\n"},
    {"ControlCharacters",
     [](const auto& file) {
         auto store = PreferenceStore::open(file);
         store->setInt("two\nlines", 1);
         // The length is given explicitly and covers all 11 characters. Tab, escape and carriage
         // return come out as \t, \x1b and \r, and the backslash is doubled, so a stored value
         // cannot break the listing's one line per key.
         store->setString("Name", std::string("a\tb\x1b[2Jc\\d\r", 11));
     },
     0, "Name=a\\tb\\x1b[2Jc\\\\d\\r\ntwo\\nlines=1\n"},
};

class StoreCommand : public ::testing::TestWithParam<StoreCase> {};

// The file is made before the program starts, and a store opened by the case has already gone out
// of scope by then.
TEST_P(StoreCommand, ListsOneKeyPerLineAndFailsOnASaveItCannotRead) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    GetParam().make(file);
    const Listing listing = listStore(file);
    EXPECT_EQ(listing.exitCode, GetParam().exitCode);
    EXPECT_EQ(listing.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Housebreak, StoreCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb
