/*
 * Checks the value rules of a working store: what absent keys read, how the two kinds of value
 * replace each other, how entries are ordered, and which writes cost a disk write. The first group
 * runs each test on both a memory store and a file store, so the two must behave alike. The file
 * tests then close and reopen the store to prove that values survive, and the last test checks the
 * default path under controlled environment variables.
 */
#include "platform/store/PreferenceStore.h"

#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hb {
namespace {

using test::StoreTestFolder;

enum class Kind { Memory, File };

// Each test runs once per Kind and gets its store from make, so a difference between memory and
// file storage shows up as one failing variant.
class StoreKinds : public ::testing::TestWithParam<Kind> {
protected:
    // The file variant uses one fixed path in this test's own folder, so a second call in the same
    // test would open the same file.
    std::unique_ptr<PreferenceStore> make() {
        return GetParam() == Kind::Memory ? PreferenceStore::inMemory()
                                          : PreferenceStore::open(folder_ / "store.sqlite3");
    }
    StoreTestFolder folder_;
};

TEST_P(StoreKinds, AbsentKeyReadsZeroAndEmptyText) {
    auto store = make();
    EXPECT_EQ(store->getInt("Coins"), 0);
    EXPECT_EQ(store->getString("Coins"), "");
    EXPECT_FALSE(store->hasKey("Coins"));
    EXPECT_TRUE(store->entries().empty());
}

TEST_P(StoreKinds, KeyReadsOnlyTheKindOfValueItHolds) {
    auto store = make();
    store->setString("GetReward", "Coins50");
    EXPECT_EQ(store->getString("GetReward"), "Coins50");
    EXPECT_EQ(store->getInt("GetReward"), 0);

    // A key holds one value of one kind: the integer replaces the text, and getString then reads
    // as if the key were absent.
    store->setInt("GetReward", 7);
    EXPECT_EQ(store->getInt("GetReward"), 7);
    EXPECT_EQ(store->getString("GetReward"), "");

    store->setString("GetReward", "");
    // Empty text is a real value, so hasKey is what tells it from an absent key.
    EXPECT_TRUE(store->hasKey("GetReward"));
    EXPECT_EQ(store->getInt("GetReward"), 0);
}

TEST_P(StoreKinds, WritingZeroToANewKeyStillCreatesIt) {
    auto store = make();
    store->setInt("Level", 0);
    EXPECT_TRUE(store->hasKey("Level"));
    EXPECT_EQ(store->entries(), (std::vector<std::pair<std::string, std::string>>{{"Level", "0"}}));
}

TEST_P(StoreKinds, EntriesAreSortedWithIntegersInDecimal) {
    auto store = make();
    store->setInt("b", -42);
    store->setString("GetReward", "x y");
    store->setInt("a", INT_MAX);
    store->setInt("B", 1);
    // The order is by character code, not alphabetical: B (66), G (71), a (97), b (98).
    const std::vector<std::pair<std::string, std::string>> expected{
        {"B", "1"}, {"GetReward", "x y"}, {"a", "2147483647"}, {"b", "-42"}};
    EXPECT_EQ(store->entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, StoreKinds, ::testing::Values(Kind::Memory, Kind::File),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "File"; });

using Value = std::variant<int, std::string>;

// Keys and values that break naive storage: limits, quotes, SQL, non-ASCII, NUL bytes, empties.
const std::vector<std::pair<std::string, Value>> kAwkwardValues{
    {"Coins", 1250},
    {"Max", INT_MAX},
    {"Min", INT_MIN},
    {"Zero", 0},
    {"GetReward", std::string("Coins50")},
    {"Quote's \"key\"", std::string("'); DROP TABLE prefs; --")},
    {"Schlüssel 鍵", std::string("Wert ✓")},
    {std::string("nul\0key", 7), std::string("a\0b", 3)},
    {"", std::string("empty key")},
    {"EmptyText", std::string()},
};

TEST(PreferenceStoreFile, EveryValueSurvivesReopening) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    {
        auto store = PreferenceStore::open(file);
        for (const auto& [key, value] : kAwkwardValues) {
            // get_if gives null when the variant holds text, which selects the other branch.
            if (const int* number = std::get_if<int>(&value)) {
                store->setInt(key, *number);
            } else {
                store->setString(key, std::get<std::string>(value));
            }
        }
        ASSERT_TRUE(store->persistent());
    }
    auto reopened = PreferenceStore::open(file);
    ASSERT_TRUE(reopened->persistent());
    for (const auto& [key, value] : kAwkwardValues) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(reopened->hasKey(key));
        if (const int* number = std::get_if<int>(&value)) {
            EXPECT_EQ(reopened->getInt(key), *number);
        } else {
            EXPECT_EQ(reopened->getString(key), std::get<std::string>(value));
        }
    }
    // Catches keys that were split, merged or added on the way, which the lookups by key would
    // miss.
    EXPECT_EQ(reopened->entries().size(), kAwkwardValues.size());
}

