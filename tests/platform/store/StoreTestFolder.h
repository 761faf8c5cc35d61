/*
 * Gives a store test its own folder under the system's temporary directory, with helpers that read
 * and write whole files as raw bytes. The constructor makes the folder, operator/ builds paths in
 * it without creating anything, and the destructor deletes it with its contents.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace hb::test {

/// A fresh folder per test for store files, removed afterwards.
class StoreTestFolder {
public:
    StoreTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-store-test-XXXXXX").string();
        // mkdtemp overwrites the X's in the buffer with the unique name, so root_ is taken from
        // pattern only after the call.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
    }
    ~StoreTestFolder() {
        // With an error code, remove_all reports file errors without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    StoreTestFolder(const StoreTestFolder&) = delete;
    StoreTestFolder& operator=(const StoreTestFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return root_ / name; }
    const std::filesystem::path& root() const { return root_; }

    /// Names of everything directly in the folder.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) found.insert(entry.path().filename());
        return found;
    }

private:
    std::filesystem::path root_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace hb::test
