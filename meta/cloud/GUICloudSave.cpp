/*
 * Keeps at most one cloud-save dialog registered, fills its labels and turns its two buttons into
 * "Decision" events. Instance() finds the dialog or makes it hidden, Open() and Close() toggle its
 * object, and Initialize() ties the window to its entity.
 */
#include "meta/cloud/GUICloudSave.h"

#include <string>

#include "data/generated/Ui/Ui.h"
#include "platform/core/Log.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

GUICloudSave::~GUICloudSave() {
  if (_instance == this) _instance = nullptr;
}

GUICloudSave* GUICloudSave::Instance() {
  // A copy already queued for destruction can still be registered here, so it is passed over and a
  // new one is made.
  if (_instance && !_instance->object().pendingDestroy()) return _instance;
  _instance = nullptr;
  quarnel::SceneObject* copy = quarnel::Objects::Instantiate("CloudSave");
  if (!copy) return nullptr;
  GUICloudSave* dialog = copy->GetComponentInChildren<GUICloudSave>(true);
  if (!dialog) {
    quarnel::Log::Error("CloudSave has no cloud-save dialog");
    // Without this, each failed call would leave another useless copy in the scene.
    quarnel::Objects::Destroy(*copy);
    return nullptr;
  }
  dialog->object().SetActive(false);
  _instance = dialog;
  return dialog;
}

void GUICloudSave::Open() {
  object().SetActive(true);
}

void GUICloudSave::Close() {
  object().SetActive(false);
}

void GUICloudSave::SetInfo(int money, int prem, int level) {
  if (goldTxt) goldTxt->SetText(std::to_string(money));
  if (premTxt) premTxt->SetText(std::to_string(prem));
  if (levelTxt) levelTxt->SetText(std::to_string(level));
}

void GUICloudSave::Initialize() {
  mainEntity()->AddGUICloudSave(this, 0, 0, 0);
  // The entity is made anew on every opening; the buttons keep their one handler.
  if (_buttonsBound) return;
  _buttonsBound = true;
  if (yesBtn) yesBtn->onClick().Add([this] { SetButtonEvent("Decision", 1); });
  if (noBtn) noBtn->onClick().Add([this] { SetButtonEvent("Decision", 0); });
}
