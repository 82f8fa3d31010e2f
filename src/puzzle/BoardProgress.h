// A board in progress as one stored number: which picture, at which level, and which target pieces are home.
// Reading checks every part, so a damaged value reads as nothing.
#pragma once
#include <cstdint>
#include <optional>

struct BoardProgress {
    int picture = 0;
    int level = 0;           // pieces on the board: 5 or 10
    unsigned placed = 0;     // bit k: target piece k is home

    int32_t encode() const;
    static std::optional<BoardProgress> decode(int32_t stored);   // nothing: not a value encode() writes
};
