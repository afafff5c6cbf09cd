/*
 * Ties the canvases to the engine's frame: pointer events are dispatched in the input phase, and
 * an overlay callback draws the interface. Drawn and undrawn frames both go through Prepare, which
 * gathers the root canvases, sorts them back to front, fits them to screen_ and updates their
 * layout. Draw then replays an overlay canvas's recording when its cache allows, or walks the
 * canvas with a Painting visitor.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPainter.h"

namespace quarnel::ui {

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>(*this)) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(Engine& engine) {
  return engine.extension<UiSystem>();
}

void UiSystem::Install(Engine& engine) {
  UiSystem& ui = Of(engine);
  // A repeated call must not add the hooks again, or each frame would dispatch the pointers twice.
  if (ui.installed_) return;
  ui.installed_ = true;
  engine.AddHook(FramePhase::Input, 0, "interface pointers",
                 [&engine, &ui] { ui.events().Dispatch(engine.input()); });
  render::RenderWorld& render = render::RenderWorld::Of(engine);
  render.addOverlay(0, [&ui](render::Draw2D& draw) { ui.Draw(draw); });
  // A frame that is not drawn paints nothing, but the game still reads where the elements are.
  engine.AddHook(FramePhase::Render, 0, "interface layout", [&ui, &render] {
    // On a drawn frame Draw sets the screen size and calls Prepare itself.
    if (render.drawing()) return;
    if (const render::GraphicsDevice* device = render.device())
      ui.SetScreenSize({static_cast<float>(device->width()), static_cast<float>(device->height())});
    ui.Prepare();
  });
}

void UiSystem::Add(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::Remove(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

std::uint64_t UiSystem::layoutPasses() const {
  std::uint64_t passes = 0;
  // Sums the canvases present now, so the total can drop when one is removed.
  for (const Canvas* canvas : canvases_) passes += canvas->layout_.passes();
  return passes;
}

const std::vector<Canvas*>& UiSystem::Prepare() {
  // The list is a member reused between calls; the returned reference shows the new contents after
  // the next Prepare.
  roots_.clear();
  for (Canvas* canvas : canvases_)
    if (canvas->isRootCanvas()) roots_.push_back(canvas);
  // The order is total (ids last), so the plain sort suffices and needs no buffer from the heap each frame.
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    const bool aOverlay = a->renderMode() == RenderMode::ScreenSpaceOverlay;
    const bool bOverlay = b->renderMode() == RenderMode::ScreenSpaceOverlay;
    // Overlays sort last and so paint on top: a camera canvas with order 5 still comes before an
    // overlay with order 0.
    if (aOverlay != bOverlay) return bOverlay;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->object().id() < b->object().id();
  });
  for (Canvas* root : roots_) {
    root->FitScreen(screen_);
    root->layout_.Update(root->object());
  }
  return roots_;
}

namespace {

class Painting final : public CanvasVisitor {
 public:
  explicit Painting(UiPainter& painter) : painter_(painter) {}
  void Visit(Graphic& graphic, float alpha, bool) override {
    // Guarded stands left of the && so that later graphics are still drawn after one has failed;
    // the flag then stays false for the whole walk.
    faultless_ = Guarded("interface drawing", [&] { graphic.Draw(painter_, alpha); }) && faultless_;
  }
  bool faultless() const { return faultless_; }
  void PushMask(const render::Rect& box) override { painter_.draw().pushClip(box); }
  void PopMask() override { painter_.draw().popClip(); }

 private:
  UiPainter& painter_;
  bool faultless_ = true;
};

}  // namespace

void UiSystem::Draw(render::Draw2D& draw) {
  // Has to be set before Prepare, which fits the roots to it.
  screen_ = {static_cast<float>(draw.screenWidth()), static_cast<float>(draw.screenHeight())};
  for (Canvas* root : Prepare()) {
    const bool overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay;
    // Without a camera WorldToScreenPoint fails for this canvas, so its elements have no place on
    // the screen.
    if (!overlay && !root->worldCamera()) continue;
    // Just overlays are cached; the pixels of other canvases also depend on their camera.
    PaintCache* cache = overlay ? &root->paint_ : nullptr;
    if (cache && cache->Replayable(*root, screen_)) {
      draw.replay(cache->recording());
      continue;
    }
    // Taken before painting, to mark where this canvas's drawing begins for the cache.
    const std::size_t mark = draw.mark();
    UiPainter painter(draw, *root);
    Painting painting(painter);
    WalkCanvas(*root, painting);
    if (cache) cache->Painted(*root, screen_, draw, mark, painting.faultless());
  }
}

}  // namespace quarnel::ui
