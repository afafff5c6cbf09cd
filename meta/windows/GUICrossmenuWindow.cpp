/*
 * Shows and hides a menu window, with room for a hide animation. Open clears the closed mark,
 * activates the object, lowers the animator bool and switches the listed objects on. Close raises
 * the mark and the bool, but switches the window itself fully off only when there is no animator
 * to play the hide.
 */
#include "meta/windows/GUICrossmenuWindow.h"

#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/windows/BackAction.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

const int GUICrossmenuWindow::DEACTIVATEID = quarnel::Animator::StringToHash("Deactivate");

GUICrossmenuWindow::~GUICrossmenuWindow() = default;

void GUICrossmenuWindow::OnEnable() {
  if (addCloseBack && global().hasBackActions()) {
    // The pointer is kept so that Close can find this same entry again. The action only flags the
    // entity; it does not call Close directly.
    _backAction = std::make_shared<std::function<void()>>([this] { SetCloseToEntity(); });
    global().backActions()->addActions->push_back(BackAction::Make(_backAction));
  }
  GUIWindowBase::OnEnable();
}

void GUICrossmenuWindow::Open() {
  _closed = false;
  GUIWindowBase::Open();
  if (animator) animator->SetBool(DEACTIVATEID, false);
  if (objDisabler) {
    if (auto* canvas = GetComponent<quarnel::ui::Canvas>()) canvas->SetEnabled(true);
    SetEnabled(true);
  }
  for (quarnel::SceneObject* item : openList)
    if (item) item->SetActive(true);
}

void GUICrossmenuWindow::Close() {
  // Marked first, so SetButtonEvent drops presses from here on.
  _closed = true;
  if (animator) animator->SetBool(DEACTIVATEID, true);
  if (addCloseBack && _backAction && global().hasBackActions())
    BackAction::RemoveFrom(*global().backActions()->addActions, _backAction);
  _backAction.reset();
  // Only the behaviour goes off; the canvas stays on so the hide can still be seen until
  // DisableWindowAndCanvas runs.
  if (objDisabler) SetEnabled(false);
  for (quarnel::SceneObject* item : openList)
    if (item) item->SetActive(false);
  if (!animator) FinishHideWithoutAnimator();
}

bool GUICrossmenuWindow::closePending() const {
  return _closed || GUIWindowBase::closePending();
}

void GUICrossmenuWindow::DisableWindowAndCanvas() {
  SetEnabled(false);
  if (auto* canvas = GetComponent<quarnel::ui::Canvas>()) canvas->SetEnabled(false);
}

// Without an animator there is no hidden state to finish the hide, so it ends at once.
void GUICrossmenuWindow::FinishHideWithoutAnimator() {
  if (objDisabler)
    DisableWindowAndCanvas();
  else
    object().SetActive(false);
}
