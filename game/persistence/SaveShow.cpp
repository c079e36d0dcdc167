/*
 * Turns the two save files of a data folder into one printed JSON object. Each file is read and
 * decoded into its record, and the record's field table then drives the conversion, so names and
 * order come from SaveRecordLayout rather than from a list here. fileJson keeps three outcomes
 * apart: an object for a decoded file, a JSON null for a missing one, and an empty optional for
 * one that failed. saveShow prints only when neither file failed.
 */
#include "game/persistence/SaveShow.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveRecordCodec.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// The shortest text that reads back as the same float, so 12.3 shows as 12.3 and not as
// the 12.300000190734863 a widening to double would print.
Json floatJson(float v) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  if (ec != std::errc{}) {
    return static_cast<double>(v);
  }
  *end = '\0';
  // Parsed as a double, "12.3" becomes the double nearest to 12.3, which the JSON dump prints as
  // 12.3 again.
  return std::strtod(text, nullptr);
}

template <class Record> Json recordJson(const Record& record) {
  Json members = Json::object();
  for (const auto& field : SaveRecordLayout<Record>::fields) {
    // A field holds its member pointer in a variant, so the visit recovers the member's type at
    // compile time; floats alone take the detour through text.
    std::visit(
        [&](auto member) {
          const auto& value = record.*member;
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
            members[std::string(field.name)] = floatJson(value);
          } else {
            members[std::string(field.name)] = value;
          }
        },
        field.member);
  }
  return members;
}

// The file's members, null when there is no file, nothing when it does not decode.
template <class Record> std::optional<Json> fileJson(const std::string& path, std::ostream& err) {
  SaveFile::Contents contents = SaveFile(path).read();
  if (contents.status == SaveFile::Status::Missing) {
    return Json(nullptr);
  }
  std::string error = contents.error;
  if (contents.status == SaveFile::Status::Read) {
    auto decoded = SaveRecordCodec<Record>::decode(contents.bytes);
    if (decoded.record) {
      return recordJson(*decoded.record);
    }
    error = decoded.error;
  }
  err << "vortelan: cannot decode the save file " << path << ": " << error << '\n';
  return std::nullopt;
}

} // namespace

int saveShow(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
    err << "vortelan: the data folder " << dataDir << " is a file, not a folder: it holds no saves\n";
    return 2;
  }
  auto datos = fileJson<DatosAGuardarJuego>(dataDir + "/datos.dat", err);
  auto quest = fileJson<DatosAGuardarQuest>(dataDir + "/quest.dat", err);
  // Tested only after both reads, so two bad files give two messages in one run.
  if (!datos || !quest) {
    return 2;
  }
  Json all = Json::object();
  all["datos"] = std::move(*datos);
  all["quest"] = std::move(*quest);
  out << all.dump(2) << '\n';
  return 0;
}

} // namespace game
