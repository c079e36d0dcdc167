#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/persistence/DataFolderLock.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveRecordCodec.h"

namespace game {

// A save record kept in one file: what both stores load and save through. Given the lock of
// its folder, it only changes the folder while the game holds it.
template <class Record> class RecordFile {
public:
  enum class Status {
    Missing, // no file: a first run (or no folder to hold one)
    Loaded,  // `record` holds the file's values
    Damaged, // the file did not decode; it has been moved aside (or protected) and logged
  };
  struct Outcome {
    Status status = Status::Missing;
    Record record{};
  };

  RecordFile(std::string path, SaveWarning warn, std::shared_ptr<const DataFolderLock> folder = nullptr)
      : file_(std::move(path)), warn_(std::move(warn)), folder_(std::move(folder)) {}

  [[nodiscard]] const std::string& path() const { return file_.path(); }
  [[nodiscard]] bool exists() const { return file_.exists(); }
  bool remove() { return mayChangeTheFolder() && file_.remove(); }

  [[nodiscard]] Outcome load() {
    if (folder_ != nullptr && folder_->state() == DataFolderLock::State::Unusable) {
      return {}; // no folder, no save in it; the lock has said why
    }
    SaveFile::Contents contents = file_.read();
    if (contents.status == SaveFile::Status::Missing) {
      return {};
    }
    std::string error = contents.error;
    if (contents.status == SaveFile::Status::Read) {
      auto decoded = SaveRecordCodec<Record>::decode(contents.bytes);
      if (decoded.record) {
        keepInRange(*decoded.record);
        return {Status::Loaded, *decoded.record};
      }
      error = decoded.error;
    }
    std::string message = "the save file " + file_.path() + " cannot be read (" + error + ")";
    // The copy that holds the folder deals with its damaged files.
    if (mayChangeTheFolder()) {
      if (auto aside = file_.keepAside(warn_)) {
        message += "; it was moved to " + *aside;
      }
    }
    warn_(message);
    return {Status::Damaged, Record{}};
  }

  // False when the record could not be put in place; problem() then says why.
  bool save(const Record& record) {
    if (!mayChangeTheFolder()) {
      problem_ = folder_->problem();
      return false;
    }
    std::string warning;
    const bool saved = file_.write(SaveRecordCodec<Record>::encode(record), [&](const std::string& text) {
      warning = text;
      warn_(text);
    });
    problem_ = saved ? std::nullopt : std::optional<std::string>(warning);
    return saved;
  }

  // Why the last save did not happen; nothing after a good one.
  [[nodiscard]] const std::optional<std::string>& problem() const { return problem_; }

private:
  [[nodiscard]] bool mayChangeTheFolder() const { return folder_ == nullptr || folder_->held(); }

  void keepInRange(Record& record) const {
    for (const auto& range : SaveRecordRanges<Record>::ranges) {
      std::int32_t& value = record.*range.member;
      const std::int32_t kept = std::clamp(value, range.low, range.high);
      if (kept != value) {
        warn_("the save file " + file_.path() + " holds " + std::string(range.name) + " " + std::to_string(value) +
              ", which the game never reaches: it is taken as " + std::to_string(kept));
        value = kept;
      }
    }
  }

  SaveFile file_;
  SaveWarning warn_;
  std::shared_ptr<const DataFolderLock> folder_;
  std::optional<std::string> problem_;
};

} // namespace game
