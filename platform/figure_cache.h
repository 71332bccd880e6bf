// The paths of an outline's figures kept between repaints: each figure's
// bounds, and its group's path at the view's scale, made again only for
// figures that changed. What changed is found by comparing the data with a
// kept copy at each repaint, so nothing needs telling.
#pragma once

#include <QPainterPath>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/types.h"
#include "platform/figure_groups.h"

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
    /// membership stay as they were. At a new scale the figures are grouped
    /// afresh, and the scale before is kept, paths and all, until a figure
    /// moves; a moved figure joins the groups it now overlaps.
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

    /// Counts changes of the data: the same number, the same data as before.
    std::uint64_t generation() const { return generation_; }

    /// What a set of handle squares was made for: the data, the view, the
    /// area drawn, the squares' size and the bands.
    struct HandleKey {
        std::uint64_t generation = 0;
        TView view;
        QRect area;
        std::int32_t half = 0;
        std::vector<QRect> bands;
        friend bool operator==(const HandleKey&, const HandleKey&) = default;
    };
    /// The squares kept for `key`, one list per band; null when none are.
    /// The last two sets are kept, as the paths of the last two scales are.
    const std::vector<std::vector<QRect>>* handles(const HandleKey& key)
    {
        if (!valid_) return nullptr;
        if (handlesFor_[1] == key) {
            std::swap(handlesFor_[0], handlesFor_[1]);
            std::swap(handles_[0], handles_[1]);
        }
        return handlesFor_[0] == key ? &handles_[0] : nullptr;
    }
    void keepHandles(const HandleKey& key, std::vector<std::vector<QRect>> squares)
    {
        handlesFor_[1] = std::move(handlesFor_[0]);
        handles_[1] = std::move(handles_[0]);
        handlesFor_[0] = key;
        handles_[0] = std::move(squares);
    }

private:
    void rebuildFigures();
    /// Groups all figures afresh at the scale; no path is made yet.
    void regroup();
    /// Joins the groups that moved figures now overlap, keeping every other path.
    void mergeMoved();
    GroupBox grownBox(const TRect& b) const;
    /// The groups and paths made for one scale.
    struct Kept {
        double scale = 0;
        std::vector<Group> groups;
        std::vector<std::size_t> groupOf;
    };
    /// Lets go of kept paths, freeing them away from the repaint.
    static void release(Kept kept);
    void releasePrevious();

    std::vector<TPoint> points_;
    std::vector<std::uint8_t> kinds_;
    std::vector<Figure> figures_;
    std::vector<Group> groups_;
    std::vector<std::size_t> groupOf_;  // each figure's group
    Kept previous_;                     // the scale drawn before this one
    std::uint64_t generation_ = 0;
    std::optional<HandleKey> handlesFor_[2];
    std::vector<std::vector<QRect>> handles_[2];
    double scale_ = 0;
    bool valid_ = false;
};

}  // namespace pathedit
