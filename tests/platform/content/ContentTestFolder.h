#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/StoreTestFolder.h"

namespace hb::test {

/// A fresh assets folder per test, removed afterwards.
class ContentTestFolder {
public:
    /// Writes `text` to `relative`, making its folders.
    void write(const std::string& relative, const std::string& text) const {
        const auto file = folder_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    const std::filesystem::path& root() const { return folder_.root(); }

private:
    StoreTestFolder folder_;
};

}  // namespace hb::test
