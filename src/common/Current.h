// The "current" handle of the game's one-per-scene components: the object of the one created last, reached
// without a test for absence; a missing or removed one throws the engine's null-reference error.
#pragma once
#include <string>
#include "platform/object.h"
#include "platform/ref.h"

template <class T> T& currentOf(const sj::ObjRef& handle, const char* className) {
    T* component = handle ? handle->get<T>() : nullptr;
    if (!component) throw sj::NullReference(std::string(className) + " has no current instance");
    return *component;
}

// An element of a list filled by the scene or a template; a list that is too short is the same error as a
// missing object: it ends the step that needed the element.
template <class List> auto& elementOf(List& list, long index, const char* listName) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw sj::NullReference(std::string(listName) + " has no element " + std::to_string(index));
    return list[static_cast<size_t>(index)];
}
