/*
 * Hands out audio sources, building the pool from its template on first use and growing it when
 * every source is busy. GetFreeAudio marks nothing as taken: until the caller activates the
 * source's object, the next call can return the same source.
 */
#include "runtime/audio/SoundPool.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"

using quarnel::audio::AudioSource;

SoundPool& SoundPool::Instance() {
  if (!instance_) {
    quarnel::SceneObject* copy = quarnel::Objects::Instantiate(Path);
    // The copy's Awake must have set instance_ by now; if it has not, the copy is destroyed before
    // the error is thrown.
    if (!copy || !instance_) {
      if (copy) quarnel::Objects::Destroy(*copy);
      throw quarnel::Error("The sound pool template \"" + std::string(Path) + "\" has no active SoundPool",
                           "content/SoundPool.json must hold an active object with a SoundPool");
    }
    // With readySources 8 and 3 listed sources, 5 copies are added. AddSource copies the front
    // entry, so a list without one is skipped and GetFreeAudio reports it.
    if (!instance_->allSources.empty() && instance_->allSources.front())
      while (instance_->allSources.size() < static_cast<std::size_t>(instance_->readySources))
        instance_->AddSource();
  }
  return *instance_;
}

AudioSource* SoundPool::GetFreeAudio() {
  if (allSources.empty() || !allSources.front()) {
    throw quarnel::Error("The sound pool has no sources", "give SoundPool.allSources at least one source");
  }
  for (AudioSource* source : allSources) {
    if (source && !source->object().activeSelf()) return source;
  }
  return AddSource();
}

AudioSource* SoundPool::AddSource() {
  AudioSource& first = *allSources.front();
  quarnel::SceneObject* parent = first.object().parent();
  quarnel::SceneObject& copy =
      quarnel::Objects::Instantiate(first.object(), parent ? &parent->transform() : nullptr);
  copy.SetActive(false);  // free until the caller starts it
  AudioSource* added = copy.GetComponent<AudioSource>();
  allSources.push_back(added);
  return added;
}

void SoundPool::Awake() {
  // The first pool to wake stays the shared one; a later one is not kept across scene loads.
  if (instance_ && instance_ != this) return;
  instance_ = this;
  quarnel::Objects::DontDestroyOnLoad(object());
}

void SoundPool::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}
