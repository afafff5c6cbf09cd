#pragma once

// The one place that pulls in the GL entry points (libepoxy resolves them per context).
#include <epoxy/gl.h>
