// Tests may include anything.
#include "runtime/roots/Root.h"
