#pragma once
// Registers the theme shop's set-up of the cells that the cell spawner makes.
void InstallThemeHooks();
