#pragma once

class ContentCatalogue;
class EntitySaveLoader;
class SCRPlayer;
class SCRWeapons;
namespace quarnel {
class Resources;
}

// The checks that span files: a pack per hero, a ranged-only pack for hero 0, a GunComposer on every weapon
// model, known blueprints, split charges of 1 or more, the electric aura only on melee weapons. The first
// fault throws quarnel::Error naming the file, the entry and the rule.
void CheckCombatConfig(SCRWeapons& weapons, const SCRPlayer& players, quarnel::Resources& resources,
                       EntitySaveLoader& blueprints);

// Hands the catalogues to the inventory (WeaponsEquipComponent's hero catalogue) and to the save checks
// (SaveCatalogue), so that stored weapon ids and hero indices are checked against them. What they need is
// copied, so a game that ends (its content catalogue gone) leaves nothing dangling for the next one.
void InstallCombatCatalogues(SCRWeapons& weapons, const SCRPlayer& players);

// Reads the catalogues of `content`, checks them against its resources and installs them; a fault throws
// before anything is installed.
void LoadCombatConfig(ContentCatalogue& content, EntitySaveLoader& blueprints);
