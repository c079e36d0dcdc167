// Cost of a save and of a load of each save file, encoding and disk included: a save runs
// after every purchase, reward and mute toggle, a load at every scene start.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/RecordFile.h"
#include "game/persistence/SaveFile.h"
#include "game/quests/EstadoQuest.h"

namespace {

// mkdtemp swaps the trailing XXXXXX for a unique suffix in the string's own buffer, so pattern has
// to be writable, and after the call it holds the name of the new directory. Each benchmark run
// thus works on save files that no other run touches.
std::string benchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vortelan-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
}

// Writes one default-constructed record to the same path again and again, so from the second
// iteration on the path has already been saved to. Making and removing the folder stay outside the
// timed loop.
template <class Record> void saveLoop(benchmark::State& state, const char* name) {
  std::string folder = benchFolder();
  // The callback drops the text it is given, so no output of its own enters the timing.
  game::RecordFile<Record> file(folder + "/" + name, [](const std::string&) {});
  Record record;
  for (auto _ : state) {
    // DoNotOptimize makes the result count as used, so the compiler cannot discard work whose
    // outcome nobody reads.
    benchmark::DoNotOptimize(file.save(record));
  }
  std::filesystem::remove_all(folder);
}

// Saves once before the loop so that load has a file to find. Nothing rewrites it afterwards, so
// every iteration loads the same contents.
template <class Record> void loadLoop(benchmark::State& state, const char* name) {
  std::string folder = benchFolder();
  game::RecordFile<Record> file(folder + "/" + name, [](const std::string&) {});
  (void)file.save(Record{});
  for (auto _ : state) {
    auto loaded = file.load();
    benchmark::DoNotOptimize(loaded);
  }
  std::filesystem::remove_all(folder);
}

// Touches no file: set against saveLoop for the same record type, it shows how much of a save is
// encoding.
template <class Record> void encodeLoop(benchmark::State& state) {
  Record record;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::SaveRecordCodec<Record>::encode(record));
  }
}

// Encodes once up front and decodes those same bytes each time, so only decoding is timed.
template <class Record> void decodeLoop(benchmark::State& state) {
  auto bytes = game::SaveRecordCodec<Record>::encode(Record{});
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::SaveRecordCodec<Record>::decode(bytes));
  }
}

// A load (read and decode) against reading the same bytes with stdio, timed side by side in
// the same loop so that a loaded machine slows both alike: `vs_stdio` is the ratio. The file's
// read alone (`read_vs_stdio`) shows how much of it is the decoding.
template <class Record> void loadAgainstStdio(benchmark::State& state, const char* name) {
  std::string folder = benchFolder();
  const std::string path = folder + "/" + name;
  game::RecordFile<Record> file(path, [](const std::string&) {});
  (void)file.save(Record{});
  const game::SaveFile raw(path);
  // Allocated once, outside the timed parts. fread takes at most 65,536 bytes, so the stdio figure
  // covers a whole file only up to that size.
  std::vector<unsigned char> bytes(std::size_t{64} * 1024);
  double loadSeconds = 0.0;
  double readSeconds = 0.0;
  double stdioSeconds = 0.0;
  for (auto _ : state) {
    // t is restarted before each of the three parts, so each total holds its own part alone.
    auto t = std::chrono::steady_clock::now();
    auto loaded = file.load();
    benchmark::DoNotOptimize(loaded);
    loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    t = std::chrono::steady_clock::now();
    // Reads the same path through SaveFile without decoding a record, which separates the read
    // from the rest of load.
    auto read = raw.read();
    benchmark::DoNotOptimize(read);
    readSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    t = std::chrono::steady_clock::now();
    // Opening and closing are timed too, so stdio pays for a complete open, read and close.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const std::size_t n = f != nullptr ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
    if (f != nullptr) {
      std::fclose(f);
    }
    benchmark::DoNotOptimize(n);
    stdioSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  }
  // Total seconds become microseconds per iteration: 0.002 s over 1,000 iterations gives 2.
  state.counters["load_us"] = loadSeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["stdio_us"] = stdioSeconds / static_cast<double>(state.iterations()) * 1e6;
  // Both totals span the same iterations, so the count cancels out: 3 ms against 2 ms gives 1.5.
  state.counters["vs_stdio"] = loadSeconds / stdioSeconds;
  state.counters["read_vs_stdio"] = readSeconds / stdioSeconds;
  std::filesystem::remove_all(folder);
}

