#include "runtime/roots/RuntimeFeatures.h"

#include "runtime/lifetime/DestroySystems.h"
#include "runtime/lifetime/TimeSystems.h"
#include "runtime/services/PoolObjCreate.h"
#include "runtime/transform/TransformSystems.h"
#include "runtime/view/LoadAssetSystem.h"

using std::make_shared;

ServiceFeature::ServiceFeature(Contexts& contexts) : SystemTree("Service") {
  Add(make_shared<TimeSystem>(contexts));
  Add(make_shared<LifeTimeSystem>(contexts));
  Add(make_shared<TweenSystem>(contexts));
  Add(make_shared<CleanCollisionsSystem>(contexts));
  Add(make_shared<TimeDeltaSystem>(contexts));
}

AfterUpdateFeature::AfterUpdateFeature(Contexts& contexts, Services& services) : SystemTree("AfterUpdate") {
  Add(make_shared<AnimationCatchClean>(contexts));
  Add(make_shared<PoolObjCreate>(*contexts.game, services));
  Add(make_shared<LoadAssetSystem>(contexts, services));
  Add(make_shared<DisableDestorySystem>(contexts));
  Add(make_shared<DisableSystem>(contexts));
  Add(make_shared<DisableDelaySystem>(contexts));
  Add(make_shared<FullDisableSystem>(contexts));
  Add(make_shared<FullDestroySystem>(contexts));
  Add(make_shared<DestroyChildSystem>(contexts));
  Add(make_shared<DestroyEntityChilds>(contexts));
}

TransformFeature::TransformFeature(Contexts& contexts) : SystemTree("Transform") {
  Add(make_shared<AttachDeactiveSystem>(contexts));
  Add(make_shared<AttachDisableSystem>(contexts));
  Add(make_shared<SelfSyncSystem>(contexts));
  Add(make_shared<AddChildSystem>(contexts));
  Add(make_shared<SyncPositionSystem>(contexts));
  Add(make_shared<FollowObjSystem>(contexts));
  Add(make_shared<PositionSystem>(contexts));
}
