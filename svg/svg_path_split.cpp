#include "svg/svg_path_split.h"

#include "svg/svg_lengths.h"

namespace pathedit {
namespace {

bool IsCommand(QChar c) { return QStringView(u"MmLlHhVvCcSsQqTtAaZz").contains(c); }

/// Numbers a command takes at a time.
int Arguments(QChar c)
{
    switch (c.toLower().unicode()) {
    case 'm': case 'l': case 't': return 2;
    case 'h': case 'v': return 1;
    case 'c': return 6;
    case 's': case 'q': return 4;
    case 'a': return 7;
    default: return 0;
    }
}

/// Qt's elements for one group of a command's numbers.
int ElementsPerGroup(QChar c)
{
    switch (c.toLower().unicode()) {
    case 'c': case 's': case 'q': case 't': return 3;
    case 'a': return 12;
    default: return 1;
    }
}

/// A command letter and its numbers: [begin, end) in the data, number by number.
struct Run {
    QChar letter;
    qsizetype begin = 0, end = 0;      ///< the letter up to the next letter
    std::vector<qsizetype> numbers;    ///< where each number starts
};

/// The runs of `d`, counting numbers as SVG writes them (an arc's flags may
/// be written together: that only makes the count of its elements larger).
std::vector<Run> Runs(QStringView d)
{
    std::vector<Run> runs;
    qsizetype i = 0;
    const qsizetype n = d.size();
    while (i < n && !IsCommand(d[i])) ++i;
    while (i < n) {
        Run r;
        r.letter = d[i];
        r.begin = i++;
        while (i < n && !IsCommand(d[i])) {
            const QChar c = d[i];
            if (c.isDigit() || c == u'.' || c == u'-' || c == u'+') {
                r.numbers.push_back(i);
                if (c == u'-' || c == u'+') ++i;
                bool dot = false;
                while (i < n && (d[i].isDigit() || (d[i] == u'.' && !dot))) {
                    dot = dot || d[i] == u'.';
                    ++i;
                }
                if (i < n && (d[i] == u'e' || d[i] == u'E')) {
                    ++i;
                    if (i < n && (d[i] == u'-' || d[i] == u'+')) ++i;
                    while (i < n && d[i].isDigit()) ++i;
                }
            } else {
                ++i;
            }
        }
        r.end = i;
        runs.push_back(std::move(r));
    }
    return runs;
}

qsizetype Groups(const Run& r)
{
    const int a = Arguments(r.letter);
    if (a == 0) return 1;
    const qsizetype count = static_cast<qsizetype>(r.numbers.size());
    // Arcs' flags may share a number: count them as if each arc had five.
    const int per = r.letter.toLower() == u'a' ? 5 : a;
    return std::max<qsizetype>(1, (count + per - 1) / per);
}

qsizetype RunElements(const Run& r) { return Groups(r) * ElementsPerGroup(r.letter); }

/// Whether a piece may start with run `k`: a smooth curve reflects the last
/// control point of the curve before it, which a new piece would lose.
bool MayStartAt(const std::vector<Run>& runs, std::size_t k)
{
    const QChar c = runs[k].letter.toLower(), before = runs[k - 1].letter.toLower();
    if (c == u's') return before != u'c' && before != u's';
    if (c == u't') return before != u'q' && before != u't';
    return true;
}

/// Whether a run may be cut between its groups: each group of these stands alone.
bool MayCut(QChar letter) { return QStringView(u"mlhvcqMLHVCQ").contains(letter); }

}  // namespace

qsizetype PathElementsAtMost(QStringView d)
{
    qsizetype elements = 0;
    for (const Run& r : Runs(d)) elements += RunElements(r);
    return elements;
}

std::optional<std::vector<PathPiece>> SplitPathData(QStringView d, qsizetype maxElements, const PathEndOf& where,
                                                    QString& why)
{
    std::vector<Run> runs = Runs(d);
    qsizetype total = 0;
    for (const Run& r : runs) total += RunElements(r);
    if (total <= maxElements) return std::vector<PathPiece>{{d.toString(), false}};
    // A piece's own start (a move-to and a line) comes on top of its runs.
    const qsizetype budget = maxElements - 2;

    // Runs longer than a piece are cut between groups into runs of their own,
    // each after the first written with the letter again (a move-to's further
    // pairs are lines).
    std::vector<Run> cut;
    for (Run& r : runs) {
        if (RunElements(r) <= budget) {
            cut.push_back(std::move(r));
            continue;
        }
        if (!MayCut(r.letter)) {
            why = QString(r.letter);
            return std::nullopt;
        }
        const int a = Arguments(r.letter);
        const qsizetype perPiece = budget / ElementsPerGroup(r.letter) * a;  // numbers
        for (qsizetype first = 0; first < static_cast<qsizetype>(r.numbers.size()); first += perPiece) {
            Run part;
            const bool isFirst = first == 0;
            part.letter = isFirst ? r.letter : (r.letter == u'M' ? QChar(u'L') : r.letter == u'm' ? QChar(u'l') : r.letter);
            part.begin = isFirst ? r.begin : r.numbers[static_cast<std::size_t>(first)];
            const qsizetype last = first + perPiece;
            part.end = last < static_cast<qsizetype>(r.numbers.size()) ? r.numbers[static_cast<std::size_t>(last)] : r.end;
            part.numbers.assign(r.numbers.begin() + first,
                                r.numbers.begin() + std::min<qsizetype>(last, static_cast<qsizetype>(r.numbers.size())));
            cut.push_back(std::move(part));
        }
    }

    std::vector<PathPiece> pieces;
    PathPiece piece;
    qsizetype elements = 0;
    std::size_t pieceFirst = 0;  // the first run of the piece being written
    bool afterClose = false;     // the run before the new piece is a close
    auto text = [&](const Run& r, bool own) {
        // A run cut from a longer one starts at its numbers: it gets its letter.
        return own ? d.mid(r.begin, r.end - r.begin).toString()
                   : QString(r.letter) + QLatin1Char(' ') + d.mid(r.begin, r.end - r.begin).toString();
    };
    for (std::size_t k = 0; k < cut.size(); ++k) {
        const Run& r = cut[k];
        const bool own = r.begin < d.size() && d[r.begin] == r.letter;
        const qsizetype cost = RunElements(r);
        if (k > 0 && elements + cost > budget) {
            // The best place before k where a piece may start.
            std::size_t at = k;
            while (at > pieceFirst + 1 && !MayStartAt(cut, at) && at + 64 > k) --at;
            if (!MayStartAt(cut, at)) {
                why = QString(cut[at].letter);
                return std::nullopt;
            }
            // Runs from `at` on move to the next piece.
            QString moved;
            for (std::size_t j = at; j < k; ++j) {
                const bool o = cut[j].begin < d.size() && d[cut[j].begin] == cut[j].letter;
                moved += text(cut[j], o) + QLatin1Char(' ');
            }
            piece.d.chop(moved.size());
            const std::optional<PathEnd> end = where(piece.d);
            if (!end) {
                why = QString(cut[at].letter);
                return std::nullopt;
            }
            afterClose = cut[at - 1].letter.toLower() == u'z';
            pieces.push_back(std::move(piece));
            piece = PathPiece{};
            const QChar next = cut[at].letter;
            if (next == u'M') {
                // Absolute: nothing to carry over.
            } else if (next == u'm' || afterClose) {
                // A relative move-to goes on from the current point, and after
                // a close a new figure starts at the figure's start.
                piece.d = QStringLiteral("M %1 %2 ").arg(SvgNumber(end->current.x()), SvgNumber(end->current.y()));
            } else {
                piece.goesOn = true;
                piece.d = QStringLiteral("M %1 %2 L %3 %4 ")
                              .arg(SvgNumber(end->figureStart.x()), SvgNumber(end->figureStart.y()),
                                   SvgNumber(end->current.x()), SvgNumber(end->current.y()));
            }
            piece.d += moved;
            elements = 0;
            for (std::size_t j = at; j < k; ++j) elements += RunElements(cut[j]);
            pieceFirst = at;
        }
        piece.d += text(r, own) + QLatin1Char(' ');
        elements += cost;
    }
    pieces.push_back(std::move(piece));
    return pieces;
}

}  // namespace pathedit