// The stores as the game calls them, on an engine of their own.
template <class Store> void storeLoop(benchmark::State& state, void (Store::*operation)()) {
  // Set before the engine exists, so its start-up is covered as well as the loop.
  eng::log::setQuiet(true);
  std::string folder = benchFolder();
  {
    // The inner block destroys the engine, and the store with it, before the folder is removed.
    eng::Engine engine;
    // Must come before build creates the store, so that the data directory is already the scratch
    // folder when the component is added.
    engine.platform().setDataDir(folder);
    Store* store = nullptr;
    engine.build([&] { store = &engine.createObject("store").addComponent<Store>(); });
    engine.stepFrames(1);
    // One save before timing, so that a timed Cargar follows a save even on its first iteration.
    store->Guardar();
    for (auto _ : state) {
      (store->*operation)();
    }
  }
  std::filesystem::remove_all(folder);
}

void BM_EstadoJuegoGuardar(benchmark::State& s) {
  storeLoop<game::EstadoJuego>(s, &game::EstadoJuego::Guardar);
}
// Loading also saves, as every scene start does.
void BM_EstadoJuegoCargar(benchmark::State& s) {
  storeLoop<game::EstadoJuego>(s, &game::EstadoJuego::Cargar);
}
void BM_EstadoQuestGuardar(benchmark::State& s) {
  storeLoop<game::EstadoQuest>(s, &game::EstadoQuest::Guardar);
}
void BM_EstadoQuestCargar(benchmark::State& s) {
  storeLoop<game::EstadoQuest>(s, &game::EstadoQuest::Cargar);
}
// Works on the record file directly, with no engine or store, unlike BM_EstadoJuegoGuardar.
void BM_SaveDatos(benchmark::State& s) {
  saveLoop<game::DatosAGuardarJuego>(s, "datos.dat");
}
void BM_LoadDatos(benchmark::State& s) {
  loadLoop<game::DatosAGuardarJuego>(s, "datos.dat");
}
void BM_SaveQuest(benchmark::State& s) {
  saveLoop<game::DatosAGuardarQuest>(s, "quest.dat");
}
void BM_LoadQuest(benchmark::State& s) {
  loadLoop<game::DatosAGuardarQuest>(s, "quest.dat");
}
void BM_LoadDatosVsStdio(benchmark::State& s) {
  loadAgainstStdio<game::DatosAGuardarJuego>(s, "datos.dat");
}
void BM_LoadQuestVsStdio(benchmark::State& s) {
  loadAgainstStdio<game::DatosAGuardarQuest>(s, "quest.dat");
}
void BM_EncodeDatos(benchmark::State& s) {
  encodeLoop<game::DatosAGuardarJuego>(s);
}
void BM_DecodeDatos(benchmark::State& s) {
  decodeLoop<game::DatosAGuardarJuego>(s);
}
void BM_EncodeQuest(benchmark::State& s) {
  encodeLoop<game::DatosAGuardarQuest>(s);
}
void BM_DecodeQuest(benchmark::State& s) {
  decodeLoop<game::DatosAGuardarQuest>(s);
}

} // namespace

BENCHMARK(BM_EstadoJuegoGuardar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstadoJuegoCargar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstadoQuestGuardar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EstadoQuestCargar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDatos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDatos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveQuest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadQuest)->Unit(benchmark::kMicrosecond);
// With five repetitions the library also reports mean, median and deviation, counters included.
// The time column spans all three timed parts together, so the load itself is to be read from
// load_us.
BENCHMARK(BM_LoadDatosVsStdio)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadQuestVsStdio)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeDatos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeDatos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeQuest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeQuest)->Unit(benchmark::kMicrosecond);
