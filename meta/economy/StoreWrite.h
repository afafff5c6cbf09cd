#pragma once

// Writes the preference store once per frame at most, at the end of the late phase ("Global Clean"
// cleanup). A feature that must reach the store asks here instead of writing at once. A payment or grant
// touches the records after that frame's mirrors ran, and a bought weapon reaches the progress only two
// "Global" passes later, so a write waits until two frames have ended since the last touch: what is
// stored then holds the balance and the grant together.
struct StoreWrite {
  static void Request();
  static bool requested();
  // A payment or grant changed the Global records now.
  static void Touch();
  // Writes every save record when asked for and settled.
  static void Flush();
};
