/*
 * Finds out which renderer EGL offers by making a throwaway OpenGL ES context and asking it. The
 * display is opened and closed by a guard object, and the context and surface live only inside
 * rendererOn. A failure at any step ends in an empty name, not an exception.
 */
#include "desktop/gtk/gl_renderer.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>

namespace tessmoor::shell {
namespace {

// The EGL display of the window system GTK uses, as the web view's own
// drawing would use it.
EGLDisplay displayOfGtk() {
    GdkDisplay* display = gdk_display_get_default();
    if (GDK_IS_X11_DISPLAY(display))
        return eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, gdk_x11_display_get_xdisplay(display), nullptr);
    if (GDK_IS_WAYLAND_DISPLAY(display))
        return eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, gdk_wayland_display_get_wl_display(display), nullptr);
    // Reached when GTK runs on neither X11 nor Wayland.
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// An initialised EGL display, given back when done.
class InitialisedDisplay {
public:
    InitialisedDisplay() : display_(displayOfGtk()) {
        // A display that fails to initialise becomes EGL_NO_DISPLAY, so the destructor and the
        // caller have a single mark of failure to test.
        if (display_ != EGL_NO_DISPLAY && !eglInitialize(display_, nullptr, nullptr)) display_ = EGL_NO_DISPLAY;
    }
    ~InitialisedDisplay() {
        if (display_ == EGL_NO_DISPLAY) return;
        eglTerminate(display_);
        eglReleaseThread();
    }
    // A copy would terminate the same display a second time.
    InitialisedDisplay(const InitialisedDisplay&) = delete;
    InitialisedDisplay& operator=(const InitialisedDisplay&) = delete;

    EGLDisplay get() const { return display_; }

private:
    EGLDisplay display_;
};

// The renderer's name, with a context current on an off-screen surface.
std::string rendererOn(EGLDisplay display) {
    const EGLint configWanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig also succeeds when no configuration matches, so the count must be checked
    // before config is used.
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, configWanted, &config, 1, &configs) || configs == 0)
        return {};
    const EGLint contextWanted[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLint surfaceSize[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    const EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
    const EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceSize);
    std::string name;
    if (context != EGL_NO_CONTEXT && surface != EGL_NO_SURFACE && eglMakeCurrent(display, surface, surface, context)) {
        // The text belongs to the GL, so it is copied while the context is still current.
        if (const GLubyte* renderer = glGetString(GL_RENDERER)) name = reinterpret_cast<const char*>(renderer);
        // Without this, the destroy calls below would only mark the context and surface for
        // deletion, since EGL keeps them while they are current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    return name;
}

}  // namespace

std::string glRendererName() {
    const InitialisedDisplay display;
    return display.get() == EGL_NO_DISPLAY ? std::string() : rendererOn(display.get());
}

}  // namespace tessmoor::shell