TEST(PreferenceStoreFile, DefaultConstructedViewsAreStoredAsEmptyText) {
    StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    testing::internal::CaptureStderr();
    {
        auto store = PreferenceStore::open(file);
        // A default view has a null data pointer, unlike a view of "". SQLite binds a null text
        // pointer as NULL, so the two must be made equal before they reach the database.
        store->setString("GetReward", std::string_view{});
        store->setInt(std::string_view{}, 3);
        EXPECT_TRUE(store->persistent());
    }
    auto reopened = PreferenceStore::open(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(reopened->hasKey("GetReward"));
    EXPECT_EQ(reopened->getString("GetReward"), "");
    // The null view used as a key and the empty literal must name the same entry.
    EXPECT_EQ(reopened->getInt(""), 3);
}

TEST(PreferenceStoreFile, OnlyWritesThatChangeAValueReachTheDisk) {
    StoreTestFolder folder;
    auto store = PreferenceStore::open(folder / "store.sqlite3");
    // A write paired with whether it should raise diskWrites. The steps build on each other, so
    // their order matters.
    struct Step {
        std::function<void(PreferenceStore&)> write;
        bool changes;
    };
    const std::vector<Step> steps{
        {[](PreferenceStore& s) { s.setInt("Coins", 0); }, true},  // new key, even with the absent value
        {[](PreferenceStore& s) { s.setInt("Coins", 0); }, false},
        {[](PreferenceStore& s) { s.setInt("Coins", 5); }, true},
        {[](PreferenceStore& s) { s.setInt("Coins", 5); }, false},
        {[](PreferenceStore& s) { s.setString("GetReward", "Coins50"); }, true},
        {[](PreferenceStore& s) { s.setString("GetReward", std::string("Coins50")); }, false},
        {[](PreferenceStore& s) { s.setString("GetReward", "Coins5"); }, true},
        {[](PreferenceStore& s) { s.setString("Coins", "5"); }, true},  // same text as the number, other kind
        {[](PreferenceStore& s) { s.setInt("Coins", 5); }, true},
        {[](PreferenceStore& s) { s.setInt("Coins", 5); }, false},
    };
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].write(*store);
        if (steps[i].changes) ++expected;
        // Checked after each step, so a wrong count points at the write that caused it. The steps
        // marked true bring the final count to 6.
        EXPECT_EQ(store->diskWrites(), expected) << "step " << i;
    }
}

TEST(PreferenceStoreFile, CreatesMissingFolders) {
    StoreTestFolder folder;
    // Two levels are missing, so creating just the last folder would not be enough.
    const auto file = folder / "a" / "b" / "store.sqlite3";
    auto store = PreferenceStore::open(file);
    store->setInt("Coins", 1);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->path(), file);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(PreferenceStoreFile, InMemoryStoreIsNotPersistent) {
    auto store = PreferenceStore::inMemory();
    store->setInt("Coins", 1);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->diskWrites(), 0u);
    EXPECT_TRUE(store->path().empty());
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // An empty optional unsets the variable, which is not the same as setting it to an empty
    // string.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // or unsetenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again and not left behind empty.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the old value a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied, so the name must outlive this object; the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferenceStoreDefaultPath, FollowsXdgDataHomeElseHome) {
    struct Case {
        // nullopt stands for a variable that is not set, so the cases can test that apart from an
        // empty one.
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"/data/xdg", "/data/xdg/housebreak/store.sqlite3"},
        {std::nullopt, "/home/player/.local/share/housebreak/store.sqlite3"},
        {"", "/home/player/.local/share/housebreak/store.sqlite3"},
        {"relative/xdg", "/home/player/.local/share/housebreak/store.sqlite3"},  // XDG says: ignore relative
    };
    // Set once for the whole test, so that the fallback cases do not depend on the real home
    // folder.
    ScopedEnv home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        // Restored at the end of each pass, so no case sees the value of the one before it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(PreferenceStore::defaultPath(), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace hb
