#include "ui/TurnStyleArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <vector>

#include "preview/TurnStyles.h"

namespace corvane {
namespace {

// Measures in sections: a section is one unit square, a head one unit wide.
constexpr double kSideMargin = 0.25;
constexpr double kTopMargin = 0.15;
constexpr double kArmThickness = 0.22;
constexpr double kBracketLength = 0.3;
constexpr double kHousingTop = kTopMargin + kArmThickness + kBracketLength;
constexpr double kBottomMargin = 0.2;
constexpr int kMostRows = 5;     // style 4: three balls and two arrows
constexpr double kWidest = 2.5;  // styles 0 to 2: two heads half a section apart
constexpr double kLensDiameter = 0.74;

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 192, 0);
const QColor kHousing(44, 46, 48);
const QColor kDarkLens(14, 14, 14);
const QColor kSteel(112, 116, 122);

enum class Lens { Ball, Arrow };

struct Section {
    double column;  // left edge, in sections from the drawing's left
    int row;
    QColor colour;
    Lens lens;
};

// A housing's outline in sections: one rectangle, or two for the cluster.
struct Housing {
    std::vector<QRectF> parts;
    double bracketColumn;  // where it hangs from the arm, at the middle of this column
};

struct Layout {
    double width;
    std::vector<Housing> housings;
    std::vector<Section> sections;
};

// The through head's three balls in column `column`.
std::vector<Section> ThroughBalls(double column) {
    return {{column, 0, kRed, Lens::Ball}, {column, 1, kYellow, Lens::Ball}, {column, 2, kGreen, Lens::Ball}};
}

Layout LayoutOf(int style) {
    constexpr double turn = 0.0;
    if (style <= 2) {
        // A head of its own at the left, the through head half a section to its right.
        constexpr double through = 1.5;
        Layout layout{
            kWidest, {{{QRectF(turn, 0, 1, 3)}, turn}, {{QRectF(through, 0, 1, 3)}, through}}, ThroughBalls(through)};
        const Lens red = style == 0 ? Lens::Arrow : Lens::Ball;
        const Lens yellow = style == 2 ? Lens::Ball : Lens::Arrow;
        layout.sections.push_back({turn, 0, kRed, red});
        layout.sections.push_back({turn, 1, kYellow, yellow});
        layout.sections.push_back({turn, 2, kGreen, Lens::Arrow});
        return layout;
    }
    if (style <= 4) {
        // Sections hung under the through head.
        const int rows = style == 3 ? 4 : 5;
        Layout layout{1.0, {{{QRectF(0, 0, 1, rows)}, 0}}, ThroughBalls(0)};
        if (style == 4) {
            layout.sections.push_back({0, 3, kYellow, Lens::Arrow});
        }
        layout.sections.push_back({0, rows - 1, kGreen, Lens::Arrow});
        return layout;
    }
    // The cluster: the red ball centred over the turn column and the through head's column, in
    // one housing.
    constexpr double through = 1.0;
    return {2.0,
            {{{QRectF(0.5, 0, 1, 1.5), QRectF(0, 1, 2, 2)}, 0.5}},
            {{0.5, 0, kRed, Lens::Ball},
             {turn, 1, kYellow, Lens::Arrow},
             {through, 1, kYellow, Lens::Ball},
             {turn, 2, kGreen, Lens::Arrow},
             {through, 2, kGreen, Lens::Ball}}};
}

void DrawLamp(QPainter& painter, const QPointF& centre, double unit, const Section& section) {
    const double radius = kLensDiameter * unit / 2;
    painter.setPen(Qt::NoPen);
    if (section.lens == Lens::Ball) {
        QRadialGradient glow(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
        glow.setColorAt(0.0, section.colour.lighter(160));
        glow.setColorAt(0.6, section.colour);
        glow.setColorAt(1.0, section.colour.darker(115));
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius, radius);
        return;
    }
    painter.setBrush(kDarkLens);
    painter.drawEllipse(centre, radius, radius);
    // An arrow pointing left: a shaft and a head.
    const double half = radius * 0.62;
    const QPointF tip = centre - QPointF(half, 0);
    QPainterPath arrow;
    arrow.moveTo(centre + QPointF(half, 0));
    arrow.lineTo(tip);
    arrow.moveTo(tip + QPointF(half * 0.7, -half * 0.7));
    arrow.lineTo(tip);
    arrow.lineTo(tip + QPointF(half * 0.7, half * 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(section.colour, unit * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(arrow);
}

}  // namespace

QPixmap TurnStyleArtwork(int style, QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    if (style < 0 || style >= kTurnStyleCount || size.isEmpty()) {
        return picture;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(206, 222, 240));
    sky.setColorAt(1.0, QColor(238, 243, 248));
    painter.fillRect(QRectF(0, 0, w, h), sky);

    // One scale for every style: the widest and the tallest drawing fit.
    const double unit = std::min(w / (kWidest + 2 * kSideMargin), h / (kHousingTop + kMostRows + kBottomMargin));
    const double top = (h - unit * (kHousingTop + kMostRows + kBottomMargin)) / 2;
    const Layout layout = LayoutOf(style);
    const QPointF origin((w - layout.width * unit) / 2, top + kHousingTop * unit);
    const auto at = [&](double column, double row) { return origin + QPointF(column * unit, row * unit); };

    // The mast arm across the top, each head hanging from it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSteel);
    painter.drawRect(QRectF(0, top + kTopMargin * unit, w, kArmThickness * unit));
    painter.setPen(QPen(kSteel, unit * 0.12, Qt::SolidLine, Qt::FlatCap));
    for (const Housing& housing : layout.housings) {
        const QPointF hanger = at(housing.bracketColumn + 0.5, 0);
        painter.drawLine(hanger - QPointF(0, kBracketLength * unit), hanger);
    }

    painter.setPen(QPen(QColor(20, 20, 20), unit * 0.04));
    painter.setBrush(kHousing);
    for (const Housing& housing : layout.housings) {
        QPainterPath outline;
        for (const QRectF& part : housing.parts) {
            QPainterPath piece;
            piece.addRoundedRect(QRectF(at(part.left(), part.top()), at(part.right(), part.bottom())), unit * 0.14,
                                 unit * 0.14);
            outline = outline.united(piece);
        }
        painter.drawPath(outline);
    }
    for (const Section& section : layout.sections) {
        DrawLamp(painter, at(section.column + 0.5, section.row + 0.5), unit, section);
    }
    return picture;
}

}  // namespace corvane
