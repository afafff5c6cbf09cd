#pragma once

// Types of the menu root that Ui records hold. The menu root (CrossmenuController) derives from this, so
// that CrossmenuController::ECrossmenuState names this enumeration.
struct CrossmenuControllerTypes {
  // The menu page on show.
  enum class ECrossmenuState : int {
    MainMenu = 0,
    Inventory = 1,
    HeroChoose = 2,
    Craft = 3,
    Shop = 4,
    Daily = 5,
    UpLevel = 6
  };
};
