#pragma once
// Registers the screens' answers to the calls that the saved state and the hub offer: the
// coin counter, the coin burst, the home level label and the gameplay screen.
void InstallScreenHooks();
