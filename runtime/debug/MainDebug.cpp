/*
 * Hides the overlay through its group's alpha, leaving the object itself active, and remembers the
 * state.
 */
#include "runtime/debug/MainDebug.h"

#include "platform/ui/CanvasGroup.h"

void MainDebug::Activated(bool value) {
  activated_ = value;
  if (group) group->SetAlpha(value ? 1.0f : 0.0f);
}
