#pragma once

// The game's localisation table ("Localization/Texts" in the current content catalogue's resources),
// loaded into the shared table once per game; kept for the whole run, across scene loads.
struct LocalizationManager {
  // Loads the table unless it is loaded; a missing or damaged table is logged and the keys show as
  // themselves.
  static void EnsureLoaded();
};
