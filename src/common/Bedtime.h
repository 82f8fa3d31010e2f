// The parents' bedtime: how many pictures one session may finish (stored by a grown-up; absent: no limit)
// and how many this session has finished. A session is one run of the game, or until a grown-up goes on.
#pragma once
#include "platform/engine.h"

namespace bedtime {

int limit(sj::Engine& engine);             // 0 when there is none; a damaged stored value is logged and ignored
void setLimit(sj::Engine& engine, int pictures);   // 0 removes the limit
void countFinished(sj::Engine& engine);    // a board of this session is finished
bool reached(sj::Engine& engine);          // the session has finished as many pictures as it may
void goOn(sj::Engine& engine);             // a grown-up lets the child play on: a new session starts

} // namespace bedtime
