// What Qt SVG draws of a document, kept by a paint engine of ours as shapes
// in pixels: what each fills by its rule and what its stroke covers, the
// pieces of a long path joined again, clip paths applied as the reader's
// marks say, and what draws nothing left out.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QSize>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "geometry/boolean.h"
#include "platform/figure_groups.h"
#include "svg/svg_markers.h"

namespace pathedit {

/// One shape as drawn: ranges of a Drawing's points.
struct DrawnShape {
    std::uint32_t fill = 0, fillCount = 0;      ///< what it fills, by `rule`
    std::uint32_t stroke = 0, strokeCount = 0;  ///< the outline of its stroke, nonzero
    FigureBox box{};  ///< whole pixels holding both
    geometry::FillRule rule = geometry::FillRule::NonZero;
    bool clean = false;  ///< closed figures that neither cross nor overlap (a clip's result)
};

/// Shapes in drawing order, their figures in store layout (no close flags:
/// a figure whose last point is its first is closed, as Qt draws it). In
/// blocks rather than one array each: a document of a million shapes grows
/// them without ever holding twice what they hold.
struct Drawing {
    std::deque<geometry::Vec> points;
    std::deque<std::uint8_t> kinds;
    std::deque<DrawnShape> shapes;

    /// The figures of [start, start + count).
    geometry::Figures figures(std::uint32_t start, std::uint32_t count) const;
    /// Appends a shape's range from `path` mapped by `t`; returns its start.
    std::uint32_t append(const QPainterPath& path, const QTransform& t);
    /// The exact bounds of a shape's fill and stroke.
    QRectF bounds(const DrawnShape& s) const;
};

/// Keeps what Qt SVG draws, across the slices of one document.
class RecordingEngine : public QPaintEngine {
public:
    /// Asked now and then whether the read is still wanted.
    using Wanted = std::function<bool()>;
    /// `fillsOnly`: a document of ours, its strokes not kept. `key`: the marks' key.
    RecordingEngine(bool fillsOnly, const MarkKey& key, Wanted wanted);

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { images = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { images = true; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { images = true; }
    void drawTextItem(const QPointF&, const QTextItem&) override { text = true; }

    /// Ends the recording: the last shape kept, every mark matched. False when
    /// the marks did not come as written (a style sheet hid some) or a clip failed.
    bool finish();

    /// What was kept, once finished.
    Drawing& drawing() { return frames_.front().drawing; }
    bool text = false, images = false;
    bool cancelled = false;
    QString failure;  ///< why a clip could not be applied, in English
    /// The marks did not come as they were written: a style sheet hid some.
    bool marksBroken() const { return broken_; }

private:
    struct Pending {
        QPainterPath key;  ///< the shape's own path, untransformed, to pair its stroke with its fill
        QTransform transform;
        std::optional<QPainterPath> fill;     ///< untransformed
        Qt::FillRule rule = Qt::WindingFill;
        std::optional<QPainterPath> stroke;   ///< untransformed
        QPen pen;
        QTransform strokeTransform;
        bool pieces = false;  ///< the pieces of one long path, until ShapeEnd
        bool goesOnFill = false, goesOnStroke = false;
    };
    enum class FrameKind { Output, Target, Clip };
    struct Frame {
        FrameKind kind = FrameKind::Output;
        bool boxUnits = false;
        QTransform userSpace;  ///< where the clip began: the element's user space
        Drawing drawing;
    };

    void pass(const QPainterPath& path, const QPainterPath& key, bool strokeOnly);
    void mark(Mark mark, int payload);
    void flush();
    void clip();

    bool fillsOnly_;
    MarkKey key_;
    Wanted wanted_;
    std::optional<Pending> pending_;
    std::vector<Frame> frames_;
    bool broken_ = false;
    std::uint64_t passes_ = 0;
};

/// A device of the document's size that draws through a RecordingEngine.
class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(QSize size, RecordingEngine& engine) : size_(size), engine_(engine) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    QSize size_;
    RecordingEngine& engine_;
};

}  // namespace pathedit
