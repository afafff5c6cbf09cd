// Through the alias and the renderer's own links.
#include "platform/core/Down.h"
#include "platform/render/Draw.h"
#include "runtime/roots/Root.h"
