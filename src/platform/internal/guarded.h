// Running one moment of a component for the engine's parts: a null reference or any other error is logged
// with the component, the moment and the object, and ends only that moment instead of unwinding the frame.
#pragma once
#include "platform/internal/engine_only.h"
#include <exception>
#include <string>
#include "platform/component.h"
#include "platform/log.h"

namespace sj {

template <class F> void guarded(Component& c, const char* moment, F&& f) {
    try {
        f();
    } catch (const NullReference& e) {
        logLine(std::string("NullReferenceException: ") + e.what() + " (" + c.typeName() + "." + moment + " on " +
                c.object().name() + ")");
    } catch (const std::exception& e) {
        logLine(std::string("Error: ") + e.what() + " (" + c.typeName() + "." + moment + " on " + c.object().name() + ")");
    }
}

} // namespace sj
