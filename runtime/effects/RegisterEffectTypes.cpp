/*
 * Binds the effect classes to type names in the global type registry and pairs each listed field
 * name with a pointer to its member. The strings are separate from the C++ names, so renaming a
 * member leaves its registered name as it was. Private run-time state is not listed; the classes
 * build it themselves.
 */
#include "runtime/effects/RegisterEffectTypes.h"

#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "runtime/effects/CustomLightDir.h"
#include "runtime/effects/DirectionActivator.h"
#include "runtime/effects/Electric.h"
#include "runtime/effects/ElectricComposer.h"
#include "runtime/effects/ExplodedObjectController.h"
#include "runtime/effects/MC_CreateMatCap.h"
#include "runtime/effects/ParticleObjActive.h"
#include "runtime/effects/TrailComposer.h"
#include "runtime/effects/TrailParticleAnimComposer.h"
#include "runtime/effects/TrailReseter.h"
#include "runtime/effects/VirtualCamActor.h"

void RegisterEffectTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // The default indices 0 to 4 fill exactly the default pointsCount of 5, so a change to one of
  // these fields calls for a look at the others.
  types.Register<Electric>("Electric")
      .Field("half", &Electric::half)
      .Field("offset", &Electric::offset)
      .Field("scale", &Electric::scale)
      .Field("mainTexture", &Electric::mainTexture)
      .Field("pointIndexA", &Electric::pointIndexA)
      .Field("pointIndexB", &Electric::pointIndexB)
      .Field("pointIndexC", &Electric::pointIndexC)
      .Field("pointIndexD", &Electric::pointIndexD)
      .Field("pointIndexE", &Electric::pointIndexE)
      .Field("pointsCount", &Electric::pointsCount)
      .Field("timerTimeOut", &Electric::timerTimeOut)
      .Field("transformPointA", &Electric::transformPointA)
      .Field("transformPointB", &Electric::transformPointB);
  types.Register<ElectricComposer>("ElectricComposer").Field("electric", &ElectricComposer::electric);
  types.Register<ParticleObjActive>("ParticleObjActive").Field("particles", &ParticleObjActive::particles);
  // The list shared with the entity is left out because InitComposer builds it from trails.
  types.Register<TrailComposer>("TrailComposer").Field("trails", &TrailComposer::trails);
  // The trails' full lengths are not a field: Awake reads them from the trail components. The one
  // time value sets both the shrinking and the wait before hiding.
  types.Register<TrailParticleAnimComposer>("TrailParticleAnimComposer")
      .Field("trail", &TrailParticleAnimComposer::trail)
      .Field("systems", &TrailParticleAnimComposer::systems)
      .Field("beginAnim", &TrailParticleAnimComposer::beginAnim)
      .Field("endAnim", &TrailParticleAnimComposer::endAnim)
      .Field("time", &TrailParticleAnimComposer::time);
  types.Register<TrailReseter>("TrailReseter").Field("r", &TrailReseter::r);
  types.Register<CustomLightDir>("CustomLightDir");
  types.Register<DirectionActivator>("DirectionActivator").Field("vectorDir", &DirectionActivator::vectorDir);
  types.Register<VirtualCamActor>("VirtualCamActor")
      .Field("main", &VirtualCamActor::main)
      .Field("composer", &VirtualCamActor::composer);
  // Update reads texture and img only; changing the other three has no effect on the image shown.
  types.Register<MC_CreateMatCap>("MC_CreateMatCap")
      .Field("previewMaterial", &MC_CreateMatCap::previewMaterial)
      .Field("texture", &MC_CreateMatCap::texture)
      .Field("revealOnSave", &MC_CreateMatCap::revealOnSave)
      .Field("screenshotCamera", &MC_CreateMatCap::screenshotCamera)
      .Field("img", &MC_CreateMatCap::img);
  // These values do not reach the entity: Start gives it Health 1, 1 whatever they hold.
  types.Register<ExplodedObjectController>("ExplodedObjectController")
      .Field("health", &ExplodedObjectController::health)
      .Field("damage", &ExplodedObjectController::damage)
      .Field("radius", &ExplodedObjectController::radius);
}
