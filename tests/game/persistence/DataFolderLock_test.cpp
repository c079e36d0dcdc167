/*
 * Takes locks on temporary folders and checks the state and the problem text each one reports. A
 * second holder in the same process, a holder in a forked child that is then killed, and a path
 * that is missing or a plain file cover the three states. Locks made as temporaries let go at the
 * end of their statement, so one check does not block the next.
 */
#include <csignal>
#include <memory>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "game/persistence/DataFolderLock.h"

namespace game {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, TheSecondCopyOnAFolderKnowsUntilTheFirstLetsGo) {
  TempDir dir;
  auto first = std::make_unique<DataFolderLock>(dir.path());
  EXPECT_EQ(first->state(), State::Held);
  EXPECT_TRUE(first->problem().empty());
  {
    DataFolderLock second(dir.path());
    EXPECT_EQ(second.state(), State::TakenByAnother);
    EXPECT_NE(second.problem().find("another copy of the game is using the data folder " + dir.path()),
              std::string::npos);
  }
  first.reset();
  EXPECT_EQ(DataFolderLock(dir.path()).state(), State::Held);
  EXPECT_TRUE(dir.names().empty()); // the lock leaves nothing in the folder
}

// A copy that is killed must not keep the folder from the next one.
TEST(DataFolderLock, TheLockDiesWithTheProcessThatHeldIt) {
  TempDir dir;
  // The pipe puts the two processes in order: the parent's read blocks until the child has tried
  // for the lock and reported the result.
  int fromChild[2];
  ASSERT_EQ(::pipe(fromChild), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fromChild[0]);
    DataFolderLock held(dir.path());
    const char took = held.held() ? 'y' : 'n';
    [[maybe_unused]] const ssize_t wrote = ::write(fromChild[1], &took, 1);
    for (;;) {
      ::pause(); // until killed
    }
  }
  ::close(fromChild[1]);
  char took = 0;
  ASSERT_EQ(::read(fromChild[0], &took, 1), 1);
  ::close(fromChild[0]);
  EXPECT_EQ(took, 'y');
  EXPECT_EQ(DataFolderLock(dir.path()).state(), State::TakenByAnother);

  ::kill(child, SIGKILL);
  int status = 0;
  // Waiting for the child's end matters: kill returns before the process is necessarily gone, and
  // the folder could still be held at the next check.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(DataFolderLock(dir.path()).state(), State::Held);
}

TEST(DataFolderLock, AFolderThatIsNotThereOrIsAFileIsUnusable) {
  TempDir dir;
  TempDir::put(dir.file("file"), {1});
  const struct {
    std::string folder;
    const char* problem;
  } cases[] = {
      {dir.file("file"), " is a file, not a folder: the game plays on without saving"},
      {dir.file("missing"), "cannot use the data folder "},
  };
  for (const auto& c : cases) {
    DataFolderLock lock(c.folder);
    EXPECT_EQ(lock.state(), State::Unusable) << c.folder;
    EXPECT_NE(lock.problem().find(c.problem), std::string::npos) << lock.problem();
  }
}

} // namespace
} // namespace game
