#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "meta/windows/GUIWindowBase.h"

namespace quarnel {
class Animator;
class SceneObject;
}  // namespace quarnel

// A menu window with an animated hide: Close sets the animator bool "Deactivate" and a state behaviour
// on the hidden state finishes the hide (object off, or behaviour and canvas off with objDisabler).
class GUICrossmenuWindow : public GUIWindowBase {
 public:
  static const int DEACTIVATEID;

  ~GUICrossmenuWindow() override;

  void Open() override;
  void Close() override;
  // A close was done and the window has not been opened since (the hide may still be playing).
  bool closePending() const override;

  // Turns the behaviour and the canvas of its object off, the object stays active.
  void DisableWindowAndCanvas();

  // Null: Close finishes the hide at once.
  quarnel::Animator* animator = nullptr;
  // While the window is enabled the back key closes it (an entry on the back stack, removed by Close).
  bool addCloseBack = false;
  // Open and Close also switch this behaviour (and on Open the canvas) on and off.
  bool objDisabler = false;
  // Objects switched on by Open and off by Close.
  std::vector<quarnel::SceneObject*> openList;

 protected:
  using GUIWindowBase::GUIWindowBase;
  void OnEnable() override;

 private:
  void FinishHideWithoutAnimator();

  // The registered back action; its entry on the back stack does nothing once this is reset.
  std::shared_ptr<std::function<void()>> _backAction;
  bool _closed = false;
};
