/*
 * Swaps a chest model between its closed and open lid, going back to closed whenever the model is
 * enabled.
 */
#include "meta/chests/GUIChestModel.h"

#include "platform/engine/SceneObject.h"

void GUIChestModel::OnAnimationEvent(quarnel::Animator&, const quarnel::AnimationEvent& event) {
  if (event.function == "OpenLid") ShowOpen(true);
}

void GUIChestModel::OnEnable() {
  ShowOpen(false);
}

void GUIChestModel::ShowOpen(bool open) {
  if (closedLid) closedLid->SetActive(!open);
  if (openLid) openLid->SetActive(open);
}
