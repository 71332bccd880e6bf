// The Wayland back end of pointer confinement: a pointer-constraints confinement
// to the window's whole surface, bound on Qt's own connection.
#pragma once

#include <memory>

#include "platform/pointer_confinement.h"
#include "platform/types.h"

class QWidget;

namespace pathedit {

/// Confines the pointer to the surface of `window` while a drag runs, where
/// the compositor offers zwp_pointer_constraints_v1; elsewhere it holds nothing.
class WaylandPointerConfinement final : public PointerConfinement {
public:
    explicit WaylandPointerConfinement(QWidget& window);
    ~WaylandPointerConfinement() override;
    WaylandPointerConfinement(const WaylandPointerConfinement&) = delete;
    WaylandPointerConfinement& operator=(const WaylandPointerConfinement&) = delete;

    /// Confines the pointer to the window's whole surface, the decoration Qt
    /// draws on it included. Wayland clients know no screen coordinates, so
    /// `screenRect` only stands for "the outer rectangle".
    bool confine(const TRect& screenRect) override;
    void free() override;
    bool active() const override;

private:
    struct Connection;
    struct Confinement;

    /// Binds the globals on first use; nullptr off Wayland or without the protocol.
    Connection* connection();

    QWidget& window_;
    bool looked_up_ = false;               ///< connection() has run once
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Confinement> held_;    ///< the live constraint, empty when free
};

}  // namespace pathedit
