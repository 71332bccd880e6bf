// Owning handles for Wayland client objects, so that each one is given back
// with its own destroy request whatever way its owner goes.
#pragma once

#include <memory>

namespace pathedit {

/// Calls `Destroy` on the object, the protocol's own request for giving it back.
template <auto Destroy>
struct WaylandRelease {
    template <class T>
    void operator()(T* object) const { Destroy(object); }
};

/// A Wayland object of type T that its holder gives back with `Destroy`.
template <class T, auto Destroy>
using WaylandOwned = std::unique_ptr<T, WaylandRelease<Destroy>>;

}  // namespace pathedit
