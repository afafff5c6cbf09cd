/*
 * Sets the sprite again every frame, so a replaced texture shows at the next update.
 */
#include "runtime/effects/MC_CreateMatCap.h"

#include "platform/ui/Image.h"

void MC_CreateMatCap::Update() {
  if (img) img->SetSprite(texture);
}
