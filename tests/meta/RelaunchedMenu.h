#pragma once

#include "tests/meta/ShippedMenu.h"

// The shipped menu that can be quit and launched again, as a player does: quitting writes the store.
class RelaunchedMenu : public ShippedMenu {
 protected:
  void QuitAndLaunch() {
    h.Quit();
    Launch();
  }
};
