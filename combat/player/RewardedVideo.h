#pragma once

#include <functional>

// Whether a rewarded video can be shown now (the advertising wrapper's HasVideo). The services area installs
// the real check; until then it answers false after logging a placeholder line once.
std::function<bool()>& HasRewardedVideo();
