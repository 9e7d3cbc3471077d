// The light phase of red light, green light, read by every car's tick.
#pragma once

enum class EWoodenManGameStatus { READY = 0, STOP = 1, RUN = 2 };

struct WoodenManGameNode {
    EWoodenManGameStatus GameStatus = EWoodenManGameStatus::READY;
};
