/*
 * Turns the text of SVG lengths, view boxes and aspect ratios into numbers and a transform, and
 * writes numbers back as text. ParseLength and ParseViewBox return nothing for text they cannot
 * read, so the caller must test the result first. ParseLength and HasUnit share one pattern and so
 * agree on what a length looks like. A parsed view box has positive sides, which ViewBoxTransform
 * needs for its divisions.
 */
#include "svg/svg_lengths.h"

#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>

namespace pathedit {
namespace {

/// A number as SVG writes it, then its unit: letters or a percent sign.
QRegularExpressionMatch MatchLength(QStringView text)
{
    // An exponent needs digits after its e, so 2em is the number 2 with the unit em, while 2e3 is
    // 2000.
    thread_local const QRegularExpression kLength(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)\s*([A-Za-z]*|%)\s*$)"));
    return kLength.match(text);
}

}  // namespace

std::optional<double> ParseLength(QStringView text, LengthAxis axis, const Viewport& viewport, double fontSize)
{
    const QRegularExpressionMatch m = MatchLength(text);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = m.capturedView(1).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const QString unit = m.captured(2).toLower();
    if (unit.isEmpty() || unit == u"px") return v;
    if (unit == u"in") return v * 96;
    if (unit == u"cm") return v * 96 / 2.54;
    if (unit == u"mm") return v * 96 / 25.4;
    if (unit == u"q") return v * 96 / 101.6;
    if (unit == u"pt") return v * 96 / 72;
    if (unit == u"pc") return v * 16;
    if (unit == u"em") return v * fontSize;
    if (unit == u"ex") return v * fontSize / 2;
    if (unit == u"%") {
        // For the diagonal of a 300 by 400 viewport, sqrt((90000 + 160000) / 2) is 353.55, so 10%
        // gives 35.36.
        const double of = axis == LengthAxis::Horizontal ? viewport.width
                          : axis == LengthAxis::Vertical ? viewport.height
                                                         : std::sqrt((viewport.width * viewport.width +
                                                                      viewport.height * viewport.height) / 2);
        return v / 100 * of;
    }
    return std::nullopt;
}

bool HasUnit(QStringView text)
{
    const QRegularExpressionMatch m = MatchLength(text);
    // Text that does not match as a length gives false too.
    return m.hasMatch() && !m.capturedView(2).isEmpty() && m.capturedView(2).compare(u"px", Qt::CaseInsensitive) != 0;
}

std::optional<QRectF> ParseViewBox(QStringView text)
{
    thread_local const QRegularExpression kSeparators(QStringLiteral(R"([\s,]+)"));
    const QList<QStringView> parts = text.trimmed().split(kSeparators, Qt::SkipEmptyParts);
    if (parts.size() != 4) return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(v[i])) return std::nullopt;
    }
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return QRectF(v[0], v[1], v[2], v[3]);
}

AspectRatio ParseAspectRatio(QStringView text)
{
    AspectRatio r;
    QList<QStringView> words = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (!words.isEmpty() && words.front() == u"defer") words.removeFirst();
    if (words.isEmpty()) return r;
    const QStringView align = words.front();
    if (align == u"none") {
        r.none = true;
    } else if (align.size() == 8 && align.startsWith(u'x') && align.mid(4, 1) == u"Y") {
        // For xMidYMax the three letters after x give 1 and those after Y give 2; case matters.
        auto axis = [](QStringView a) { return a == u"Min" ? 0 : a == u"Mid" ? 1 : a == u"Max" ? 2 : -1; };
        const int x = axis(align.mid(1, 3)), y = axis(align.mid(5, 3));
        if (x < 0 || y < 0) return AspectRatio{};
        r.alignX = x;
        r.alignY = y;
    } else {
        return r;
    }
    // Slice may be set beside none, but ViewBoxTransform tests none first and then ignores it.
    if (words.size() > 1) r.slice = words[1] == u"slice";
    return r;
}

QTransform ViewBoxTransform(const QRectF& viewBox, const QRectF& viewport, const AspectRatio& ratio)
{
    double sx = viewport.width() / viewBox.width(), sy = viewport.height() / viewBox.height();
    double tx = viewport.x(), ty = viewport.y();
    if (!ratio.none) {
        const double s = ratio.slice ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
        // Alignment shares out the space left over: a 100 by 50 box in a 200 by 200 viewport gets
        // scale 2, leaving 100 in height, so mid moves it down 50. With slice the scale is 4 and
        // the spare width -200, so mid moves it left 100.
        tx += (viewport.width() - viewBox.width() * s) * ratio.alignX / 2;
        ty += (viewport.height() - viewBox.height() * s) * ratio.alignY / 2;
    }
    return QTransform(sx, 0, 0, sy, tx - viewBox.x() * sx, ty - viewBox.y() * sy);
}

QString SvgNumber(double v)
{
    // Zero has no logarithm for the digit count below; negative zero also comes out as 0.
    if (v == 0) return QStringLiteral("0");
    // Fixed notation: Qt SVG's fast reader takes a plain decimal exactly.
    QString s = QString::number(v, 'f', 17 - std::clamp(static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1, 0, 17));
    // 123.456 has three digits before the point, so it gets 14 decimals and then loses the
    // trailing zeros. Without a point the zeros belong to the number: 1e17 is written with no
    // decimals and must keep them.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

}  // namespace pathedit
