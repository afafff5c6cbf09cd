/*
 * Makes and owns the OpenGL 3.3 core context, on an SDL window or on surfaceless EGL, and
 * registers itself as the one current device. The constructor opens the context, adds an
 * off-screen framebuffer when headless, raises the generation, and then sets the GL state and
 * makes the white texture. In each frame beginFrame() refreshes the size, bindBackbuffer() selects
 * the target and present() shows or flushes the result. The destructor takes this down in reverse,
 * GL objects before the context. Without GL, the same calls leave GL alone.
 */
#include "platform/render/GraphicsDevice.h"

#include <SDL.h>
#include <epoxy/egl.h>

#include "platform/core/Error.h"
#include "platform/render/Gl.h"
#include "platform/render/Texture.h"

namespace quarnel::render {
namespace {

// Not owned: the constructor sets it and the destructor clears it.
GraphicsDevice* g_current = nullptr;
// Not reset when a device goes, so the first device is 1 and 0 matches none.
unsigned g_generation = 0;

}  // namespace

GraphicsDevice::GraphicsDevice(const DisplaySettings& s) : mode_(s.mode), width_(s.width), height_(s.height) {
  if (g_current) throw Error("A graphics device already exists", "create one device per process at a time");
  if (width_ <= 0 || height_ <= 0) throw Error("Display size must be positive");
  if (mode_ == DisplayMode::Window) {
    openWindow(s, false);
  } else if (mode_ == DisplayMode::Headless) {
    // Surfaceless EGL needs no display server; SDL's offscreen driver is the fallback.
    if (!openSurfaceless()) openWindow(s, true);
    makeOffscreenTarget();
  }
  // Set after the context is open, so a throw while opening leaves no device registered and
  // another may be tried.
  g_current = this;
  ++g_generation;
  if (hasGl()) {
    initGlState();
    rendererName_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  }
  unsigned char white[4] = {255, 255, 255, 255};
  white_ = std::make_unique<Texture2D>(1, 1, TextureFormat::RGBA8, white, false);
}

GraphicsDevice::~GraphicsDevice() {
  // Released by hand while the context is current; as a member it would otherwise be destroyed
  // after this body, when the context is gone.
  white_.reset();
  releaseOffscreenTarget();
  g_current = nullptr;
  // The context goes before its window, and a window lent by the application is left open.
  if (sdlContext_) SDL_GL_DeleteContext(sdlContext_);
  // SDL video stays up for the next device: shutting it down unloads the GL driver, which loses
  // memory each time.
  if (ownsWindow_) SDL_DestroyWindow(window_);
  if (eglContext_) {
    // EGL puts off destroying a context that is still current, so it is unbound first.
    eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(eglDisplay_, eglContext_);
  }
  // The display stays initialised for the process: Mesa hands back the same one to the next
  // device, and terminating it loses driver memory each time.
}

bool GraphicsDevice::HasContext() {
  return g_current && g_current->hasGl();
}

GraphicsDevice& GraphicsDevice::Current() {
  if (!g_current)
    throw Error("No graphics device", "create a GraphicsDevice (mode None draws nothing) before rendering");
  return *g_current;
}

GraphicsDevice* GraphicsDevice::CurrentOrNull() {
  return g_current;
}

unsigned GraphicsDevice::Generation() {
  return g_generation;
}

// SDL reads these when a window and its context are created, so openWindow() sets them before
// making its own window.
void GraphicsDevice::SetWindowAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void GraphicsDevice::openWindow(const DisplaySettings& s, bool offscreenDriver) {
  if (s.window && !offscreenDriver) {
    window_ = s.window;
  } else {
    // SDL picks its video driver when video starts, so the hint must come first.
    if (offscreenDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw Error(std::string("Could not start SDL video: ") + SDL_GetError());
    SetWindowAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (offscreenDriver ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                               s.height, flags);
    if (!window_) {
      // Copied before the shutdown below, which may replace SDL's error text.
      std::string why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw Error("Could not open a window with OpenGL: " + why,
                  "run with --headless where there is no display");
    }
    ownsWindow_ = true;
  }
  sdlContext_ = SDL_GL_CreateContext(window_);
  if (!sdlContext_) {
    // The constructor throws from here, so the destructor will not run: what this function opened
    // is undone now, and a lent window is left alone.
    std::string why = SDL_GetError();
    if (ownsWindow_) {
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window_ = nullptr;
    ownsWindow_ = false;
    throw Error("Could not create an OpenGL 3.3 core context: " + why);
  }
  if (!offscreenDriver) {
    int w = 0, h = 0;
    // The drawable can differ from the size asked for, for instance on a high-density display. An
    // empty answer keeps the requested size.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w > 0 && h > 0) {
      width_ = w;
      height_ = h;
    }
    setVsync(s.vsync);
    setFullscreen(s.fullscreen);
  }
}

// Returns false at whichever step is unavailable, which sends the constructor to SDL's offscreen
// driver.
bool GraphicsDevice::openSurfaceless() {
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return false;
  EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) return false;
  eglDisplay_ = dpy;
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  // EGL starts out with OpenGL ES bound, so desktop GL is chosen explicitly. eglChooseConfig can
  // succeed with no match, hence the test of count.
  if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1)
    return false;
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                   3,
                                   EGL_CONTEXT_MINOR_VERSION,
                                   3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                   EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
  if (ctx == EGL_NO_CONTEXT) return false;
  eglContext_ = ctx;
  // Current without any surface: there is no default framebuffer, and drawing needs the one from
  // makeOffscreenTarget().
  return eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx);
}

