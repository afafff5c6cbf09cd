#pragma once

// The menu behaviours and their records, registered in this order by RegisterMetaTypes (a base before
// the types that name it); one file each so no single file carries every field reader.
void RegisterWindowTypes();     // Modal and crossmenu windows, the preloader and the price field.
void RegisterWidgetTypes();     // Scroll, tabs, links and the small holders.
void RegisterMenuTypes();       // The main menu, its fields and highlights.
void RegisterScreenTypes();     // The dailies, level-up, hero and shop windows.
void RegisterInventoryTypes();  // The inventory, craft and chest windows.
