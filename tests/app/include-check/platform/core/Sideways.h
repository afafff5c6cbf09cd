// The core may not reach into the renderer beside it.
#include "platform/render/Draw.h"
