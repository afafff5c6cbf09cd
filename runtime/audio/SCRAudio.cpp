#include "runtime/audio/SCRAudio.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

const SCRAudio& SCRAudio::Instance() {
  static const SCRAudio empty;
  const SCRAudio* loaded = quarnel::Engine::current().resources().Load<SCRAudio>(Path);
  return loaded ? *loaded : empty;
}

const AudioComp& SCRAudio::GetAudio(std::string_view name) const {
  static const AudioComp none;
  for (const AudioComp& entry : audios) {
    if (entry.idName == name) return entry;
  }
  return none;
}
