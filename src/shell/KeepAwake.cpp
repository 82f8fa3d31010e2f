// The screen sleep setting, asked for as soon as the scene holding this component is created.
#include "shell/KeepAwake.h"
#include "platform/engine.h"

void KeepAwake::awake() { engine().setScreenNeverSleep(); }

SJ_REGISTER(KeepAwake)
