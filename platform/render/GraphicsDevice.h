#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace quarnel::render {

class Texture2D;

enum class DisplayMode {
  Window,    // an SDL window with an OpenGL 3.3 core context
  Headless,  // EGL surfaceless (or SDL's offscreen driver) rendering into an off-screen framebuffer
  None,      // no GL at all: everything is computed, nothing is drawn
};

struct DisplaySettings {
  DisplayMode mode = DisplayMode::Window;
  // Pixels; a window may end up another size (see GraphicsDevice::width).
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
  std::string title = "quarnel";
  // Window mode: draw into this window (made by the application with SDL_WINDOW_OPENGL after
  // SetWindowAttributes) instead of opening one; it stays the application's.
  SDL_Window* window = nullptr;
  std::string iconPng{};  // the window's icon (a PNG file), none when empty
};

// The GL context and the surface frames are presented to. One exists at a time; GL objects
// made while it lives are released by their owners only while it still exists. Its context is current on
// the thread that made it, so every GL call (and so every draw) belongs on that thread.
class GraphicsDevice {
 public:
  // Throws Error when the asked-for mode has no GL context to offer.
  explicit GraphicsDevice(const DisplaySettings& settings);
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  // The GL attributes our context needs; call before the application creates its window.
  static void SetWindowAttributes();

  // True while a device with GL exists (false in draw-nothing mode).
  static bool HasContext();
  static GraphicsDevice& Current();  // throws when none exists
  // The device alive now, owned by whoever made it; null when none.
  static GraphicsDevice* CurrentOrNull();
  // Changes with every device made: GL names kept by long-lived objects (shared meshes, shaders)
  // are only valid while it matches the one they were made under.
  static unsigned Generation();

  DisplayMode mode() const { return mode_; }
  bool hasGl() const { return mode_ != DisplayMode::None; }
  // Drawable size in pixels, refreshed by beginFrame().
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& rendererName() const { return rendererName_; }

  // Picks up a changed window size; headless and draw-nothing modes resize their surface.
  void resize(int width, int height);
  void setVsync(bool on);
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  SDL_Window* window() const { return window_; }

  // Binds the surface frames are presented from (the off-screen framebuffer when headless).
  void bindBackbuffer() const;
  // Refreshes the size from the window (it may have been resized by the user).
  void beginFrame();
  // Swaps the window's buffers; headless flushes GL, draw-nothing does nothing.
  void present();

  // 1x1 white, for untextured draws; lives as long as the device.
  const Texture2D& whiteTexture() const { return *white_; }

 private:
  void openWindow(const DisplaySettings& s, bool offscreenDriver);
  bool openSurfaceless();
  void makeOffscreenTarget();
  void releaseOffscreenTarget();
  void initGlState();

  DisplayMode mode_;
  int width_, height_;
  bool fullscreen_ = false;
  SDL_Window* window_ = nullptr;
  bool ownsWindow_ = false;
  void* sdlContext_ = nullptr;
  void* eglDisplay_ = nullptr;
  void* eglContext_ = nullptr;
  unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  std::string rendererName_;
  std::unique_ptr<Texture2D> white_;
};

}  // namespace quarnel::render
