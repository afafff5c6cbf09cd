#pragma once

// The meta-game's way to the file: a feature that must reach it asks here instead of writing at once.
// The write happens at the end of the first frame in which the records are settled (SaveController):
// a payment or grant touches the records, and what is stored then holds the balance and the grant
// together.
struct StoreWrite {
  // Asks for the write; many requests before it make one write.
  static void Request();
  // A write is asked for and has not happened yet.
  static bool requested();
  // A payment or grant changed the Global components now: the file takes it once it is in the records.
  static void Touch();
};
