#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/Log.h"
#include "game/persistence/DataFolderLock.h"
#include "game/persistence/RecordFile.h"

namespace game {

// The life of a store kept in one save file, the same for both stores: one instance for the
// whole run, which survives scene loads, loads its file when it starts and saves when asked;
// nothing is saved at quit. `Store` gives
//   static Store*& instancia();              its static reference
//   static constexpr kArchivo, kNuevoInicio;  "/datos.dat", and what Reset() starts afresh
//   void Cargar();                           cargaArchivo() and whatever the store does after
// and fields named as the record's members, which copyToRecord() and copyFromRecord() copy.
template <class Store, class Record> class SavedStore : public eng::Behaviour {
public:
  using DatosAGuardar = Record;

  std::string rutaArchivo;

  SavedStore() = default;
  ~SavedStore() override {
    // Never leave the reference pointing at a store that is gone.
    if (isInstance_) {
      Store::instancia() = nullptr;
    }
  }

  void onCreate() override {
    rutaArchivo = engine().platform().dataDir() + std::string(Store::kArchivo);
    if (!eng::claimSingleInstance(Store::instancia(), self())) {
      return;
    }
    isInstance_ = true;
    archivo_.emplace(
        rutaArchivo, [](const std::string& text) { eng::log::warning(text); },
        engine().template service<DataFolderLocks>().lockDataDir());
  }

  // The scene may have had it load already, as its objects came alive; once is enough.
  void onStart() override {
    if (!cargado_) {
      self().Cargar();
    }
  }

  void onQuit() override {
    // Nothing is saved at quit: the fields were saved where they changed.
    eng::releaseSingleInstance(Store::instancia(), self());
    isInstance_ = false;
  }

  // Writes the saved fields to the file, replacing it only once the new one is complete.
  void Guardar() {
    if (archivo_) {
      Record datos;
      copyToRecord(self(), datos);
      archivo_->save(datos);
    }
  }

  // Throws the saved progress away and starts afresh, if there is a save to throw away.
  void Reset() {
    if (!archivo_ || !archivo_->exists()) {
      return;
    }
    if (!archivo_->remove()) {
      eng::log::warning("could not delete " + rutaArchivo + " to start " + std::string(Store::kNuevoInicio));
      return;
    }
    self().Cargar();
  }

  // Why the last save did not reach the disk; nothing after a good one.
  [[nodiscard]] std::optional<std::string> saveProblem() const { return archivo_ ? archivo_->problem() : std::nullopt; }

protected:
  // Whether this is the store of the run (a copy made by a later scene is not).
  [[nodiscard]] bool tieneArchivo() const { return archivo_.has_value(); }

  // Replaces the saved fields by the file's, or by the fresh values when there is no file. A
  // file that does not decode is moved aside and the fields keep their values.
  void cargaArchivo() {
    cargado_ = true;
    if (!archivo_) {
      return;
    }
    auto cargado = archivo_->load();
    switch (cargado.status) {
    case RecordFile<Record>::Status::Loaded:
      copyFromRecord(cargado.record, self());
      break;
    case RecordFile<Record>::Status::Missing:
      copyFromRecord(Record{}, self());
      break;
    case RecordFile<Record>::Status::Damaged:
      break; // keep what we have; already logged
    }
  }

private:
  Store& self() { return static_cast<Store&>(*this); }
  const Store& self() const { return static_cast<const Store&>(*this); }

  std::optional<RecordFile<Record>> archivo_;
  bool isInstance_ = false;
  bool cargado_ = false;
};

} // namespace game
