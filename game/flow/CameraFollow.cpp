#include "game/flow/CameraFollow.h"

// The behaviour only holds its reference; it has no steps of its own.
