/*
 * Maps each generation outcome to a static log line, which the stage builder puts into its warning
 * when an attempt fails.
 */
#include "levels/GenerationStatus.h"

namespace quarnel::levels {

const char* Describe(GenerationStatus status) {
  switch (status) {
    case GenerationStatus::Success:
      return "level generated";
    case GenerationStatus::OverlapUnresolved:
      return "rooms still overlap after the pass limit";
    case GenerationStatus::TriangulationFailed:
      return "room centres could not be triangulated";
    case GenerationStatus::NoCorridorPath:
      return "no corridor route between two joined rooms";
    case GenerationStatus::CorridorStepLimit:
      return "a corridor search ran past its step limit";
    case GenerationStatus::RoomUnreachable:
      return "a room cannot be reached from the start room";
  }
  // Reached only by a value outside the enumerators; with no default above, compilers can warn
  // when a new status lacks a case.
  return "unknown generation status";
}

}  // namespace quarnel::levels
