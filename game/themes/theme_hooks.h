#pragma once
// Registers the theme shop's set-up of the cells that the cell spawner makes: each gets its
// theme record, and a cell made for a shop tab goes to that tab's build or, when the build it
// was asked for is over, is destroyed.
void InstallThemeHooks();
