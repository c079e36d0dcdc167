#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ByteBuilder.h"

// A stream whose root class declares `members` untyped members, all given by one run of
// nulls, followed by `reuses` records of 14 bytes each that reuse that class by id: each
// costs a few bytes but stands for every member of the class again.
inline std::vector<std::uint8_t> reusedClasses(std::int32_t members, std::int32_t reuses,
                                               const std::string& className = "EstadoJuego+DatosAGuardar") {
  ByteBuilder b;
  b.header().library(2, "L").u8(3).i32(1).str(className).i32(members);
  for (std::int32_t i = 0; i < members; ++i) {
    b.str("m" + std::to_string(i));
  }
  b.i32(2).u8(14).i32(members);
  for (std::int32_t i = 0; i < reuses; ++i) {
    b.u8(1).i32(i + 2).i32(1).u8(14).i32(members);
  }
  return b.end().bytes;
}
