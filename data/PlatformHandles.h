#pragma once

// Engine objects that records hold as non-owning handles. Declared here so that the data model does not
// depend on the platform folders that define them.
namespace quarnel {
class SceneObject;  // engine
class Transform;    // engine
class Animator;     // anim
class Sequence;     // tween
class VirtualCamera;      // camera
class CameraTargetGroup;  // camera
namespace render {
class MeshRenderer;
class LineRenderer;
class TrailRenderer;
class CameraComponent;
class Texture2D;  // sprite images
}  // namespace render
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
namespace navigation {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace navigation
namespace physics {
class Rigidbody;
class Collider;
class CharacterController;
}  // namespace physics
namespace audio {
class AudioSource;
class AudioListener;
}  // namespace audio
}  // namespace quarnel
