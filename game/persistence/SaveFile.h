#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// Where the persistence code sends its warnings (the developer log in the game).
using SaveWarning = std::function<void(const std::string&)>;

// One save file on disk. Writes go to a temporary file beside it that is flushed and then
// renamed over the old one, so a crash or a full disk leaves either the old save or the new
// one, never a torn file.
class SaveFile {
public:
  // A save is about a kilobyte; anything far larger is not one of ours.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

  enum class Status { Missing, Read, Failed };
  struct Contents {
    Status status = Status::Missing;
    std::vector<std::uint8_t> bytes;
    std::string error; // when Failed
  };

  explicit SaveFile(std::string path) : path_(std::move(path)) {}

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string temporaryPath() const { return path_ + ".tmp"; }
  [[nodiscard]] bool exists() const;
  [[nodiscard]] Contents read() const;

  // False (with a warning) when the new contents could not be put in place; the old file is
  // then untouched.
  bool write(std::span<const std::uint8_t> bytes, const SaveWarning& warn);

  // Damaged files kept beside the save at most; past this, the oldest copy goes.
  static constexpr int kMaxDamagedCopies = 10;

  // Moves an unreadable file out of the way to a free name beside it ("datos.dat.damaged",
  // then "datos.dat.damaged.2" ...) and returns that name; with every name taken, the
  // oldest copy is dropped. If it cannot be moved, later writes are refused so that they
  // cannot destroy it.
  std::optional<std::string> keepAside(const SaveWarning& warn);

  // Deletes the file; true if it existed and is gone.
  bool remove();

  // The name of damaged copy number `copy` (from 1, the oldest).
  [[nodiscard]] std::string damagedName(int copy) const;

private:
  std::string path_;
  bool protectDamaged_ = false;
};

} // namespace game
