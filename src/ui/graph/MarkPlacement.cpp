// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/MarkPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr qreal MinReach = 10;      // the shortest arrow that still shows past the diamond
constexpr qreal Reach = 13;         // the usual arrow: longer ones cost their extra length
constexpr qreal ArrowInset = 4;     // arrows meet a box's side away from its corners
constexpr qreal BoxGap = 3;         // between two boxes
constexpr qreal ArrowClearance = 2; // between an arrow and another mark's box
constexpr qreal StepX = 4;
constexpr qreal StepY = 3;
// Far from its point a box has fewer places to choose from: they are rarely wanted, and each
// one costs the search time.
constexpr qreal NearReach = 40;
constexpr qreal FarReach = 100;
// Points nearer each other than this count as a crowd.
constexpr qreal CrowdRadius = 60;
// The search for a placing without conflicts grows faster than the square of the marks and
// takes tens of milliseconds for twenty. Past that many the marks only take the first free
// places, and past twice that, when no plot of this size can show them readably anyway, the
// usual place above their points.
constexpr qsizetype MaxSearched = 20;
constexpr qsizetype MaxPlaced = 40;

// What a broken rule costs, far above any distance a box can stand from its point.
constexpr double Violation = 100000;
constexpr double CoveredPoint = 300;
constexpr double CrossedPoint = 30;
constexpr double CrossedLine = 20;
constexpr double BelowPoint = 4;
constexpr double BesidePoint = 2;
constexpr double OffCentre = 0.05; // per pixel between the box's middle and its point
// The annealing's temperatures, what a conflict costs it on the way, and how many of its
// nearest places a mark mostly moves between.
constexpr double AnnealStart = 40;
constexpr double AnnealEnd = 0.5;
constexpr double AnnealConflictStart = 100;
constexpr double AnnealConflictEnd = 3000;
constexpr std::size_t NearChoices = 80;
constexpr int AnnealMoves = 400; // for each mark
constexpr int RepairRounds = 60; // for each mark

struct TCandidate {
    QRectF box;
    QLineF arrow;
    double cost = 0;
    QRectF extent; // box and arrow, grown by the widest margin a rule keeps
};

