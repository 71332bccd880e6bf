// What Generate draws: the text, its face and its size. The defaults give
// "TOLVAN" in Arial Black at 100 points; the command line and the Text and
// Font dialog change them for the rest of the run.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace pathedit {

struct OutlineText {
    QString text = QStringLiteral("TOLVAN");  ///< rows end at line feeds, carriage returns, U+2028 and U+2029
    QString family = QStringLiteral("Arial Black");
    std::int32_t weight = 400;  ///< 1 .. 1000, as QFont and CSS count it
    bool italic = false;
    std::int32_t points = 100;  ///< kMinPoints .. kMaxPoints
    QString style;              ///< the family's style by name, widths included; empty: by weight and italic
    friend bool operator==(const OutlineText&, const OutlineText&) = default;
};

inline constexpr std::int32_t kMinPoints = 1;
inline constexpr std::int32_t kMaxPoints = 1000;
/// Longer texts are refused: they could only overflow the store.
inline constexpr qsizetype kMaxTextLength = 100000;

/// What a generation recorded and what the store kept of it.
struct GenerationResult {
    std::int32_t recorded = 0;  ///< points of the whole recorded path; -1 when the query failed
    std::int32_t kept = 0;      ///< FPointCount afterwards
    QStringList missing;        ///< characters no installed face has an outline for, each once
};

}  // namespace pathedit
