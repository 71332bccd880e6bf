// The paths of an outline's figures kept between repaints: each figure's
// bounds, and its group's path at the view's scale, made again only for
// figures that changed. What changed is found by comparing the data with a
// kept copy at each repaint, so nothing needs telling.
#pragma once

#include <QPainterPath>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace pathedit {

class FigureCache {
public:
    /// A group of figures whose boxes overlap, a pixel more on every side at
    /// the scale, with one odd-even path of them all in scaled coordinates
    /// (ScaledCoordinate): it fills by itself what its figures fill together.
    struct Group {
        std::vector<std::int32_t> figures;  ///< indices into the kept figures, in order
        QRectF box;            ///< its points' bounds, scaled
        bool largeCurves = false;  ///< a figure spans more than Qt takes whole in one curve
        bool built = false;    ///< `path` is made
        bool changed = true;   ///< a figure of it changed since the path was made
        QPainterPath path;
    };

    /// Whether `count` kinds are those kept, and so known replayable.
    bool holds(const std::uint8_t* kinds, std::int32_t count) const;

    /// Brings the figures and groups up to date with replayable data for
    /// drawing at `scale`; a path is kept while its group's figures and
    /// membership stay as they were.
    void update(const TPoint* points, const std::uint8_t* kinds, std::int32_t count, double scale);

    const std::vector<Group>& groups() const { return groups_; }
    /// Makes the group's path if it is not made yet.
    const QPainterPath& path(std::size_t group);

    const TPoint* points() const { return points_.data(); }
    const std::uint8_t* kinds() const { return kinds_.data(); }
    /// The figures' spans in the data.
    struct Figure {
        std::int32_t start, end;
        TRect box;  ///< its points' bounds, Right and Bottom inside
        bool changed;
    };
    const std::vector<Figure>& figures() const { return figures_; }
    double scale() const { return scale_; }

private:
    void rebuildFigures();
    void regroup(bool keepPaths);

    std::vector<TPoint> points_;
    std::vector<std::uint8_t> kinds_;
    std::vector<Figure> figures_;
    std::vector<Group> groups_;
    double scale_ = 0;
    bool valid_ = false;
};

}  // namespace pathedit
