#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace hb::test {

/// A fresh assets folder per test, removed afterwards.
class ContentTestFolder {
public:
    ContentTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-content-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
    }
    ~ContentTestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentTestFolder(const ContentTestFolder&) = delete;
    ContentTestFolder& operator=(const ContentTestFolder&) = delete;

    /// Writes `text` to `relative`, making its folders.
    void write(const std::string& relative, const std::string& text) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace hb::test
