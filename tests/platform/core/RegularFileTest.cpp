// The one way the game reads and writes its own files: never blocking on a pipe, never taking a device or folder for
// a file, and writing whole or not at all.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/RegularFile.h"
#include "platform/render/PngFile.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hb-regular-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::size_t filesIn(const fs::path& folder) const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    /// Runs `body` in a child whose files may not grow past `bytes`, as on a disk that is full; its exit code.
    static int onAFullDisk(std::size_t bytes, const std::function<bool()>& body) {
        const pid_t child = fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as ENOSPC would
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
            _exit(body() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(RegularFileTest, reads_a_file_whole_and_refuses_what_is_not_one_without_waiting) {
    std::ofstream(dir / "file") << "hello";
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "big") << std::string(101, 'x');
    const struct {
        fs::path file;
        FileText::Status status;
    } cases[] = {
        {dir / "file", FileText::Status::Read},
        {dir / "none", FileText::Status::Missing},
        {dir / "pipe", FileText::Status::NotARegularFile},
        {dir / "folder", FileText::Status::NotARegularFile},
        {"/dev/zero", FileText::Status::NotARegularFile},
        {dir / "big", FileText::Status::TooBig},
    };
    for (const auto& c : cases) {
        const FileText read = readRegularFile(c.file, 100);
        EXPECT_EQ(read.status, c.status) << c.file << ": " << read.reason;
        if (c.status != FileText::Status::Read && c.status != FileText::Status::Missing) {
            EXPECT_FALSE(read.reason.empty());
        }
    }
    EXPECT_EQ(readRegularFile(dir / "file").text, "hello");
    // A file whose size says nothing (as in /proc) is read to its end all the same.
    EXPECT_FALSE(readRegularFile("/proc/self/status").text.empty());
}

TEST_F(RegularFileTest, a_replacement_is_put_in_place_whole_its_folder_made) {
    std::ofstream(dir / "old") << "old";
    FileReplacement out(dir / "sub" / "new");
    out.write("first ");
    out.write("second");
    std::string error;
    ASSERT_TRUE(out.commit(error)) << error;
    EXPECT_EQ(readRegularFile(dir / "sub" / "new").text, "first second");
    EXPECT_EQ(filesIn(dir / "sub"), 1u) << "no temporary file is left";
}

TEST_F(RegularFileTest, a_replacement_that_fails_leaves_the_old_file_and_nothing_else) {
    std::ofstream(dir / "kept") << "old";
    // A pipe under the temporary name: neither followed nor waited on.
    const fs::path pipe = dir / ("kept.new-" + std::to_string(::getpid()));
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    {
        FileReplacement out(dir / "kept");
        out.write("new");
        std::string error;
        EXPECT_FALSE(out.commit(error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(readRegularFile(dir / "kept").text, "old");
    EXPECT_TRUE(fs::is_fifo(pipe)) << "what stood there is not ours to remove";
    fs::remove(pipe);
    {
        FileReplacement out(dir / "kept");
        out.write("never committed");
    }
    EXPECT_EQ(readRegularFile(dir / "kept").text, "old");
    EXPECT_EQ(filesIn(dir), 1u);
    std::string error;
    EXPECT_FALSE(FileReplacement({}).commit(error)) << "no place is no file in the working folder";
}

// A screenshot on a full disk once left a cut PNG and the game said nothing.
TEST_F(RegularFileTest, on_a_full_disk_nothing_partial_is_left_and_the_failure_is_told) {
    const fs::path file = dir / "kept", shot = dir / "shot.png";
    std::ofstream(file) << "old";
    EXPECT_EQ(onAFullDisk(4096, [&] {
                  FileReplacement out(file);
                  out.write(std::string(100000, 'x'));
                  std::string error;
                  return !out.commit(error) && error.find("could not write") != std::string::npos;
              }),
              0);
    EXPECT_EQ(onAFullDisk(4096, [&] {
                  Bitmap noise(256, 256);
                  std::mt19937 random(5);
                  for (auto& byte : noise.pixels) byte = static_cast<std::uint8_t>(random());
                  std::string error;
                  return !writePng(shot.string(), noise, error) && !error.empty();
              }),
              0);
    EXPECT_EQ(readRegularFile(file).text, "old");
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_EQ(filesIn(dir), 1u) << "no cut file is left";
}

}  // namespace
}  // namespace hb
