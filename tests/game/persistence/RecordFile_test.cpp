/*
 * Takes a RecordFile of the game save through a missing file, a good file and files that do not
 * decode. The fixture gives each test a folder of its own and a file object whose warning callback
 * appends to a vector, so both the outcome of a load and what was said about it can be checked.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/RecordFile.h"

namespace game {
namespace {

using JuegoFile = RecordFile<DatosAGuardarJuego>;

class RecordFileTest : public ::testing::Test {
protected:
  TempDir dir;
  std::string path = dir.file("datos.dat");
  std::vector<std::string> warnings;
  // Declared last because members are built in order: it takes path and its callback appends to
  // warnings.
  JuegoFile file{path, [this](const std::string& m) { warnings.push_back(m); }};
};

TEST_F(RecordFileTest, MissingFileIsAFirstRunWithoutWarning) {
  EXPECT_EQ(file.load().status, JuegoFile::Status::Missing);
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(dir.names().empty());
}

TEST_F(RecordFileTest, SavedRecordLoadsBack) {
  DatosAGuardarJuego d;
  d.coinsActual = 4321;
  d.mejorVuelo = 77.7f;
  ASSERT_TRUE(file.save(d));
  JuegoFile::Outcome loaded = file.load();
  EXPECT_EQ(loaded.status, JuegoFile::Status::Loaded);
  EXPECT_EQ(loaded.record, d);
}

struct Damage {
  const char* what;
  std::vector<std::uint8_t> (*make)();
};

TEST_F(RecordFileTest, UndecodableFileIsMovedAsideAndNamedInTheWarning) {
  const Damage cases[] = {
      {"empty", [] { return std::vector<std::uint8_t>{}; }},
      {"garbage", [] { return std::vector<std::uint8_t>(64, 0x42); }},
      {"truncated",
       [] {
         // These bytes begin as a real save does and then stop half way.
         auto b = SaveRecordCodec<DatosAGuardarJuego>::encode({});
         b.resize(b.size() / 2);
         return b;
       }},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    warnings.clear();
    const std::vector<std::uint8_t> damaged = c.make();
    TempDir::put(path, damaged);

    EXPECT_EQ(file.load().status, JuegoFile::Status::Damaged);
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(TempDir::bytesOf(path + ".damaged"), damaged);
    // Fatal on a mismatch, because warnings[0] is read next.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path + " cannot be read"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("moved to " + path + ".damaged"), std::string::npos) << warnings[0];

    // The next save writes a good file and leaves the damaged one where it was put.
    EXPECT_TRUE(file.save({}));
    EXPECT_EQ(TempDir::bytesOf(path + ".damaged"), damaged);
    // Frees the name, since the next case expects its own bytes under it.
    std::filesystem::remove(path + ".damaged");
  }
}

} // namespace
} // namespace game
