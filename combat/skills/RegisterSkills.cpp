/*
 * Fills the registry with a factory under a name for each skill and buff system; no system is
 * built until its factory is called.
 */
#include "combat/skills/RegisterSkills.h"

#include "combat/skills/BuffSystems.h"
#include "combat/skills/SkillSystems.h"
#include "runtime/core/GameRegistry.h"

namespace {
// Serves the systems whose constructor needs only the contexts and drops the services argument;
// UltiAddElectricSystem needs both, so it is registered with its own lambda.
template <class System>
void Member(GameRegistry& registry, const char* name) {
  registry.Register(name, [](Contexts& c, Services&) { return std::make_shared<System>(c); });
}
}  // namespace

void RegisterSkills(GameRegistry& registry) {
  Member<SkillCooldownSystem>(registry, "SkillCooldownSystem");
  Member<SkillCheckSystem>(registry, "SkillCheckSystem");
  Member<UseSkillSystem>(registry, "UseSkillSystem");
  Member<RageVisualSystem>(registry, "RageVisualSystem");
  Member<SkillExplosionSystem>(registry, "SkillExplosionSystem");
  registry.Register("UltiAddElectricSystem",
                    [](Contexts& c, Services& s) { return std::make_shared<UltiAddElectricSystem>(c, s); });
  Member<AttackSpeedBuff>(registry, "AttackSpeedBuff");
  Member<BuffAbsorbSystem>(registry, "BuffAbsorbSystem");
  Member<BuffReflectSystem>(registry, "BuffReflectSystem");
  Member<BuffAnimSystem>(registry, "BuffAnimSystem");
}
