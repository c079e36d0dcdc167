#include <filesystem>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "DistinctRecord.h"
#include "FifoProbe.h"
#include "ReusedClasses.h"
#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/persistence/DataFolderLock.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/SaveRecordCodec.h"

namespace game {
namespace {

using Datos = DatosAGuardarJuego;
using Codec = SaveRecordCodec<Datos>;

void ponDatos(EstadoJuego& s, const Datos& d) {
  copyFromRecord(d, s);
}

Datos datosDe(const EstadoJuego& s) {
  Datos d;
  copyToRecord(s, d);
  return d;
}

std::string logText() {
  std::string all;
  for (const auto& line : eng::log::lines()) {
    all += line.text + "\n";
  }
  return all;
}

class EstadoJuegoTest : public ::testing::Test {
protected:
  EstadoJuegoTest() {
    eng::log::setQuiet(true);
    eng::log::clear();
    engine->platform().setDataDir(dir.path());
    engine->platform().setSystemLanguage("en");
  }

  EstadoJuego& makeStore() {
    EstadoJuego* store = nullptr;
    engine->build([&] { store = &engine->createObject("EstadoJuego").addComponent<EstadoJuego>(); });
    engine->stepFrames(1); // its start loads
    return *store;
  }

  [[nodiscard]] Datos fileRecord() const {
    auto decoded = Codec::decode(TempDir::bytesOf(path));
    EXPECT_TRUE(decoded.record) << decoded.error;
    return decoded.record.value_or(Datos{});
  }

