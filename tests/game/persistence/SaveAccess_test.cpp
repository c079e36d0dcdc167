#include <map>
#include <string>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "DistinctRecord.h"
#include "TempDir.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/SaveRecordCodec.h"
#include "game/quests/EstadoQuest.h"
#include "game/scenes/GameSceneRun.h"

namespace game {
namespace {

// What the system saw done to each file of a folder: opens (every read opens the save; a
// write opens only its temporary) and saves put in place (a write renames its temporary onto
// the save).
class FolderWatch {
public:
  explicit FolderWatch(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    watch_ = ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_MOVED_TO);
  }
  ~FolderWatch() { ::close(fd_); }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  [[nodiscard]] bool watching() const { return fd_ >= 0 && watch_ >= 0; }

  // Takes in what happened since the last call.
  void collect() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) {
        return; // nothing more queued
      }
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string name = event->len > 0 ? event->name : "";
        if ((event->mask & IN_OPEN) != 0) {
          ++opens[name];
        }
        if ((event->mask & IN_MOVED_TO) != 0) {
          ++writes[name];
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  std::map<std::string, int> opens;
  std::map<std::string, int> writes;

private:
  int fd_;
  int watch_ = -1;
};

class SaveAccess : public scenes_test::GameSceneRun {};

// A returning player starts the game: the game save is loaded when its store starts and
// again when the game scene starts, and each load writes it back; the scene start also saves
// once more as it consumes the coin doubler. The quest save is read once and not written.
TEST_F(SaveAccess, TheFirstScenesReadAndWriteTheSavesOnlyWhenTheGameSays) {
  TempDir::put(dir.file("datos.dat"),
               SaveRecordCodec<DatosAGuardarJuego>::encode(distinctRecord<DatosAGuardarJuego>()));
  TempDir::put(dir.file("quest.dat"),
               SaveRecordCodec<DatosAGuardarQuest>::encode(distinctRecord<DatosAGuardarQuest>()));
  FolderWatch watch(dir.path());
  ASSERT_TRUE(watch.watching());

  start();
  engine().stepFrames(3);
  watch.collect();

  EXPECT_EQ(watch.opens["datos.dat"], 2);
  EXPECT_EQ(watch.writes["datos.dat"], 3);
  EXPECT_EQ(watch.opens["quest.dat"], 1);
  EXPECT_EQ(watch.writes["quest.dat"], 0);
}

// Save files written by the game before reach the stores of the real game as it starts: every
// value the player had, and the game save written back holds them too.
TEST_F(SaveAccess, SavesWrittenBeforeReachTheStoresOfTheGame) {
  const std::string saves = std::string(VORTELAN_TESTS_DIR) + "/data/saves/";
  TempDir::put(dir.file("datos.dat"), TempDir::bytesOf(saves + "datos-typical.dat"));
  TempDir::put(dir.file("quest.dat"), TempDir::bytesOf(saves + "quest-typical.dat"));

  start();
  engine().stepFrames(3);

  // Starting a game spends the coin doubler the player had bought; nothing else changes.
  auto expected = distinctRecord<DatosAGuardarJuego>();
  ASSERT_TRUE(expected.doubleCoins);
  expected.doubleCoins = false;
  ASSERT_NE(EstadoJuego::estadoJuego, nullptr);
  DatosAGuardarJuego held;
  copyToRecord(*EstadoJuego::estadoJuego, held);
  EXPECT_EQ(held, expected);
  ASSERT_NE(EstadoQuest::estadoQuest, nullptr);
  DatosAGuardarQuest quests;
  copyToRecord(*EstadoQuest::estadoQuest, quests);
  EXPECT_EQ(quests, distinctRecord<DatosAGuardarQuest>());

  auto written = SaveRecordCodec<DatosAGuardarJuego>::decode(TempDir::bytesOf(dir.file("datos.dat")));
  ASSERT_TRUE(written.record) << written.error;
  EXPECT_EQ(*written.record, expected);
}

} // namespace
} // namespace game