// Whether any part of the segment lies in the closed rectangle (Liang-Barsky clipping).
bool Crosses(const QLineF& s, const QRectF& r) {
    qreal t0 = 0, t1 = 1;
    const auto clip = [&](qreal p, qreal q) {
        if (p == 0)
            return q >= 0;
        const qreal t = q / p;
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return clip(-s.dx(), s.x1() - r.left()) && clip(s.dx(), r.right() - s.x1()) &&
           clip(-s.dy(), s.y1() - r.top()) && clip(s.dy(), r.bottom() - s.y1());
}

bool Overlap(const QRectF& a, const QRectF& b, qreal gap) {
    return a.left() < b.right() + gap && b.left() < a.right() + gap && a.top() < b.bottom() + gap &&
           b.top() < a.bottom() + gap;
}

QRectF Grown(const QRectF& r, qreal by) {
    return r.adjusted(-by, -by, by, by);
}

// Where the arrow from p meets the box: the nearest point of the box's side facing p, kept
// off the corners so that the arrow does not graze a neighbouring box.
QPointF ArrowEnd(const QRectF& box, const QPointF& p) {
    const qreal insetX = std::min(ArrowInset, box.width() / 2);
    const qreal insetY = std::min(ArrowInset, box.height() / 2);
    qreal x = std::clamp(p.x(), box.left() + insetX, box.right() - insetX);
    qreal y = std::clamp(p.y(), box.top() + insetY, box.bottom() - insetY);
    if (p.x() < box.left())
        x = box.left();
    else if (p.x() > box.right())
        x = box.right();
    else if (p.y() < box.top())
        y = box.top();
    else
        y = box.bottom();
    return {x, y};
}

// Above the point, moved into the plot as far as it fits.
QRectF UsualPlace(const QPointF& p, const QSizeF& size, const QRectF& plot) {
    QRectF box(QPointF(p.x() - size.width() / 2, p.y() - Reach - size.height()), size);
    box.moveLeft(
        std::clamp(box.left(), plot.left(), std::max(plot.left(), plot.right() - box.width())));
    box.moveTop(
        std::clamp(box.top(), plot.top(), std::max(plot.top(), plot.bottom() - box.height())));
    return box;
}

TCandidate Candidate(const QRectF& box, const QPointF& p, double cost) {
    const QLineF arrow(p, ArrowEnd(box, p));
    const QRectF extent = Grown(box | QRectF(arrow.p1(), arrow.p2()).normalized(), BoxGap);
    return {box, arrow, cost, extent};
}

// The rules two marks break together.
int Conflicts(const TCandidate& a, const TCandidate& b) {
    if (!a.extent.intersects(b.extent))
        return 0;
    return int(Overlap(a.box, b.box, BoxGap)) +
           int(Crosses(a.arrow, Grown(b.box, ArrowClearance))) +
           int(Crosses(b.arrow, Grown(a.box, ArrowClearance)));
}

class TPlacer {
public:
    TPlacer(const QList<QPointF>& points, const QList<QSizeF>& sizes, const QRectF& plot)
        : points_(points), n_(points.size()), chosen_(std::size_t(n_), -1) {
        for (qsizetype i = 0; i < n_; ++i)
            candidates_.push_back(Candidates(i, sizes[i], plot));
    }

    QList<TMarkPlace> Run() {
        for (qsizetype i : Order())
            chosen_[std::size_t(i)] = Best(i);
        if (n_ <= MaxSearched) {
            Repair();
            Anneal();
            Polish();
        }
        QList<TMarkPlace> places;
        for (qsizetype i = 0; i < n_; ++i) {
            const TCandidate& c = Chosen(i);
            places.append({c.box, c.arrow});
        }
        return places;
    }

private:
    // Boxes on a grid about the point, inside the plot, each with what it costs by itself:
    // its distance from the point, its side of the point and what of the chart it hides.
    std::vector<TCandidate> Candidates(qsizetype i, const QSizeF& size, const QRectF& plot) const {
        const QPointF p = points_[i];
        const qreal w = size.width(), h = size.height();
        const qreal x0 = p.x() - w / 2, y0 = p.y() - h / 2;
        std::vector<TCandidate> all;
        const auto add = [&](const QRectF& box, qsizetype kx, qsizetype ky) {
            const QPointF end = ArrowEnd(box, p);
            const qreal reach = QLineF(p, end).length();
            if (reach < MinReach)
                return;
            if ((reach > NearReach && (kx % 2 || ky % 2)) ||
                (reach > FarReach && (kx % 4 || ky % 4)))
                return;
            all.push_back(Candidate(box, p, Cost(i, box, p, reach)));
        };
        const auto kRange = [](qreal origin, qreal low, qreal high, qreal step) {
            return std::pair(qsizetype(std::ceil((low - origin) / step)),
                             qsizetype(std::floor((high - origin) / step)));
        };
        const auto [kxLow, kxHigh] = kRange(x0, plot.left(), plot.right() - w, StepX);
        const auto [kyLow, kyHigh] = kRange(y0, plot.top(), plot.bottom() - h, StepY);
        for (qsizetype ky = kyLow; ky <= kyHigh; ++ky)
            for (qsizetype kx = kxLow; kx <= kxHigh; ++kx)
                add(QRectF(x0 + kx * StepX, y0 + ky * StepY, w, h), kx, ky);
        if (all.empty())
            all.push_back(Candidate(UsualPlace(p, size, plot), p, 0));
        std::stable_sort(all.begin(), all.end(),
                         [](const TCandidate& a, const TCandidate& b) { return a.cost < b.cost; });
        return all;
    }

    double Cost(qsizetype i, const QRectF& box, const QPointF& p, qreal reach) const {
        double cost =
            std::max<qreal>(0, reach - Reach) + OffCentre * std::abs(box.center().x() - p.x());
        if (box.top() >= p.y())
            cost += BelowPoint;
        else if (box.bottom() > p.y())
            cost += BesidePoint;
        const QLineF arrow(p, ArrowEnd(box, p));
        const QRectF grown = Grown(box, MarkPointRadius);
        for (qsizetype j = 0; j < n_; ++j) {
            if (j + 1 < n_ && Crosses(QLineF(points_[j], points_[j + 1]), box))
                cost += CrossedLine;
            if (j == i)
                continue;
            if (grown.contains(points_[j]))
                cost += CoveredPoint;
            if (Crosses(arrow, Grown(QRectF(points_[j], QSizeF()), MarkPointRadius - 1)))
                cost += CrossedPoint;
        }
        return cost;
    }

    // Points in crowds first: they have the fewest places left once others are taken.
    std::vector<qsizetype> Order() const {
        std::vector<int> crowd(std::size_t(n_), 0);
        for (qsizetype i = 0; i < n_; ++i)
            for (qsizetype j = 0; j < n_; ++j)
                if (j != i && QLineF(points_[i], points_[j]).length() < CrowdRadius)
                    ++crowd[std::size_t(i)];
        std::vector<qsizetype> order(static_cast<std::size_t>(n_));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return crowd[std::size_t(a)] > crowd[std::size_t(b)];
        });
        return order;
    }

    const TCandidate& Chosen(qsizetype i) const {
        return candidates_[std::size_t(i)][std::size_t(chosen_[std::size_t(i)])];
    }

    int ConflictsWithOthers(qsizetype i, const TCandidate& c) const {
        int count = 0;
        for (qsizetype j = 0; j < n_; ++j)
            if (j != i && chosen_[std::size_t(j)] >= 0)
                count += Conflicts(c, Chosen(j));
        return count;
    }

    // The cheapest candidate of mark i among those with the fewest conflicts with the marks
    // placed so far. Candidates come cheapest first, so the first without conflicts wins.
    int Best(qsizetype i) const {
        const auto& candidates = candidates_[std::size_t(i)];
        int best = 0;
        double bestScore = std::numeric_limits<double>::max();
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (candidates[k].cost >= bestScore)
                break;
            const double score =
                ConflictsWithOthers(i, candidates[k]) * Violation + candidates[k].cost;
            if (score < bestScore) {
                bestScore = score;
                best = int(k);
            }
        }
        return best;
    }

    std::vector<qsizetype> InConflict() const {
        std::vector<qsizetype> marks;
        for (qsizetype i = 0; i < n_; ++i)
            if (ConflictsWithOthers(i, Chosen(i)) > 0)
                marks.push_back(i);
        return marks;
    }

    // Where the first placing left conflicts, marks in conflict move one at a time to their
    // best place among the others, now and then to a random one instead, so that a crowd can
    // open a way out for an enclosed mark. The best state seen is kept.
    void Repair() {
        std::vector<qsizetype> conflicted = InConflict();
        if (conflicted.empty())
            return;
        std::minstd_rand random(20240611);
        std::vector<int> best = chosen_;
        std::size_t bestCount = conflicted.size();
        const int rounds = int(RepairRounds * n_);
        for (int round = 0; round < rounds && !conflicted.empty(); ++round) {
            const qsizetype i = conflicted[random() % conflicted.size()];
            const auto& candidates = candidates_[std::size_t(i)];
            chosen_[std::size_t(i)] =
                random() % 8 == 0 ? int(random() % candidates.size()) : Best(i);
            conflicted = InConflict();
            if (conflicted.size() < bestCount) {
                bestCount = conflicted.size();
                best = chosen_;
            }
        }
        if (!conflicted.empty())
            chosen_ = best;
    }

    // Shortens the arrows of a placing without conflicts by simulated annealing: a mark moves
    // to another of its places, taken when that costs less, and at times when it costs more,
    // less often as the search cools; conflicts cost little at first, so that marks can pass
    // each other, and more as it cools. The cheapest of the states with the fewest conflicts is
    // kept.
    void Anneal() {
        if (n_ < 2)
            return;
        std::minstd_rand random(20240612);
        const auto uniform = [&random] {
            return double(random() - random.min()) / double(random.max() - random.min());
        };
        std::vector<int> best = chosen_;
        double total = 0;
        int conflicts = 0; // each pair once
        for (qsizetype i = 0; i < n_; ++i) {
            total += Chosen(i).cost;
            conflicts += ConflictsWithOthers(i, Chosen(i));
        }
        conflicts /= 2;
        double bestTotal = total;
        int bestConflicts = conflicts;
        const int moves = int(AnnealMoves * n_);
        for (int move = 0; move < moves; ++move) {
            const double progress = double(move) / moves;
            const double temperature = AnnealStart * std::pow(AnnealEnd / AnnealStart, progress);
            const double conflictCost =
                AnnealConflictStart * std::pow(AnnealConflictEnd / AnnealConflictStart, progress);
            const qsizetype i = qsizetype(random() % std::uint32_t(n_));
            const auto& candidates = candidates_[std::size_t(i)];
            const std::size_t near = std::min<std::size_t>(candidates.size(), NearChoices);
            const std::size_t k = random() % 2 ? random() % near : random() % candidates.size();
            const int was = ConflictsWithOthers(i, Chosen(i));
            const int will = ConflictsWithOthers(i, candidates[k]);
            const double change = candidates[k].cost - Chosen(i).cost + conflictCost * (will - was);
            if (change > 0 && uniform() >= std::exp(-change / temperature))
                continue;
            total += candidates[k].cost - Chosen(i).cost;
            conflicts += will - was;
            chosen_[std::size_t(i)] = int(k);
            if (conflicts < bestConflicts || (conflicts == bestConflicts && total < bestTotal)) {
                bestTotal = total;
                bestConflicts = conflicts;
                best = chosen_;
            }
        }
        chosen_ = best;
    }

    // Each mark without conflicts moves nearer its point where it can do so without any.
    void Polish() {
        for (qsizetype i = 0; i < n_; ++i) {
            if (ConflictsWithOthers(i, Chosen(i)) > 0)
                continue;
            const auto& candidates = candidates_[std::size_t(i)];
            for (std::size_t k = 0; int(k) < chosen_[std::size_t(i)]; ++k)
                if (ConflictsWithOthers(i, candidates[k]) == 0) {
                    chosen_[std::size_t(i)] = int(k);
                    break;
                }
        }
    }

    const QList<QPointF>& points_;
    qsizetype n_;
    std::vector<std::vector<TCandidate>> candidates_;
    std::vector<int> chosen_; // index into each mark's candidates; -1 while not yet placed
};

} // namespace

