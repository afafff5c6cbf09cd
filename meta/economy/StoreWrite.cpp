/*
 * Forwards to SaveController and holds no state of its own; Touch also asks for the flush.
 */
#include "meta/economy/StoreWrite.h"

#include "runtime/save/SaveController.h"

void StoreWrite::Request() {
  SaveController::RequestFlush();
}
bool StoreWrite::requested() {
  return SaveController::flushRequested();
}
void StoreWrite::Touch() {
  SaveController::Touch();
  SaveController::RequestFlush();
}
