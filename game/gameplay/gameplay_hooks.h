#pragma once
// Registers the gameplay layer's answers to the calls that the hub and the spawners offer:
// the level in play, the car set-up, the road pieces and the walking people.
void InstallGameplayHooks();
