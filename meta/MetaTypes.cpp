/*
 * Gathers the separate type registrations behind one call, which RegisterMeta makes before it
 * registers its factories.
 */
#include "meta/MetaTypes.h"

#include "meta/settings/SettingsTypes.h"
#include "meta/types/MetaTypeGroups.h"
#include "meta/windows/AnimatorStateBehaviours.h"

void RegisterMetaTypes() {
  RegisterWindowTypes();
  RegisterWidgetTypes();
  RegisterMenuTypes();
  RegisterScreenTypes();
  RegisterInventoryTypes();
  RegisterAnimatorStateBehaviours();
  RegisterSettingsTypes();
}
