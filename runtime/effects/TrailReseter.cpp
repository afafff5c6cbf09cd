/*
 * Clears the trail on enabling and on disabling; a null r is skipped.
 */
#include "runtime/effects/TrailReseter.h"

#include "platform/render/RenderComponents.h"

void TrailReseter::Reset() {
  if (r) r->Clear();
}
