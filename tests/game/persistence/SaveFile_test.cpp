#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "FifoProbe.h"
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

// A file that holds more than its size said when it was opened (as the files of /proc do,
// which all say 0) is still read whole.
TEST_F(SaveFileTest, FileLongerThanItsStatedSizeIsReadWhole) {
  const std::string proc = "/proc/self/maps";
  if (!std::filesystem::exists(proc) || std::filesystem::file_size(proc) != 0) {
    GTEST_SKIP() << "no file here states less than it holds";
  }
  SaveFile::Contents read = SaveFile(proc).read();
  ASSERT_EQ(read.status, SaveFile::Status::Read) << read.error;
  EXPECT_GT(read.bytes.size(), 100u);
  EXPECT_NE(std::string(read.bytes.begin(), read.bytes.end()).find('\n'), std::string::npos);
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

// With no save to keep, the warning must not promise one.
TEST_F(SaveFileTest, FailedFirstWriteDoesNotSpeakOfAPreviousSave) {
  SaveFile file(path);
  std::filesystem::create_directory(file.temporaryPath());
  EXPECT_FALSE(file.write(newSave, warn));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].find("previous save"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("there was no save before"), std::string::npos) << warnings[0];
}

// A named pipe where the save or its temporary belongs: neither reading nor writing may wait
// for a writer or reader that never comes.
TEST_F(SaveFileTest, NamedPipeIsRefusedWithoutWaitingOnIt) {
  ASSERT_TRUE(makeFifo(path));
  SaveFile file(path);
  SaveFile::Contents read;
  EXPECT_FALSE(opensThePipe(path, [&] { read = file.read(); }));
  EXPECT_EQ(read.status, SaveFile::Status::Failed);
  EXPECT_EQ(read.error, "it is not a regular file");
  EXPECT_TRUE(warnings.empty());

  // A pipe left under the temporary's name: the probe holds its reading end, so a writer
  // that opened the pipe would not wait but pour the save into it instead of into a file.
  std::filesystem::remove(path);
  ASSERT_TRUE(makeFifo(file.temporaryPath()));
  int pipeEnd = ::open(file.temporaryPath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(pipeEnd, 0);
  EXPECT_TRUE(file.write(newSave, warn));
  std::uint8_t poured = 0;
  EXPECT_LE(::read(pipeEnd, &poured, 1), 0);
  ::close(pipeEnd);
  EXPECT_EQ(TempDir::bytesOf(path), newSave);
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

// Damaged copies do not pile up without end: once every name is taken the oldest goes, the
// newest stay, and the game goes on saving.
TEST_F(SaveFileTest, OnlyTheNewestDamagedCopiesAreKept) {
  SaveFile file(path);
  const int made = SaveFile::kMaxDamagedCopies + 5;
  for (int i = 1; i <= made; ++i) {
    TempDir::put(path, {static_cast<std::uint8_t>(i)});
    EXPECT_TRUE(file.keepAside(warn)) << i;
    EXPECT_TRUE(file.write(newSave, warn)) << i;
  }
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(dir.names().size(), static_cast<std::size_t>(SaveFile::kMaxDamagedCopies) + 1);
  for (int copy = 1; copy <= SaveFile::kMaxDamagedCopies; ++copy) {
    const auto expected = static_cast<std::uint8_t>(made - SaveFile::kMaxDamagedCopies + copy);
    EXPECT_EQ(TempDir::bytesOf(file.damagedName(copy)), std::vector<std::uint8_t>{expected}) << copy;
  }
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
