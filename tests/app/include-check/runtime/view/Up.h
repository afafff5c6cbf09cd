// An upward include the check must refuse.
#include "runtime/roots/Root.h"
