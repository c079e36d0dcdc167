// Feeds arbitrary bytes to the save-file decoder. Besides not crashing, whatever decodes as
// a save record must encode and decode again to the very same bytes. Inputs go up to the
// size the game reads a save file to (1 MiB), unless the command line says otherwise: the
// costly streams are the long ones.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveRecordCodec.h"

namespace {

template <class Record> void roundTrip(std::span<const std::uint8_t> bytes) {
  using Codec = game::SaveRecordCodec<Record>;
  auto decoded = Codec::decode(bytes);
  if (!decoded.record) {
    return;
  }
  auto encoded = Codec::encode(*decoded.record);
  auto again = Codec::decode(encoded);
  if (!again.record || Codec::encode(*again.record) != encoded) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) {
      return 0;
    }
  }
  // libFuzzer reads its flags after this call, so a default given here counts.
  static char maxLen[32];
  std::snprintf(maxLen, sizeof maxLen, "-max_len=%zu", game::SaveFile::kMaxBytes);
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, maxLen);
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  (void)game::NrbfReader::read(bytes);
  roundTrip<game::DatosAGuardarJuego>(bytes);
  roundTrip<game::DatosAGuardarQuest>(bytes);
  return 0;
}
