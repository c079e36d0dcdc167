#include "engine/render/DrawBackend.h"

namespace eng {

DrawBackend::~DrawBackend() = default;

} // namespace eng
