#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "TempDir.h"
#include "game/persistence/SaveFile.h"

namespace game {
namespace {

class SaveFileTest : public ::testing::Test {
protected:
  TempDir dir;
  std::string path = dir.file("datos.dat");
  std::vector<std::string> warnings;
  SaveWarning warn = [this](const std::string& m) { warnings.push_back(m); };
  const std::vector<std::uint8_t> oldSave = std::vector<std::uint8_t>(300, 0xAB);
  const std::vector<std::uint8_t> newSave = std::vector<std::uint8_t>(900, 0x5C);
};

TEST_F(SaveFileTest, WriteReplacesTheOldFileAndLeavesNothingElse) {
  TempDir::put(path, oldSave);
  SaveFile file(path);
  EXPECT_TRUE(file.write(newSave, warn));
  EXPECT_EQ(TempDir::bytesOf(path), newSave);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"datos.dat"});
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SaveFileTest, ReadTellsMissingFromReadAndFromUnreadable) {
  SaveFile file(path);
  EXPECT_EQ(file.read().status, SaveFile::Status::Missing);

  TempDir::put(path, oldSave);
  SaveFile::Contents read = file.read();
  EXPECT_EQ(read.status, SaveFile::Status::Read);
  EXPECT_EQ(read.bytes, oldSave);

  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_EQ(file.read().status, SaveFile::Status::Failed);
}

TEST_F(SaveFileTest, FileFarLargerThanASaveIsNotReadIn) {
  {
    std::ofstream out(path, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(SaveFile::kMaxBytes));
    out.put('x');
  }
  SaveFile::Contents read = SaveFile(path).read();
  EXPECT_EQ(read.status, SaveFile::Status::Failed);
  EXPECT_TRUE(read.bytes.empty());
  EXPECT_NE(read.error.find("far more than a save"), std::string::npos);
}

// The temporary file cannot be created (a folder holds its name): the old save stays.
TEST_F(SaveFileTest, FailedWriteKeepsTheOldSaveAndWarns) {
  TempDir::put(path, oldSave);
  SaveFile file(path);
  std::filesystem::create_directory(file.temporaryPath());
  EXPECT_FALSE(file.write(newSave, warn));
  EXPECT_EQ(TempDir::bytesOf(path), oldSave);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("could not save " + path), std::string::npos);
  EXPECT_NE(warnings[0].find("the previous save is kept"), std::string::npos);
}

TEST_F(SaveFileTest, WriteIntoAMissingFolderFailsWithoutCrashing) {
  SaveFile file(dir.file("gone/datos.dat"));
  EXPECT_FALSE(file.write(newSave, warn));
  EXPECT_EQ(warnings.size(), 1u);
}

// The disk fills up half way through the write: writing in place would have left a torn
// save; the old one must survive whole and the half-written temporary must be gone.
TEST_F(SaveFileTest, DiskFullHalfWayKeepsTheOldSave) {
  TempDir::put(path, oldSave);
  SaveFile file(path);

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 512;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool written = file.write(newSave, warn);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(TempDir::bytesOf(path), oldSave);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"datos.dat"});
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SaveFileTest, DamagedFilesAreKeptAsideUnderFreeNames) {
  SaveFile file(path);
  TempDir::put(path, {1});
  EXPECT_EQ(file.keepAside(warn), path + ".damaged");
  TempDir::put(path, {2});
  EXPECT_EQ(file.keepAside(warn), path + ".damaged.2");
  EXPECT_FALSE(file.exists());
  EXPECT_EQ(TempDir::bytesOf(path + ".damaged"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(TempDir::bytesOf(path + ".damaged.2"), std::vector<std::uint8_t>{2});
  EXPECT_TRUE(warnings.empty());
}

// If the damaged file cannot be moved, the next save must not destroy it.
TEST_F(SaveFileTest, DamagedFileThatCannotMoveIsNotOverwritten) {
  SaveFile file(dir.file("missing-folder/datos.dat"));
  EXPECT_EQ(file.keepAside(warn), std::nullopt);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("it will not be overwritten"), std::string::npos);
  EXPECT_FALSE(file.write(newSave, warn));
  EXPECT_EQ(warnings.size(), 2u);
}

} // namespace
} // namespace game
