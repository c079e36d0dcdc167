/*
 * Runs the quest store against a `quest.dat` in a temporary folder. Each case builds the store in
 * an engine and steps a frame so that its start loads, then saves, loads, resets or quits and
 * compares the whole record, the file and the static `EstadoQuest::estadoQuest`. That static is
 * shared by the stores, so the order in which engines and stores come and go matters.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/DistinctRecord.h"
#include "game/persistence/SaveRecordCodec.h"
#include "game/persistence/TempDir.h"
#include "game/quests/EstadoQuest.h"

namespace game {
namespace {

using Datos = DatosAGuardarQuest;
using Codec = SaveRecordCodec<Datos>;

void ponDatos(EstadoQuest& s, const Datos& d) {
  copyFromRecord(d, s);
}

Datos datosDe(const EstadoQuest& s) {
  Datos d;
  copyToRecord(s, d);
  return d;
}

class EstadoQuestTest : public ::testing::Test {
protected:
  // The log is global, so it is cleared for each test; the data folder must be set before a store
  // is built, since the store takes its path from it.
  EstadoQuestTest() {
    eng::log::setQuiet(true);
    eng::log::clear();
    engine->platform().setDataDir(dir.path());
  }

  EstadoQuest& makeStore() {
    EstadoQuest* store = nullptr;
    engine->build([&] { store = &engine->createObject("EstadoQuest").addComponent<EstadoQuest>(); });
    engine->stepFrames(1); // its start loads
    return *store;
  }

  // Declaration order matters: `path` is built from `dir`, and `engine`, declared last, is
  // destroyed first, while the folder still exists.
  TempDir dir;
  std::string path = dir.file("quest.dat");
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

TEST_F(EstadoQuestTest, FirstRunHasTheFirstThreeMissionsAndNoFileUntilASave) {
  EstadoQuest& s = makeStore();
  EXPECT_EQ(EstadoQuest::estadoQuest, &s);
  EXPECT_EQ(s.rutaArchivo, path);
  EXPECT_TRUE(s.gameObject().persistent());
  EXPECT_EQ(s.currentQuestPoint1, 1);
  EXPECT_EQ(s.currentQuestPoint2, 2);
  EXPECT_EQ(s.currentQuestPoint3, 3);
  EXPECT_EQ(datosDe(s), Datos{});
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(EstadoQuestTest, SaveThenLoadRestoresAllSixtyFields) {
  EstadoQuest& s = makeStore();
  auto saved = distinctRecord<Datos>();
  saved.choquesPescado = 19;
  saved.metrosQuest = 4321.125f;
  ponDatos(s, saved);
  s.Guardar();
  // Back to the defaults in memory, so the saved values can only return from the file.
  ponDatos(s, Datos{});
  s.Cargar();
  EXPECT_EQ(datosDe(s), saved);
}

TEST_F(EstadoQuestTest, LoadWithoutAFileSetsTheDefaults) {
  EstadoQuest& s = makeStore();
  // Starts from values other than the defaults, so the match below shows that the load wrote them.
  ponDatos(s, distinctRecord<Datos>());
  s.Cargar();
  EXPECT_EQ(datosDe(s), Datos{});
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(EstadoQuestTest, ResetWithoutAFileChangesNothing) {
  EstadoQuest& s = makeStore();
  // The 8 has to survive: a reset sets the defaults only when there is a file to delete.
  s.choquesVaca = 8;
  s.Reset();
  EXPECT_EQ(s.choquesVaca, 8);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(EstadoQuestTest, ResetWithAFileDeletesItAndSetsTheDefaults) {
  EstadoQuest& s = makeStore();
  ponDatos(s, distinctRecord<Datos>());
  s.Guardar();
  s.Reset();
  EXPECT_EQ(datosDe(s), Datos{});
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(EstadoQuestTest, SecondStoreDestroysItselfAndLeavesTheFirstAlone) {
  EstadoQuest& first = makeStore();
  first.currentQuestPoint2 = 44;
  EstadoQuest* second = nullptr;
  engine->build([&] { second = &engine->createObject("EstadoQuest").addComponent<EstadoQuest>(); });
  // Checked before any frame is stepped: the second store gives way while it is being built. The
  // frames after it show that its removal neither clears the static nor reloads over the 44.
  EXPECT_TRUE(second->gameObject().destroyed());
  engine->stepFrames(2);
  EXPECT_EQ(EstadoQuest::estadoQuest, &first);
  EXPECT_EQ(first.currentQuestPoint2, 44);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(EstadoQuestTest, QuitSavesNothingAndClearsTheReference) {
  EstadoQuest& s = makeStore();
  s.partidasJugadas = 3;
  engine->quit();
  EXPECT_EQ(EstadoQuest::estadoQuest, nullptr);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A file that does not decode leaves the construction values in force, is kept aside, and
// no new file is written until the controller saves.
TEST_F(EstadoQuestTest, UndecodableFileAtStartKeepsTheConstructionValues) {
  std::vector<std::uint8_t> good = Codec::encode(distinctRecord<Datos>());
  // Cut three bytes short, so the record ends too early.
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
  NrbfObject wrongType = Codec::toObject(distinctRecord<Datos>());
  // Still a well-formed stream, but its last member now holds a double, which the record does not
  // accept there.
  wrongType.members.back().value = {NrbfValue::Kind::Primitive, NrbfPrimitiveType::Double, 1.0, 0};
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"truncated", truncated},
      {"wrongly typed", NrbfWriter::write(wrongType)},
      {"the game save", SaveRecordCodec<DatosAGuardarJuego>::encode({})},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Each case needs its own engine: with the previous store still registered, the new one would
    // destroy itself instead of loading.
    engine = std::make_unique<eng::Engine>();
    engine->platform().setDataDir(dir.path());
    eng::log::clear();
    TempDir::put(path, bytes);

    EstadoQuest& s = makeStore();

    EXPECT_EQ(datosDe(s), Datos{});
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(TempDir::bytesOf(path + ".damaged"), bytes);
    EXPECT_TRUE(eng::log::contains(path + ".damaged"));
    // Removed so that the next case can't pass on this one's leftover.
    std::filesystem::remove(path + ".damaged");
  }
}

} // namespace
} // namespace game
