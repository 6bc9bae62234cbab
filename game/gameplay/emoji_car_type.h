#pragma once
// The kinds of emoji bubble over cars; each has its own sprite pack on the gameplay screen.
enum class EmojiCarType { InsideCar = 0, WaitCar = 1, OutSideCar = 2 };
