/*
 * Reactive systems that watch the game context and answer its events with sound requests in the
 * audio context; no source is started here. Most cues are fire and forget, through RequestEffect.
 * AudioLowHp differs: it keeps a handle to its looping sound, so that it can stop the loop when
 * health recovers or the systems are torn down.
 */
#include "runtime/audio/AudioCueSystems.h"

#include <string>

#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "runtime/audio/SoundRequest.h"

namespace {

void RequestEffect(AudioContext& audio, std::string_view name, float radius, bool loop = false) {
  RequestSound(audio, std::string(name), 1.0f, radius, loop, true);
}

}  // namespace

AudioShotSystem::AudioShotSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AllOf(GameMatcher::SoundShot())
                                         .AnyOf(GameMatcher::CharacterShoot(), GameMatcher::MeleeAnimAttack())
                                         .Added()),
      audio_(*contexts.audio) {}

void AudioShotSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    SoundShot& shot = *entity->mutableSoundShot();
    if (!shot.shotAudio || shot.shotAudio->empty()) continue;
    const auto count = static_cast<int>(shot.shotAudio->size());
    // The stored index may not fit the list, for example 3 with a list of three sounds; it then
    // falls back to the first.
    if (shot.currentAudio < 0 || shot.currentAudio >= count) shot.currentAudio = 0;
    RequestEffect(audio_, (*shot.shotAudio)[shot.currentAudio], 3.0f);
    // Drawn after the request, so this shot plays the stored index and the new one waits for the
    // next shot.
    shot.currentAudio = quarnel::Random::global().Range(0, count);
  }
}

AudioSkillSystem::AudioSkillSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::UseSkill().Added()), audio_(*contexts.audio) {}

void AudioSkillSystem::Execute(const std::vector<GameEntity*>&) {
  RequestEffect(audio_, AUDIOID, 1.0f);
}

AudioSkillReady::AudioSkillReady(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::SkillCooldown().Added()), audio_(*contexts.audio) {}

bool AudioSkillReady::Filter(GameEntity* entity) {
  // The component may have been removed between the event and this pass.
  if (!entity->hasSkillCooldown()) return false;
  const SkillCooldown& cooldown = *entity->skillCooldown();
  // The cooldown counts upwards: 3 of 5 is dropped, 5 of 5 passes.
  return cooldown.currentCooldown / cooldown.needCooldown >= 1;
}

void AudioSkillReady::Execute(const std::vector<GameEntity*>&) {
  RequestEffect(audio_, SKILLREADY, 1.0f);
}

AudioLowHp::AudioLowHp(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Health()).Added()),
      audio_(*contexts.audio) {}

void AudioLowHp::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (!entity->hasHealth()) continue;
    const float ratio = entity->health()->value / entity->health()->maxValue;
    // The handle keeps a second loop from starting while one is alive. A ratio of exactly 0.25,
    // such as 25 of 100, meets neither condition and leaves things as they are.
    if (ratio < 0.25f && !currentSound_.alive()) {
      currentSound_ = RequestSound(audio_, std::string(LOWHP), 1.0f, 1.0f, true, true);
    } else if (ratio > 0.25f && currentSound_.alive()) {
      EndLoop();
    }
  }
}

void AudioLowHp::TearDown() {
  if (currentSound_.alive()) EndLoop();
}

void AudioLowHp::EndLoop() {
  AudioEntity* sound = currentSound_.get();
  // Only the loop flag is cleared, so the source plays to the end of its clip; AudioClearSystem
  // then finds it stopped and ends the sound. The source may already be gone, hence the checks.
  if (sound && sound->hasAudio() && sound->audio()->source) sound->audio()->source->loop = false;
  currentSound_ = {};
}

EnemyHitAudioSystem::EnemyHitAudioSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::SetDamage().Added()), audio_(*contexts.audio) {}

void EnemyHitAudioSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // A target that no longer exists gives null and counts as an enemy.
    GameEntity* target = entity->setDamage()->entity.get();
    const bool player = target && target->isPlayer();
    RequestEffect(audio_, player ? DAMAGEPLAYER : DAMAGEENEMY, 1.0f);
  }
}
