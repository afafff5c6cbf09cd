/*
 * Measures the running game at one moment and lays the figures out as a row of a text table.
 * Sample fills a StageSample from the entity contexts, the scene objects, the heap and the stage's
 * frame times. Describe prints it under the columns that Heading names, so a change to one needs
 * the same change in the other.
 */
#include "SoakSample.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"

namespace quarnel::soak {
namespace {

// Counts what lies below the object at every depth and leaves the object itself out: with two
// children, one of which has a child of its own, the result is 3.
int Descendants(const SceneObject& object) {
  int count = 0;
  for (std::size_t i = 0; i < object.childCount(); ++i) count += 1 + Descendants(object.child(i));
  return count;
}

double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1,
                         static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
}

}  // namespace

StageSample Sample(int run, int stage, bool inMenu, double gameSeconds, int logLines,
                   std::vector<double> frameMs) {
  StageSample s;
  s.run = run;
  s.stage = stage;
  s.inMenu = inMenu;
  s.logLines = logLines;
  s.gameSeconds = gameSeconds;
  Contexts& c = Contexts::sharedInstance();
  s.difficulty = c.global->hasDifficult() ? c.global->difficult()->difficulty : 0;
  // The order is that of kContextNames and of the table's columns; readers go by position alone.
  s.entities = {c.audio->count(), c.game->count(),      c.global->count(),
                c.input->count(), c.totalGame->count(), c.ui->count()};
  // A pool holder adds everything below it to the pooled count, but not itself.
  Objects::Visit(true, [&s](SceneObject& object) {
    ++s.sceneObjects;
    if (object.name() == "__Pool") s.pooledObjects += Descendants(object);
    return true;
  });
  s.heapBytes = mallinfo2().uordblks;
  // The quantiles and the maximum below all rely on this sort.
  std::sort(frameMs.begin(), frameMs.end());
  s.medianMs = Quantile(frameMs, 0.5);
  s.p99Ms = Quantile(frameMs, 0.99);
  s.maxMs = frameMs.empty() ? 0 : frameMs.back();
  return s;
}

std::string Heading() {
  return std::string(" run stage diff then  game s  audio   game global  input  total     ui") +
         "  objects  pooled  heap MB  median     p99      max    log";
}

std::string Describe(const StageSample& s) {
  char line[256];
  std::snprintf(
      line, sizeof line, "%4d %5d %4d %-4s %7.0f %6d %6d %6d %6d %6d %6d %8d %7d %8.2f %7.3f %7.3f %8.3f %6d",
      s.run, s.stage, s.difficulty, s.inMenu ? "menu" : "next", s.gameSeconds, s.entities[0], s.entities[1],
      s.entities[2], s.entities[3], s.entities[4], s.entities[5], s.sceneObjects, s.pooledObjects,
      static_cast<double>(s.heapBytes) / (1024.0 * 1024.0), s.medianMs, s.p99Ms, s.maxMs, s.logLines);
  return line;
}

}  // namespace quarnel::soak
