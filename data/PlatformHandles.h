#pragma once

// Engine objects that records hold as non-owning handles. Declared here so that the data model does not
// depend on the platform folders that define them.
namespace quarnel {
class SceneObject;  // engine
class Transform;    // engine
class Animator;     // anim
class Sequence;     // tween
namespace render {
class Renderer;
class LineRenderer;
class TrailRenderer;
class Camera;
class Texture2D;  // sprite images
}  // namespace render
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
namespace navigation {
class NavAgent;
class NavObstacle;
}  // namespace navigation
// Not defined yet by their layers; the names the scene-side parts are expected to take.
namespace physics {
class Rigidbody;
class Collider;
class CharacterController;
}  // namespace physics
namespace audio {
class AudioSource;
class AudioListener;
}  // namespace audio
namespace camera {
class VirtualCamera;
class TargetGroup;
}  // namespace camera
}  // namespace quarnel
