#pragma once

namespace quarnel::levels {

enum class GenerationStatus {
  Success,
  OverlapUnresolved,    // packs of rooms still overlap after the pass limit
  TriangulationFailed,  // a room centre coincides with another or lies out of range
  NoCorridorPath,       // a connection's search found no route
  CorridorStepLimit,    // a connection's search ran past its step limit
  RoomUnreachable,      // after carving, some room cannot be walked to from the start room
};

// A fixed English line for logs and the stage dump; the text is static.
const char* Describe(GenerationStatus status);

}  // namespace quarnel::levels
