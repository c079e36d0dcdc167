#pragma once

#include <string>
#include <utility>

#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveRecordCodec.h"

namespace game {

// A save record kept in one file: what both stores load and save through.
template <class Record> class RecordFile {
public:
  enum class Status {
    Missing, // no file: a first run
    Loaded,  // `record` holds the file's values
    Damaged, // the file did not decode; it has been moved aside (or protected) and logged
  };
  struct Outcome {
    Status status = Status::Missing;
    Record record{};
  };

  RecordFile(std::string path, SaveWarning warn) : file_(std::move(path)), warn_(std::move(warn)) {}

  [[nodiscard]] const std::string& path() const { return file_.path(); }
  [[nodiscard]] bool exists() const { return file_.exists(); }
  bool remove() { return file_.remove(); }

  [[nodiscard]] Outcome load() {
    SaveFile::Contents contents = file_.read();
    if (contents.status == SaveFile::Status::Missing) {
      return {};
    }
    std::string error = contents.error;
    if (contents.status == SaveFile::Status::Read) {
      auto decoded = SaveRecordCodec<Record>::decode(contents.bytes);
      if (decoded.record) {
        return {Status::Loaded, *decoded.record};
      }
      error = decoded.error;
    }
    std::string message = "the save file " + file_.path() + " cannot be read (" + error + ")";
    if (auto aside = file_.keepAside(warn_)) {
      message += "; it was moved to " + *aside;
    }
    warn_(message);
    return {Status::Damaged, Record{}};
  }

  bool save(const Record& record) { return file_.write(SaveRecordCodec<Record>::encode(record), warn_); }

private:
  SaveFile file_;
  SaveWarning warn_;
};

} // namespace game
