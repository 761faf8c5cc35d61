/*
 * Checks which folders the program picks for its state, settings, cache, data and assets. One
 * table of XDG variables and one of asset layouts feed the parameterised tests, which change
 * environment variables or build small folder trees under the temporary directory and compare the
 * resulting paths. The environment belongs to the whole process, so each change goes through a
 * scoped object that undoes it when the scope ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/app/Paths.h"
#include "platform/store/PreferenceStore.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

/// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // A later setenv may invalidate getenv's pointer, so the old value is copied. An empty
        // optional means the variable was unset, which differs from being set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a pointer, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> old_;
};

struct XdgFolder {
    const char* variable;
    const char* fallback;  // under HOME
    // Called inside the test, so the folder is worked out from the environment set there.
    std::function<fs::path()> folder;
};

const XdgFolder kFolders[] = {
    {"XDG_STATE_HOME", ".local/state", [] { return stateDir(); }},
    {"XDG_CONFIG_HOME", ".config", [] { return configDir(); }},
    {"XDG_CACHE_HOME", ".cache", [] { return cacheDir(); }},
    {"XDG_DATA_HOME", ".local/share", [] { return PreferenceStore::defaultPath().parent_path(); }},
};

class XdgFolders : public ::testing::TestWithParam<XdgFolder> {
protected:
    ScopedEnv home{"HOME", "/home/player"};
};

TEST_P(XdgFolders, AnAbsoluteValueIsUsedARelativeOrEmptyOneIgnored) {
    const fs::path fallback = fs::path("/home/player") / GetParam().fallback / "housebreak";
    // The cast gives the list a single element type. With XDG_STATE_HOME set to "relative/place"
    // the result is /home/player/.local/state/housebreak.
    for (const char* ignored : {"relative/place", "./here", "", static_cast<const char*>(nullptr)}) {
        ScopedEnv value(GetParam().variable, ignored);
        EXPECT_EQ(GetParam().folder(), fallback) << (ignored ? ignored : "(unset)");
    }
    ScopedEnv value(GetParam().variable, "/srv/xdg");
    EXPECT_EQ(GetParam().folder(), fs::path("/srv/xdg/housebreak"));
}

// Without HOME the files once went to /tmp/.config and the like, where any user could plant a link.
TEST_P(XdgFolders, WithoutHomeThePasswordEntrysHomeIsUsedNeverASharedFolder) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // Copies pw_dir now, since a later getpwuid may reuse the entry's storage.
    const fs::path expected = fs::path(entry->pw_dir) / GetParam().fallback / "housebreak";
    ScopedEnv value(GetParam().variable, nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        // Overrides the fixture's HOME for one pass, then puts /home/player back; the fixture
        // restores the real value at the end.
        ScopedEnv unset("HOME", home);
        EXPECT_EQ(GetParam().folder(), expected) << (home ? home : "(unset)");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, XdgFolders, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.variable); });

// The executable lives in ROOT/bin; the installed assets where the install rules put them (share/housebreak).
const std::string kInstalled = (fs::path("bin") / HB_INSTALLED_ASSETS).lexically_normal().string();

struct AssetsLayout {
    const char* name;
    std::vector<std::string> foldersWithBuildList;  // under ROOT
    std::string expected;                           // under ROOT; empty: the source tree's
};

// Built from kInstalled, so it must stay below it in the file. The rows fix the order of
// preference: beside the executable, installed, one folder up, then the source tree.
const AssetsLayout kLayouts[] = {
    {"Installed", {kInstalled}, kInstalled},
    {"BesideTheExecutable", {"bin/assets", kInstalled, "assets"}, "bin/assets"},
    {"InstalledBeforeOneFolderUp", {kInstalled, "assets"}, kInstalled},
    {"OneFolderUp", {"assets"}, "assets"},
    // Every folder is there but empty (as an uninstall may leave one): none is an assets folder.
    {"EmptyFoldersSoTheSourceTree", {}, ""},
};

class AssetsLookup : public ::testing::TestWithParam<AssetsLayout> {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("hb_assets_" + std::string(GetParam().name));
        fs::remove_all(root_);
        // All three candidates exist in each case, so only a build.json can decide between them.
        for (const fs::path& empty : {fs::path("bin/assets"), fs::path(kInstalled), fs::path("assets")})
            fs::create_directories(root_ / empty);
        for (const auto& folder : GetParam().foldersWithBuildList) std::ofstream(root_ / folder / "build.json") << "{}";
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_P(AssetsLookup, TheFirstFolderWithABuildListWins) {
    // The const reference keeps the temporary path alive to the end of the test.
    const auto& expected = GetParam().expected.empty() ? fs::path(HB_SOURCE_ASSETS) : root_ / GetParam().expected;
    EXPECT_EQ(assetsDirFor(root_ / "bin"), expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, AssetsLookup, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Paths, TheEnvironmentOverridesEveryLayout) {
    // The value comes back as it stands, with no folder name appended.
    ScopedEnv assets("HOUSEBREAK_ASSETS", "/srv/mod/assets");
    EXPECT_EQ(assetsDir(), fs::path("/srv/mod/assets"));
}

}  // namespace
}  // namespace hb
