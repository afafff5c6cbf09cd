#pragma once

// Every window: the page state machine, the in-run openers and the close path show and hide it through this.
class IUiWindow {
 public:
  virtual ~IUiWindow() = default;
  virtual void Close() = 0;
  virtual void Open() = 0;
};
