// Feeds arbitrary bytes to the save-file decoder. Besides not crashing, whatever decodes as
// a save record must encode and decode again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/DatosAGuardarQuest.h"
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  (void)game::NrbfReader::read(bytes);
  roundTrip<game::DatosAGuardarJuego>(bytes);
  roundTrip<game::DatosAGuardarQuest>(bytes);
  return 0;
}
