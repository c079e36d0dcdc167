#include "app/TestScenes.h"

#include "engine/core/Engine.h"

namespace app {

void registerTestScenes(eng::Engine& /*engine*/) {}

}  // namespace app
