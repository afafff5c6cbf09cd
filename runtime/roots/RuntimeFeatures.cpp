/*
 * Defines three nested trees that fill themselves in their constructors and then serve as single
 * members of "Update". Each passes its own layout table and a temporary map of factories to the
 * AddMembers overload without a registry, so every row must be owned by the runtime. The table
 * sets the running order, and a mismatch throws out of the constructor, which also ends the
 * building of the outer tree.
 */
#include "runtime/roots/RuntimeFeatures.h"

#include "data/generated/Game/Game.h"
#include "runtime/lifetime/DestroySystems.h"
#include "runtime/lifetime/TimeSystems.h"
#include "runtime/roots/TreeBuilder.h"
#include "runtime/services/PoolObjCreate.h"
#include "runtime/transform/TransformSystems.h"
#include "runtime/view/LoadAssetSystem.h"

using std::make_shared;

// The SystemTree base is complete before the body runs, so AddMembers can already add to *this and
// use its name in errors.
ServiceFeature::ServiceFeature(Contexts& contexts) : SystemTree("Service") {
  AddMembers(*this, kServiceFeature,
             {
                 {"TimeSystem", [&] { return make_shared<TimeSystem>(contexts); }},
                 {"LifeTimeSystem", [&] { return make_shared<LifeTimeSystem>(contexts); }},
                 {"TweenSystem", [&] { return make_shared<TweenSystem>(contexts); }},
                 {"CleanCollisionsSystem", [&] { return make_shared<CleanCollisionsSystem>(contexts); }},
                 {"TimeDeltaSystem", [&] { return make_shared<TimeDeltaSystem>(contexts); }},
             });
}

// All ten factories need a row in kAfterUpdateFeature: with only nine listed, Build counts nine
// built against ten offered and throws. PoolObjCreate takes the game context alone, so
// contexts.game must be set by then.
AfterUpdateFeature::AfterUpdateFeature(Contexts& contexts, Services& services) : SystemTree("AfterUpdate") {
  AddMembers(*this, kAfterUpdateFeature,
             {
                 {"AnimationCatchClean", [&] { return make_shared<AnimationCatchClean>(contexts); }},
                 {"PoolObjCreate", [&] { return make_shared<PoolObjCreate>(*contexts.game, services); }},
                 {"LoadAssetSystem", [&] { return make_shared<LoadAssetSystem>(contexts, services); }},
                 {"DisableDestorySystem", [&] { return make_shared<DisableDestorySystem>(contexts); }},
                 {"DisableSystem", [&] { return make_shared<DisableSystem>(contexts); }},
                 {"DisableDelaySystem", [&] { return make_shared<DisableDelaySystem>(contexts); }},
                 {"FullDisableSystem", [&] { return make_shared<FullDisableSystem>(contexts); }},
                 {"FullDestroySystem", [&] { return make_shared<FullDestroySystem>(contexts); }},
                 {"DestroyChildSystem", [&] { return make_shared<DestroyChildSystem>(contexts); }},
                 {"DestroyEntityChilds", [&] { return make_shared<DestroyEntityChilds>(contexts); }},
             });
}

// The relative order of attachment, syncing and following comes from kTransformFeature; moving an
// entry here changes nothing.
TransformFeature::TransformFeature(Contexts& contexts) : SystemTree("Transform") {
  AddMembers(*this, kTransformFeature,
             {
                 {"AttachDeactiveSystem", [&] { return make_shared<AttachDeactiveSystem>(contexts); }},
                 {"AttachDisableSystem", [&] { return make_shared<AttachDisableSystem>(contexts); }},
                 {"SelfSyncSystem", [&] { return make_shared<SelfSyncSystem>(contexts); }},
                 {"AddChildSystem", [&] { return make_shared<AddChildSystem>(contexts); }},
                 {"SyncPositionSystem", [&] { return make_shared<SyncPositionSystem>(contexts); }},
                 {"FollowObjSystem", [&] { return make_shared<FollowObjSystem>(contexts); }},
                 {"PositionSystem", [&] { return make_shared<PositionSystem>(contexts); }},
             });
}
