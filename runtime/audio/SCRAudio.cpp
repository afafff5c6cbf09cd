/*
 * Finds the audio configuration and looks up its entries by a linear search. Both lookups return
 * references, and their fallbacks are static so that these stay valid.
 */
#include "runtime/audio/SCRAudio.h"

#include "platform/engine/Resources.h"
#include "runtime/core/ContentCatalogue.h"

const SCRAudio& SCRAudio::Of(quarnel::Resources& resources) {
  static const SCRAudio empty;
  const SCRAudio* loaded = resources.Load<SCRAudio>(Path);
  return loaded ? *loaded : empty;
}

const SCRAudio& SCRAudio::Instance() {
  return Of(ContentCatalogue::current().resources());
}

const AudioComp& SCRAudio::GetAudio(std::string_view name) const {
  static const AudioComp none;
  for (const AudioComp& entry : audios) {
    if (entry.idName == name) return entry;
  }
  return none;
}