// Farther off the plot than any screen reaches; boxes are sought on a grid counted from the
// point, which must stay countable.
constexpr qreal MaxMappedPixels = 1e9;

QList<TMarkPlace> PlaceMarks(const QList<QPointF>& points, const QList<QSizeF>& sizes,
                             const QRectF& plot) {
    // A point the chart could not map (values beyond what its axis spans, which land far off
    // any screen or nowhere) has no place: its mark gets an empty box, and the others are
    // placed without it.
    const auto mapped = [](const QPointF& p) {
        return std::abs(p.x()) <= MaxMappedPixels && std::abs(p.y()) <= MaxMappedPixels;
    };
    if (!std::all_of(points.begin(), points.end(), mapped)) {
        QList<QPointF> kept;
        QList<QSizeF> keptSizes;
        for (qsizetype i = 0; i < points.size(); ++i)
            if (mapped(points[i])) {
                kept.append(points[i]);
                keptSizes.append(sizes[i]);
            }
        const QList<TMarkPlace> keptPlaces = PlaceMarks(kept, keptSizes, plot);
        QList<TMarkPlace> places;
        qsizetype next = 0;
        for (const QPointF& p : points)
            places.append(mapped(p) ? keptPlaces[next++] : TMarkPlace{});
        return places;
    }
    if (points.size() <= MaxPlaced)
        return TPlacer(points, sizes, plot).Run();
    QList<TMarkPlace> places;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QRectF box = UsualPlace(points[i], sizes[i], plot);
        places.append({box, QLineF(points[i], ArrowEnd(box, points[i]))});
    }
    return places;
}
