/*
 * Fills the engine's type registry so that scene components can be named by string. One function
 * delegates to the platform layers; the other calls the audio, effect and debug registrations and
 * then lists the remaining runtime components itself, binding each exposed field name to a C++
 * member. Neither calls the other, so a full set of types takes both.
 */
#include "runtime/roots/RuntimeTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioWorld.h"
#include "platform/camera/CameraTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/Curve.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTypes.h"
#include "runtime/audio/RegisterAudioRuntimeTypes.h"
#include "runtime/composers/AnimationComposers.h"
#include "runtime/composers/EffectComposers.h"
#include "runtime/composers/FieldComposers.h"
#include "runtime/composers/SyncComposers.h"
#include "runtime/debug/RegisterDebugTypes.h"
#include "runtime/effects/RegisterEffectTypes.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/PendingBehaviour.h"
#include "runtime/roots/ViewInitializer.h"
#include "runtime/transform/TriggerController.h"
#include "runtime/view/EngineView.h"

// Only delegates: a new component of one of these layers belongs in that layer's own function, and
// a new layer needs its call here.
void RegisterPlatformTypes() {
  quarnel::physics::RegisterPhysicsTypes();
  quarnel::navigation::RegisterNavigationTypes();
  quarnel::render::RegisterRenderTypes();
  quarnel::audio::RegisterAudioTypes();
  quarnel::ui::RegisterUiTypes();
  quarnel::RegisterAnimTypes();
  quarnel::RegisterTweenTypes();
  quarnel::RegisterCameraTypes();
}

// Each entry pairs a string with a type or a member pointer. Renaming a C++ member without
// updating its pointer fails to compile, but a misspelt string compiles, so the strings must be
// kept in step with the content by hand.
void RegisterRuntimeTypes() {
  RegisterAudioRuntimeTypes();
  RegisterEffectTypes();
  RegisterDebugTypes();
  auto& types = quarnel::TypeRegistry::global();
  // This type and IActive are registered by name alone, with no field to fill, as are
  // TriggerController and a few of the composers below.
  types.Register<EntityComposer>("EntityComposer");
  types.Register<IActive>("IActive");
  types.Register<EngineView>("EngineView").Field("entityComposer", &EngineView::entityComposer);
  types.Register<ViewInitializer>("ViewInitializer").Field("view", &ViewInitializer::view);
  // Only the two cameras are exposed; the trees, contexts and services are private and set at run
  // time. Both pointers stay null unless something fills them.
  types.Register<GameController>("GameController")
      .Field("minimapCamera", &GameController::minimapCamera)
      .Field("cubemapCamera", &GameController::cubemapCamera);
  types.Register<TriggerController>("TriggerController");
  types.Register<PendingBehaviour>("PendingBehaviour")
      .Field("stands", &PendingBehaviour::stands)
      .Field("owner", &PendingBehaviour::owner)
      .Field("sceneRoot", &PendingBehaviour::sceneRoot)
      .Field("initPool", &PendingBehaviour::initPool);

  // From here on come the animation, character, weapon and effect components. Field names repeat
  // between types, and each is bound to its own type's member: "radius" belongs to both
  // ColliderComposer and MeleePointComposer, "go" to both RageGoComposer and
  // SuicideWarningComposer.
  types.Register<AnimationEventCatch>("AnimationEventCatch");
  types.Register<AnimationMoveObj>("AnimationMoveObj").Field("animator", &AnimationMoveObj::animator);
  types.Register<AttachComposer>("AttachComposer").Field("loadString", &AttachComposer::loadString);
  types.Register<AttackStateComposer>("AttackStateComposer")
      .Field("attackSpeed", &AttackStateComposer::attackSpeed);
  types.Register<BulletGenerComposer>("BulletGenerComposer").Field("hit", &BulletGenerComposer::hit);
  // The fields are the controller's references and its two speeds; a member added to the class
  // stays invisible to the registry until it gets a Field entry here.
  types.Register<CharacterBaseController>("CharacterBaseController")
      .Field("animator", &CharacterBaseController::animator)
      .Field("character", &CharacterBaseController::character)
      .Field("shoulderPoint", &CharacterBaseController::shoulderPoint)
      .Field("speed", &CharacterBaseController::speed)
      .Field("rotSpeed", &CharacterBaseController::rotSpeed);
  types.Register<CharacterComposer>("CharacterComposer")
      .Field("charController", &CharacterComposer::charController);
  types.Register<ColliderComposer>("ColliderComposer").Field("radius", &ColliderComposer::radius);
  types.Register<CurrentWeaponComposer>("CurrentWeaponComposer");
  types.Register<GunComposer>("GunComposer").Field("shootPoint", &GunComposer::shootPoint);
  types.Register<HealthViewComposer>("HealthViewComposer")
      .Field("healthListener", &HealthViewComposer::healthListener);
  types.Register<InstaDisablerComposer>("InstaDisablerComposer");
  types.Register<LineComposer>("LineComposer").Field("line", &LineComposer::line);
  types.Register<MeleePointComposer>("MeleePointComposer").Field("radius", &MeleePointComposer::radius);
  types.Register<ParticleComposer>("ParticleComposer")
      .Field("main", &ParticleComposer::main)
      .Field("other", &ParticleComposer::other);
  types.Register<ParticleNoLoopComposer>("ParticleNoLoopComposer")
      .Field("particle", &ParticleNoLoopComposer::particle);
  types.Register<RageGoComposer>("RageGoComposer").Field("go", &RageGoComposer::go);
  types.Register<RendererComposer>("RendererComposer").Field("mesh", &RendererComposer::mesh);
  types.Register<RigidbodyComposer>("RigidbodyComposer").Field("rigid", &RigidbodyComposer::rigid);
  types.Register<SelfSyncComposer>("SelfSyncComposer");
  types.Register<SuicideWarningComposer>("SuicideWarningComposer").Field("go", &SuicideWarningComposer::go);
  types.Register<SwordTrailComposer>("SwordTrailComposer").Field("trail", &SwordTrailComposer::trail);
  // "shootPoint" is registered three times, for GunComposer, this type and WeaponObjController.
  // They are separate members, so a change to one entry does not carry over to the others.
  types.Register<WeaponCreateComposer>("WeaponCreateComposer")
      .Field("gun", &WeaponCreateComposer::gun)
      .Field("shootPoint", &WeaponCreateComposer::shootPoint);
  types.Register<WeaponEffectComposer>("WeaponEffectComposer").Field("effect", &WeaponEffectComposer::effect);
  types.Register<WeaponObjController>("WeaponObjController")
      .Field("shootPoint", &WeaponObjController::shootPoint);
  types.Register<WorldCanvasComposer>("WorldCanvasComposer")
      .Field("canvas", &WorldCanvasComposer::canvas)
      .Field("parent", &WorldCanvasComposer::parent);
}
