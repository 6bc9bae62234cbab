#pragma once
// Registers the screens' answers to the calls that the saved state offers: the coin counter,
// the coin burst and the home level label.
void InstallScreenHooks();