  TempDir dir;
  std::string path = dir.file("datos.dat");
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

TEST_F(EstadoJuegoTest, FirstRunTakesNewGameValuesAndWritesTheFileAtOnce) {
  engine->platform().setSystemLanguage("es");
  EstadoJuego& s = makeStore();
  EXPECT_EQ(EstadoJuego::estadoJuego, &s);
  EXPECT_EQ(s.rutaArchivo, path);
  EXPECT_TRUE(s.gameObject().persistent());
  EXPECT_EQ(datosDe(s), Datos{});
  EXPECT_EQ(s.languageDetected, 0);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(fileRecord(), Datos{});
  EXPECT_TRUE(eng::log::lines().empty());
}

TEST_F(EstadoJuegoTest, SaveThenLoadRestoresAllSavedFields) {
  EstadoJuego& s = makeStore();
  const auto saved = distinctRecord<Datos>();
  ponDatos(s, saved);
  s.Guardar();
  ponDatos(s, Datos{});
  s.Cargar();
  EXPECT_EQ(datosDe(s), saved);
}

TEST_F(EstadoJuegoTest, LanguageComesFromTheSystemNeverFromTheFile) {
  // Even a file that carries a language member does not set it.
  NrbfObject object = Codec::toObject(Datos{});
  object.members.push_back({"languageDetected", NrbfValue::int32(0)});
  TempDir::put(path, NrbfWriter::write(object));

  EstadoJuego& s = makeStore();
  const std::pair<const char*, std::int32_t> cases[] = {{"en", 1}, {"es", 0}, {"fr", 1}, {"es", 0}, {"de", 1}};
  for (const auto& [language, expected] : cases) {
    engine->platform().setSystemLanguage(language);
    s.languageDetected = 7;
    s.Cargar();
    EXPECT_EQ(s.languageDetected, expected) << language;
  }
  engine->platform().setSystemLanguage("es");
  s.autodetectLanguage();
  EXPECT_EQ(s.languageDetected, 0);
}

TEST_F(EstadoJuegoTest, LoadLeavesTheRunOnlyFieldsAlone) {
  EstadoJuego& s = makeStore();
  for (bool withFile : {true, false}) {
    if (!withFile) {
      std::filesystem::remove(path);
    }
    s.mainFromGame = true;
    s.playingGame = true;
    s.gamesCounter = 3;
    s.Cargar();
    EXPECT_TRUE(s.mainFromGame) << withFile;
    EXPECT_TRUE(s.playingGame) << withFile;
    EXPECT_EQ(s.gamesCounter, 3) << withFile;
  }
}

TEST_F(EstadoJuegoTest, ResetWithoutAFileChangesNothing) {
  EstadoJuego& s = makeStore();
  std::filesystem::remove(path);
  s.coinsActual = 99;
  s.Reset();
  EXPECT_EQ(s.coinsActual, 99);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(EstadoJuegoTest, ResetWithAFileStartsANewGame) {
  EstadoJuego& s = makeStore();
  ponDatos(s, distinctRecord<Datos>());
  s.Guardar();
  s.Reset();
  EXPECT_EQ(datosDe(s), Datos{});
  EXPECT_EQ(fileRecord(), Datos{});
}

TEST_F(EstadoJuegoTest, SecondStoreDestroysItselfAndLeavesTheFirstAlone) {
  EstadoJuego& first = makeStore();
  first.coinsActual = 55; // not saved: a second store must not load over it
  const auto fileBefore = TempDir::bytesOf(path);

  EstadoJuego* second = nullptr;
  engine->build([&] { second = &engine->createObject("EstadoJuego").addComponent<EstadoJuego>(); });
  EXPECT_TRUE(second->gameObject().destroyed());
  engine->stepFrames(2);

  EXPECT_EQ(EstadoJuego::estadoJuego, &first);
  EXPECT_EQ(first.coinsActual, 55);
  EXPECT_EQ(TempDir::bytesOf(path), fileBefore);
}

TEST_F(EstadoJuegoTest, StoreSurvivesSceneLoads) {
  engine->scenes().registerScene("GameScene", [](eng::Engine& e) { e.createObject("GameCtrl"); });
  EstadoJuego& s = makeStore();
  s.coinsActual = 12;
  engine->scenes().loadScene("GameScene");
  engine->scenes().loadScene("GameScene");
  engine->stepFrames(1);
  EXPECT_FALSE(s.gameObject().destroyed());
  EXPECT_EQ(EstadoJuego::estadoJuego, &s);
  EXPECT_EQ(s.coinsActual, 12);
}

TEST_F(EstadoJuegoTest, QuitSavesNothingAndClearsTheReference) {
  EstadoJuego& s = makeStore();
  const auto fileBefore = TempDir::bytesOf(path);
  s.coinsActual = 777;
  engine->quit();
  EXPECT_EQ(EstadoJuego::estadoJuego, nullptr);
  EXPECT_EQ(TempDir::bytesOf(path), fileBefore);
}

TEST_F(EstadoJuegoTest, ReferenceIsClearedWhenTheStoreGoesAway) {
  makeStore();
  engine.reset();
  EXPECT_EQ(EstadoJuego::estadoJuego, nullptr);
}

struct Damaged {
  const char* what;
  std::vector<std::uint8_t> bytes;
};

std::vector<Damaged> damagedSaves() {
  std::vector<std::uint8_t> good = Codec::encode(distinctRecord<Datos>());
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 500);
  std::vector<std::uint8_t> flipped = good;
  flipped[70] ^= 0x10; // inside the first member name
  std::vector<std::uint8_t> oversized = good;
  oversized[22] = 0xFF; // the library name's length byte now starts a huge length
  NrbfObject wrongType = Codec::toObject(distinctRecord<Datos>());
  wrongType.members[12].value = NrbfValue::single(2.f); // cannonActual as a float
  NrbfObject notANumber = Codec::toObject(distinctRecord<Datos>());
  notANumber.members[14].value = NrbfValue::single(std::numeric_limits<float>::quiet_NaN()); // mejorVuelo
  return {{"truncated", truncated},
          {"best flight not a number", NrbfWriter::write(notANumber)},
          {"thousands of records reusing a big class", reusedClasses(16000, 300)},
          {"bit flipped", flipped},
          {"oversized length", oversized},
          {"wrongly typed", NrbfWriter::write(wrongType)},
          {"not a save at all", std::vector<std::uint8_t>(2000, 0xEE)}};
}

// The fields keep their values, the damaged file is kept aside for recovery, the warning
// names where it went, and the load still saves the live values as a good file.
TEST_F(EstadoJuegoTest, UndecodableFileKeepsTheFieldsAndIsKeptAside) {
  EstadoJuego& s = makeStore();
  auto live = distinctRecord<Datos>();
  live.coinsActual = 31337;
  for (const Damaged& c : damagedSaves()) {
    SCOPED_TRACE(c.what);
    eng::log::clear();
    ponDatos(s, live);
    TempDir::put(path, c.bytes);

    s.Cargar();

    EXPECT_EQ(datosDe(s), live);
    EXPECT_EQ(TempDir::bytesOf(path + ".damaged"), c.bytes);
    EXPECT_TRUE(eng::log::contains(path + ".damaged"));
    EXPECT_EQ(eng::log::lines().at(0).level, eng::log::Level::Warning);
    EXPECT_EQ(fileRecord(), live);
    std::filesystem::remove(path + ".damaged");
  }
}

// A named pipe in place of the save: refused like any file that is not a save, moved aside,
// and the game goes on with a good save of its own.
TEST_F(EstadoJuegoTest, NamedPipeInPlaceOfTheSaveIsMovedAsideWithoutWaitingOnIt) {
  EstadoJuego& s = makeStore();
  s.coinsActual = 31337;
  std::filesystem::remove(path);
  ASSERT_TRUE(makeFifo(path));
  EXPECT_FALSE(opensThePipe(path, [&] { s.Cargar(); }));
  EXPECT_EQ(s.coinsActual, 31337);
  EXPECT_TRUE(eng::log::contains("it is not a regular file"));
  EXPECT_TRUE(std::filesystem::is_fifo(path + ".damaged"));
  EXPECT_EQ(fileRecord().coinsActual, 31337);
}

// Balances and totals below zero come only from an edited save: they are taken as zero, said
// in the log, and the rest of the save is loaded as it is.
TEST_F(EstadoJuegoTest, BalancesBelowZeroInASaveAreTakenAsZero) {
  auto edited = distinctRecord<Datos>();
  edited.coinsActual = std::numeric_limits<std::int32_t>::min();
  edited.huevosActual = -5;
  edited.distanciaAcumulada = -1;
  TempDir::put(path, Codec::encode(edited));
  EstadoJuego& s = makeStore();
  Datos expected = edited;
  expected.coinsActual = 0;
  expected.huevosActual = 0;
  expected.distanciaAcumulada = 0;
  EXPECT_EQ(datosDe(s), expected);
  EXPECT_TRUE(eng::log::contains("coinsActual -2147483648"));
  EXPECT_TRUE(eng::log::contains("huevosActual -5"));
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

// Another copy of the game holds the folder: this one loads, plays, and never writes over
// the other's saves, and says why it does not save.
TEST_F(EstadoJuegoTest, WhileAnotherCopyHoldsTheFolderNothingIsWritten) {
  const auto theirs = distinctRecord<Datos>();
  TempDir::put(path, Codec::encode(theirs));
  DataFolderLock otherCopy(dir.path());
  ASSERT_TRUE(otherCopy.held());

  EstadoJuego& s = makeStore();
  EXPECT_EQ(datosDe(s), theirs);
  s.coinsActual = 1;
  s.Guardar();
  EXPECT_EQ(fileRecord(), theirs);
  ASSERT_TRUE(s.saveProblem());
  EXPECT_NE(s.saveProblem()->find("another copy of the game is using the data folder " + dir.path()),
            std::string::npos);
  EXPECT_EQ(eng::log::lines().size(), 1u); // said once, at the start

  // A damaged save there is the other copy's to deal with: left where it is.
  TempDir::put(path, {1, 2, 3});
  s.Cargar();
  EXPECT_EQ(TempDir::bytesOf(path), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

// A data folder that is a file: said as it is, not as a damaged save; the game plays on.
TEST_F(EstadoJuegoTest, DataFolderThatIsAFileIsSaidToBeOne) {
  const std::string file = dir.file("not-a-folder");
  TempDir::put(file, {42});
  engine->platform().setDataDir(file);
  EstadoJuego& s = makeStore();
  EXPECT_EQ(datosDe(s), Datos{});
  EXPECT_TRUE(eng::log::contains("the data folder " + file + " is a file, not a folder")) << logText();
  EXPECT_FALSE(eng::log::contains("damaged")) << logText();
  EXPECT_FALSE(eng::log::contains("will not be overwritten")) << logText();
  ASSERT_TRUE(s.saveProblem());
  EXPECT_EQ(TempDir::bytesOf(file), std::vector<std::uint8_t>{42});
}

TEST_F(EstadoJuegoTest, FailedSaveWarnsAndKeepsTheOldFile) {
  EstadoJuego& s = makeStore();
  const auto fileBefore = TempDir::bytesOf(path);
  std::filesystem::create_directory(path + ".tmp"); // the new save cannot be written
  s.coinsActual = 5;
  s.Guardar();
  EXPECT_EQ(TempDir::bytesOf(path), fileBefore);
  EXPECT_TRUE(eng::log::contains("could not save " + path));
  ASSERT_TRUE(s.saveProblem());
  EXPECT_NE(s.saveProblem()->find("could not save " + path), std::string::npos);
  std::filesystem::remove(path + ".tmp");
  s.Guardar();
  EXPECT_FALSE(s.saveProblem());
}

} // namespace
} // namespace game
