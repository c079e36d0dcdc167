/*
 * Sets fields of the save file from NAME=VALUE texts. The present record is decoded first, or a
 * default one taken when there is no file, then each assignment is applied to that copy in memory.
 * The file is written once, after the last assignment has passed, so one bad assignment leaves it
 * as it was. Problems go to the error stream with result 2; success returns 0.
 */
#include "game/persistence/SaveSet.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <variant>

#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveRecordCodec.h"

namespace game {

namespace {

// Overload resolution prefers this to the template for a bool, which std::from_chars does not
// read.
bool parse(std::string_view text, bool& out) {
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  return false;
}

// The whole text must be used up: "12x" stops at the x and is refused, as are an empty text and a
// number too large for T.
template <class T> bool parse(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Sets one field from "name=value"; an empty result means it was set.
std::string assign(DatosAGuardarJuego& record, std::string_view assignment) {
  // Splits at the first '=', so "a=b=c" is the name "a" with the value "b=c".
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) {
    return "'" + std::string(assignment) + "' is not NAME=VALUE";
  }
  const std::string_view name = assignment.substr(0, eq);
  const std::string_view text = assignment.substr(eq + 1);
  for (const auto& field : SaveRecordLayout<DatosAGuardarJuego>::fields) {
    if (field.name != name) {
      continue;
    }
    std::string error;
    std::visit(
        [&](auto member) {
          // The variant's alternative fixes V, and with it both the parser and the wording of the
          // error.
          auto& value = record.*member;
          using V = std::decay_t<decltype(value)>;
          V parsed{};
          // std::from_chars accepts "inf" and "nan" for a float, but the codec refuses them on
          // decoding, so writing one would make the save unreadable. The value goes through
          // `parsed` so that a refused text leaves the field alone.
          if (!parse(text, parsed) || (std::is_same_v<V, float> && !std::isfinite(static_cast<float>(parsed)))) {
            error = std::string(name) + " needs " +
                    (std::is_same_v<V, bool>    ? "true or false"
                     : std::is_same_v<V, float> ? "a number"
                                                : "a whole number");
            return;
          }
          value = parsed;
        },
        field.member);
    return error;
  }
  return "the save file has no field '" + std::string(name) + "' (save show lists them)";
}

} // namespace

int saveSet(const std::string& dataDir, const std::vector<std::string>& assignments, std::ostream& out,
            std::ostream& err) {
  std::error_code ec;
  // The error_code overloads report failure without throwing.
  if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
    err << "vortelan: the data folder " << dataDir << " is a file, not a folder\n";
    return 2;
  }
  SaveFile file(dataDir + "/datos.dat");
  DatosAGuardarJuego record;
  const SaveFile::Contents contents = file.read();
  if (contents.status == SaveFile::Status::Read) {
    auto decoded = SaveRecordCodec<DatosAGuardarJuego>::decode(contents.bytes);
    // An undecodable file ends the command here, since going on would replace it with defaults.
    if (!decoded.record) {
      err << "vortelan: cannot decode the save file " << file.path() << ": " << decoded.error << '\n';
      return 2;
    }
    record = *decoded.record;
  } else if (contents.status != SaveFile::Status::Missing) {
    err << "vortelan: cannot read the save file " << file.path() << ": " << contents.error << '\n';
    return 2;
  }
  // Applied in order, so a name given twice keeps its last value. Ranges are not checked here;
  // RecordFile clamps ranged members when it loads.
  for (const std::string& a : assignments) {
    if (const std::string error = assign(record, a); !error.empty()) {
      err << "vortelan: save set: " << error << "; nothing was changed\n";
      return 2;
    }
  }
  // The result is not looked at: without a folder, the write below fails and gives the reason.
  std::filesystem::create_directories(dataDir, ec);
  std::string warning;
  if (!file.write(SaveRecordCodec<DatosAGuardarJuego>::encode(record),
                  [&warning](const std::string& w) { warning = w; })) {
    err << "vortelan: cannot write the save file " << file.path() << ": " << warning << '\n';
    return 2;
  }
  // Counts the assignments given, so a repeated name counts twice.
  out << "vortelan: " << assignments.size() << " field(s) set in " << file.path() << '\n';
  return 0;
}

} // namespace game
