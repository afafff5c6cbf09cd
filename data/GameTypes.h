#pragma once

// Game classes of other areas that records only refer to (scene-side interfaces and composers, level and
// arena controllers, configuration assets, windows). The areas that own them define them.

// Core runtime
class IView;
class ISyncPos;
class IDelayDisable;
class Electric;
class IActive;
class AnimationMoveObj;
class WeaponObjController;

// Levels and arenas
class ArenaAreaController;
class SpawnerController;
class SCRLocation;
class SCRDropRate;
class VertexNode;

// Combat and enemy AI configuration
class SCREnemyWeapon;
class SCRSkillObj;

// Menus and HUD
class IUiWindow;
class CanvasObj;
class GUIChestInfo;
class GUIChestOpenWindow;
class GUIChooseHero;
class GUICloudSave;
class GUICraft;
class DailyWindow;
class GUIInventory;
class GUILvlUpWinow;
class GUISettingsWindow;
class GUIShop;
class GUIPauseWindow;
class GUIResultWindow;
class GUIRevive;
class GUIBoosterWindow;
