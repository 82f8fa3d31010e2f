// The one-switch step: how long the focus rests on each spot before it moves on by itself. The options
// choose it in half seconds from 1 to 4 s and store it in tenths; the game scene's keys read it.
#pragma once

namespace sj { class Engine; }

namespace switchStep {

int tenths(sj::Engine& engine);                // the stored step; the usual one when absent or out of range (logged)
void setTenths(sj::Engine& engine, int tenths);
int nextChoice(int tenths);                    // half a second longer; after the longest, the shortest

} // namespace switchStep
