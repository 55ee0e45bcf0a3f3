// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunScheme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/CorrectlyRounded.h"
#include "base/Markup.h"
#include "solver/BestModeText.h"
#include "solver/ModeCheck.h"
#include "solver/ModeCheckText.h"
#include "solver/NumberText.h"
#include "solver/Units.h"

namespace quillmar {

namespace {

constexpr double W = RunSchemeWidth, H = RunSchemeHeight;
// The nozzle's mouth; the gun above it is a symbol, not to scale.
constexpr double MouthY = 62, GunTop = 16, GunHalfWidth = 22;
// Where the workpiece and the jet go: the nozzle to the workpiece's bottom down to 248, the
// workpiece across 90 to 390; beneath are L's dimension and the list of values.
constexpr double DrawnHeight = 186, DrawnLeft = 90, DrawnWidth = 300;

std::string Coord(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

class TSvg {
public:
    void Line(double x1, double y1, double x2, double y2, std::string_view style = {},
              std::string_view colour = "#000") {
        out_ += "<line x1=\"" + Coord(x1) + "\" y1=\"" + Coord(y1) + "\" x2=\"" + Coord(x2) +
                "\" y2=\"" + Coord(y2) + "\" stroke=\"" + std::string(colour) + "\" ";
        out_ += style.empty() ? std::string_view("stroke-width=\"0.7\"") : style;
        out_ += "/>\n";
    }
    void Polygon(std::initializer_list<std::pair<double, double>> points, std::string_view style) {
        out_ += "<polygon points=\"";
        for (const auto& [x, y] : points)
            out_ += Coord(x) + "," + Coord(y) + " ";
        out_.back() = '"';
        out_ += ' ';
        out_ += style;
        out_ += "/>\n";
    }
    // An arrowhead with its tip at (x, y), pointing along (dx, dy).
    void Arrowhead(double x, double y, double dx, double dy) {
        // Plain operations, rounded alike on every build (hypot is not).
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length == 0)
            return;
        const double ux = dx / length, uy = dy / length;
        Polygon({{x, y},
                 {x - 7 * ux - 2.5 * uy, y - 7 * uy + 2.5 * ux},
                 {x - 7 * ux + 2.5 * uy, y - 7 * uy - 2.5 * ux}},
                "fill=\"#000\"");
    }
    // A dimension line with arrowheads at both ends and its text beneath it, or turned along a
    // vertical line on the side given (-1 left, 1 right).
    void Dimension(double x1, double y1, double x2, double y2, const std::string& text,
                   int side = -1) {
        Line(x1, y1, x2, y2);
        Arrowhead(x1, y1, x1 - x2, y1 - y2);
        Arrowhead(x2, y2, x2 - x1, y2 - y1);
        const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        const double baseline = mx + (side < 0 ? -5 : 13);
        if (x1 == x2)
            Text(baseline, my, text, "middle",
                 "transform=\"rotate(-90 " + Coord(baseline) + " " + Coord(my) + ")\"");
        else
            Text(mx, my + 13, text, "middle");
    }
    void Text(double x, double y, const std::string& text, std::string_view anchor = "start",
              const std::string& extra = {}) {
        out_ += "<text x=\"" + Coord(x) + "\" y=\"" + Coord(y) + "\" text-anchor=\"";
        out_ += anchor;
        out_ += "\" ";
        if (!extra.empty())
            out_ += extra + " ";
        out_ += "font-family=\"sans-serif\" font-size=\"11\" fill=\"#000\">" + Escaped(text) +
                "</text>\n";
    }
    void Raw(std::string_view text) { out_ += text; }
    std::string Finish() { return std::move(out_) + "</svg>\n"; }

private:
    std::string out_;
};

} // namespace

std::string RunSchemeSvg(const TTakes& take, const TLang& lang, std::string_view sep,
                         double width) {
    const std::string& mm = lang.Units[TUnit::Mm];
    const bool accepted = ModeAccepted(BestOf(take));
    const double h = accepted ? take.h : 0;
    // One scale for every length, so that the drawing shows the job's proportions.
    double scale = std::min(DrawnWidth / take.L, DrawnHeight / (h + take.D));
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1;
    const double length = take.L * scale, diameter = take.D * scale;
    const double left = DrawnLeft + (DrawnWidth - length) / 2, right = left + length;
    const double axisX = W / 2;
    const double surface = MouthY + h * scale, bottom = surface + diameter;
    const double axisY = surface + diameter / 2;
    const double mouth = take.d * scale / 2;

    TSvg svg;
    svg.Raw("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
            "width=\"" +
            Coord(width) + "\" height=\"" + Coord(width * H / W) + "\" viewBox=\"0 0 " +
            std::to_string(RunSchemeWidth) + " " + std::to_string(RunSchemeHeight) + "\">\n");
    svg.Raw("<rect x=\"0\" y=\"0\" width=\"" + std::to_string(RunSchemeWidth) + "\" height=\"" +
            std::to_string(RunSchemeHeight) + "\" fill=\"#fff\"/>\n");

    const TBestModeTexts best = BestModeTexts(BestOf(take), sep);
    const double spot = SpotWidth(take.d, h, take.alpha);
    if (accepted) {
        // The jet: from the mouth's edges at α off the vertical, cut where it leaves the
        // drawing.
        const double spread = std::min(cr::Tan(DegToRad(take.alpha)), 1e6);
        const auto edge = [&](double side) {
            const double x0 = axisX + side * mouth;
            double x = x0 + side * h * scale * spread, y = surface;
            const double wall = side < 0 ? 0 : W;
            if (side * (x - wall) > 0) {
                x = wall;
                y = MouthY + (wall - x0) * side / spread;
            }
            return std::pair{x, y};
        };
        const auto [lx, ly] = edge(-1);
        const auto [rx, ry] = edge(1);
        svg.Raw("<polygon points=\"" + Coord(axisX - mouth) + "," + Coord(MouthY) + " " +
                Coord(lx) + "," + Coord(ly) + " " +
                (ly < surface ? "0," + Coord(surface) + " " + Coord(W) + "," + Coord(surface) + " "
                              : std::string{}) +
                Coord(rx) + "," + Coord(ry) + " " + Coord(axisX + mouth) + "," + Coord(MouthY) +
                "\" fill=\"#fde3c4\" stroke=\"none\"/>\n");
        svg.Line(axisX - mouth, MouthY, lx, ly, "stroke-width=\"0.8\" stroke-dasharray=\"4 2\"");
        svg.Line(axisX + mouth, MouthY, rx, ry, "stroke-width=\"0.8\" stroke-dasharray=\"4 2\"");
    }

    // The workpiece between its centres, its axis dash-dotted.
    svg.Raw("<rect x=\"" + Coord(left) + "\" y=\"" + Coord(surface) + "\" width=\"" +
            Coord(length) + "\" height=\"" + Coord(diameter) +
            "\" fill=\"#e6e6e6\" stroke=\"#000\" stroke-width=\"1.2\"/>\n");
    svg.Line(left - 12, axisY, right + 12, axisY,
             "stroke-width=\"0.6\" stroke-dasharray=\"12 3 2 3\"");
    svg.Polygon({{left - 16, axisY - 5}, {left - 16, axisY + 5}, {left - 2, axisY}},
                "fill=\"#fff\" stroke=\"#000\" stroke-width=\"0.8\"");
    svg.Polygon({{right + 16, axisY - 5}, {right + 16, axisY + 5}, {right + 2, axisY}},
                "fill=\"#fff\" stroke=\"#000\" stroke-width=\"0.8\"");
    // Its rotation n, on its front near the left end.
    const double turnX = left + std::min(10.0, length / 4);
    svg.Raw("<path d=\"M" + Coord(turnX) + "," + Coord(surface - 6) + " A6," +
            Coord(diameter / 2 + 6) + " 0 0 1 " + Coord(turnX) + "," + Coord(bottom + 6) +
            "\" fill=\"none\" stroke=\"#000\" stroke-width=\"0.8\"/>\n");
    svg.Arrowhead(turnX, bottom + 6, -1, 0.2);
    svg.Text(turnX - 9, bottom + 10, "n", "end");

    // The gun, its mouth d wide, and its travel V3 along the workpiece.
    const double neck = std::max(mouth, 3.0);
    svg.Polygon({{axisX - GunHalfWidth, GunTop},
                 {axisX + GunHalfWidth, GunTop},
                 {axisX + GunHalfWidth, GunTop + 22},
                 {axisX + neck, MouthY},
                 {axisX - neck, MouthY},
                 {axisX - GunHalfWidth, GunTop + 22}},
                "fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.2\"");
    svg.Text(axisX - neck - 4, MouthY - 2, "d", "end");
    svg.Line(axisX + GunHalfWidth + 10, GunTop + 10, axisX + GunHalfWidth + 50, GunTop + 10,
             "stroke-width=\"1\"");
    svg.Arrowhead(axisX + GunHalfWidth + 50, GunTop + 10, 1, 0);
    svg.Text(axisX + GunHalfWidth + 30, GunTop + 4, "V3", "middle");

    std::string values = "d = " + Fmt(take.d, sep) + " " + mm + "    n = " + Fmt(take.n, sep) +
                         " " + lang.Units[TUnit::Rpm];
    if (accepted) {
        // The spot on the surface, as far as the drawing goes.
        const double half = spot * scale / 2;
        svg.Line(std::max(axisX - half, 0.0), surface, std::min(axisX + half, W), surface,
                 "stroke-width=\"3\"", "#c04800");
        svg.Text(std::min(axisX + half, W - 10) - 4, surface - 5, "l", "end");
        // h from the mouth to the surface, beside the workpiece.
        const double hX = left - 30;
        svg.Line(axisX - neck - 14, MouthY, hX - 4, MouthY);
        svg.Line(left, surface, hX - 4, surface);
        svg.Dimension(hX, MouthY, hX, surface, "h = " + best.h + " " + mm);
        // α between the jet's axis and its edge, at the mouth's right edge.
        const double r = 34, a = DegToRad(take.alpha);
        const double cx = axisX + mouth;
        svg.Line(cx, MouthY, cx, MouthY + r + 8, "stroke-width=\"0.6\" stroke-dasharray=\"5 2\"");
        const double ex = cx + r * cr::Sin(a), ey = MouthY + r * cr::Cos(a);
        svg.Raw("<path d=\"M" + Coord(cx) + "," + Coord(MouthY + r) + " A" + Coord(r) + "," +
                Coord(r) + " 0 0 0 " + Coord(ex) + "," + Coord(ey) +
                "\" fill=\"none\" stroke=\"#000\" stroke-width=\"0.7\"/>\n");
        svg.Text(ex + 5, std::max(ey, MouthY + 12) + 4,
                 "α = " + best.alpha + lang.Units[TUnit::Degree]);
        values += "    l = " + Fmt(RoundSignificant(spot, CheckDigits), sep) + " " + mm +
                  "    V3 = " + best.V3 + " " + lang.Units[TUnit::Mpm];
    }

    // D at the right end, L beneath.
    svg.Line(right, surface, right + 26, surface);
    svg.Line(right, bottom, right + 26, bottom);
    svg.Dimension(right + 22, surface, right + 22, bottom, "D = " + Fmt(take.D, sep) + " " + mm, 1);
    svg.Line(left, bottom, left, bottom + 18);
    svg.Line(right, bottom, right, bottom + 18);
    svg.Dimension(left, bottom + 14, right, bottom + 14, "L = " + Fmt(take.L, sep) + " " + mm);
    svg.Text(W / 2, H - 8, values, "middle");
    return svg.Finish();
}

} // namespace quillmar