// Uses width_ and height_ as they stand and leaves the new framebuffer bound.
void GraphicsDevice::makeOffscreenTarget() {
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &colorRb_);
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw Error("Off-screen framebuffer is incomplete");
}

void GraphicsDevice::releaseOffscreenTarget() {
  if (!fbo_) return;
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &colorRb_);
  glDeleteRenderbuffers(1, &depthRb_);
  // Zeroed names make a second call return at once and let resize() build a new target.
  fbo_ = colorRb_ = depthRb_ = 0;
}

void GraphicsDevice::initGlState() {
  glEnable(GL_DEPTH_TEST);
  // Passing equal depth lets a later pass draw over the same geometry.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Left-handed world: front faces wind clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  bindBackbuffer();
  glViewport(0, 0, width_, height_);
}

// An empty size, as from a minimised window, keeps the old one. An unchanged size costs nothing,
// so beginFrame() can call this every frame. When headless, a new size replaces the framebuffer
// and its contents are lost.
void GraphicsDevice::resize(int width, int height) {
  if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
  width_ = width;
  height_ = height;
  if (fbo_) {
    releaseOffscreenTarget();
    makeOffscreenTarget();
  }
}

// Has an effect only with an SDL context; surfaceless EGL has no swap to time.
void GraphicsDevice::setVsync(bool on) {
  if (sdlContext_) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// The flag is kept in every mode, but only a window changes. It takes the desktop's resolution,
// which beginFrame() then picks up.
void GraphicsDevice::setFullscreen(bool on) {
  fullscreen_ = on;
  if (window_ && mode_ == DisplayMode::Window)
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GraphicsDevice::bindBackbuffer() const {
  // For a window fbo_ is 0, which is GL's name for the default framebuffer.
  if (hasGl()) glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GraphicsDevice::beginFrame() {
  if (mode_ != DisplayMode::Window) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  resize(w, h);
}

// Headless has no buffers to swap; the flush hands the queued commands on without waiting for them
// to finish.
void GraphicsDevice::present() {
  if (mode_ == DisplayMode::Window)
    SDL_GL_SwapWindow(window_);
  else if (hasGl())
    glFlush();
}

}  // namespace quarnel::render
