#pragma once

#include "levels/DTRoomCorridors.h"
#include "levels/GenerationStatus.h"
#include "levels/LevelPlan.h"
#include "levels/PlanContext.h"
#include "levels/RoomPlacement.h"

namespace quarnel::levels {

// The outcome of GenerateRooms; attempts counts the generator runs it took.
struct PlannedLevel {
  GenerationStatus status = GenerationStatus::Success;
  int attempts = 0;
  LevelPlan plan;  // empty unless status is Success
};

// The level builder's grid-reading half: places the rooms, runs the generator and turns the finished
// grid into a LevelPlan. The builder's working grids are copies; the layout engine's grid is never
// written.
class DTTestController {
 public:
  DTTestController(const SCRLocation& location, const LocationTemplates& pieces, int widthWall = 2);

  // The whole stage: start room, countRooms arenas, the finish room (the boss room when bossStage) and
  // the boosters, regenerated a bounded number of times when the generator fails.
  PlannedLevel GenerateRooms(bool bossStage, int countRooms, Random& random);

  const DTRoomCorridors& layout() const { return _roomCorridors; }

  // Grid cells that room floors and corridor floors cover.
  static constexpr int _passFloor[] = {cell::kFloor, cell::kBand, cell::kCentre};
  static constexpr int _passCorridor[] = {cell::kCorridor};

 private:
  LevelPlan SetAll(const RoomPlan& rooms, bool bossStage, Random& random);
  void SetRoomObjects(const std::vector<VertexNode*>& rooms, PlanContext& context);

  const SCRLocation& _location;
  const LocationTemplates& _pieces;
  DTRoomCorridors _roomCorridors;
};

}  // namespace quarnel::levels
