/*
 * Draws the twenty emoticon pictures as vector shapes with QPainter and keeps the rendered images.
 * The first call to emoticonPicture() renders every picture, and later calls return the stored
 * images. render() makes a transparent square image of the picture's side, scales the painter so
 * the 22-unit grid fills it, and lets draw() choose the picture by its number. The helpers draw
 * parts on that grid: the shaded face, eyes, mouths, tears, a heart and letters, most of them in
 * the shared ink colour with round pen ends.
 */
#include "conversation/qt/EmoticonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace parlox::conversation {
namespace {

// Every picture is drawn on a 22 by 22 grid; the 19-pixel ones are the same grid scaled down.
constexpr double Grid = 22.0;

// Ink is the colour of the features, Outline that of the face's rim, and the two yellows the
// face's gradient.
const QColor Ink(60, 35, 0);
const QColor Outline(160, 100, 0);
const QColor Yellow(255, 226, 70);
const QColor YellowDeep(240, 170, 10);

// Pictures 15, 16, 18 and 19 are 19 pixels square and all others 22. Since render() scales the
// grid to the side, a grid unit in the smaller ones is 19 / 22, about 0.86 pixels.
int sideOf(int number) {
    return (number == 15 || number == 16 || number == 18 || number == 19) ? 19 : 22;
}

// A pen `width` grid units wide with round caps and joins, so line ends and path corners are
// rounded.
QPen inkPen(double width, const QColor& color = Ink) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A disc of diameter 19 centred at (11, 11), leaving a margin of 1.5 units. The gradient's centre
// sits up and to the left at (8.5, 7.5) with radius 13. There it is `light` made 15 percent
// lighter, and it reaches `deep` at the radius.
void face(QPainter& p, const QColor& light = Yellow, const QColor& deep = YellowDeep,
          const QColor& outline = Outline) {
    QRadialGradient gradient(QPointF(8.5, 7.5), 13.0);
    gradient.setColorAt(0.0, light.lighter(115));
    gradient.setColorAt(0.55, light);
    gradient.setColorAt(1.0, deep);
    p.setPen(QPen(outline, 1.0));
    p.setBrush(gradient);
    p.drawEllipse(QRectF(1.5, 1.5, 19.0, 19.0));
}

// Two filled ellipses at x 8 and 14, symmetric about the face's centre line at 11. The painter is
// left with no pen and an ink brush.
void dotEyes(QPainter& p, double y = 8.5, double rx = 1.3, double ry = 1.9) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(8.0, y), rx, ry);
    p.drawEllipse(QPointF(14.0, y), rx, ry);
}

// A curve from (x1, y) to (x2, y) bending through `depth` below (positive) or above.
void curve(QPainter& p, double x1, double x2, double y, double depth, double width = 1.4) {
    // A quadratic control point at twice the depth puts the curve's midpoint exactly `depth` from
    // the line. For the smile's depth of 2.4 from y 13, the control is at 17.8 and the middle of
    // the curve at 15.4.
    QPainterPath path(QPointF(x1, y));
    path.quadTo(QPointF((x1 + x2) / 2, y + 2 * depth), QPointF(x2, y));
    p.setPen(inkPen(width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void smile(QPainter& p) {
    curve(p, 6.5, 15.5, 13.0, 2.4);
}
// A negative depth bends the curve upwards: from y 16 it rises to 14 at its middle.
void frown(QPainter& p) {
    curve(p, 7.0, 15.0, 16.0, -2.0);
}

void line(QPainter& p, QPointF a, QPointF b, double width = 1.4, const QColor& color = Ink) {
    p.setPen(inkPen(width, color));
    p.drawLine(a, b);
}

// An open mouth: a D shape from x1 to x2 with its flat side at y.
void openMouth(QPainter& p, double x1, double x2, double y, double depth, bool teeth) {
    // The path runs along the flat top from x1 to x2 and then curves back underneath to x1, with
    // its lowest point `depth` below y.
    QPainterPath mouth(QPointF(x1, y));
    mouth.lineTo(x2, y);
    mouth.quadTo(QPointF((x1 + x2) / 2, y + 2 * depth), QPointF(x1, y));
    p.setPen(inkPen(1.0));
    p.setBrush(QColor(110, 20, 20));
    p.drawPath(mouth);
    // save() and restore() bracket the clip, so the teeth and tongue stay inside the mouth and the
    // clip does not reach later drawing.
    p.save();
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    if (teeth) {
        p.setBrush(Qt::white);
        // The teeth are a band from the top edge down 45 percent of the depth, cut to the mouth's
        // curve by the clip.
        p.drawRect(QRectF(x1, y, x2 - x1, depth * 0.45));
    }
    p.setBrush(QColor(235, 90, 100));
    // The tongue's top is at y + 0.85 depth, so only the part above the mouth's lowest point at y
    // + depth shows through the clip. For depth 3.6 that is the strip from y + 3.06 to y + 3.6.
    p.drawEllipse(QPointF((x1 + x2) / 2, y + depth * 1.35), (x2 - x1) * 0.3, depth * 0.5);
    p.restore();
}

void tear(QPainter& p, double x, double y) {
    // Two mirrored cubic halves meet at the point (x, y) and at the round bottom 4.6 units below
    // it.
    QPainterPath drop(QPointF(x, y));
    drop.cubicTo(QPointF(x + 2.2, y + 3.0), QPointF(x + 1.6, y + 4.6), QPointF(x, y + 4.6));
    drop.cubicTo(QPointF(x - 1.6, y + 4.6), QPointF(x - 2.2, y + 3.0), QPointF(x, y));
    p.setPen(QPen(QColor(20, 90, 200), 0.7));
    p.setBrush(QColor(110, 190, 255));
    p.drawPath(drop);
}

// A closed, smiling eye: an arc bending up.
void closedEye(QPainter& p, double x, double y) {
    // The negative depth gives an arc 4 units wide centred on x whose middle rises 1.3 units.
    curve(p, x - 2.0, x + 2.0, y, -1.3, 1.3);
}

void heart(QPainter& p) {
    // The path starts and ends at the bottom tip (11, 19.5). Its four cubic segments trace the
    // left lobe, the dip at (11, 6.5) and the right lobe back to the tip.
    QPainterPath shape(QPointF(11.0, 19.5));
    shape.cubicTo(QPointF(3.0, 14.0), QPointF(0.5, 9.0), QPointF(2.5, 5.5));
    shape.cubicTo(QPointF(4.5, 2.0), QPointF(9.5, 2.0), QPointF(11.0, 6.5));
    shape.cubicTo(QPointF(12.5, 2.0), QPointF(17.5, 2.0), QPointF(19.5, 5.5));
    shape.cubicTo(QPointF(21.5, 9.0), QPointF(19.0, 14.0), QPointF(11.0, 19.5));
    QRadialGradient gradient(QPointF(7.5, 7.0), 14.0);
    gradient.setColorAt(0.0, QColor(255, 130, 140));
    gradient.setColorAt(0.5, QColor(230, 30, 50));
    gradient.setColorAt(1.0, QColor(160, 0, 20));
    p.setPen(QPen(QColor(120, 0, 15), 1.0));
    p.setBrush(gradient);
    p.drawPath(shape);
    // A half-transparent white ellipse on the left lobe serves as its highlight.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(6.5, 7.0), 1.4, 1.0);
}

// A "z" letter drawn with lines, its top left corner at (x, y).
void sleepZ(QPainter& p, double x, double y, double size, double width) {
    // The path draws the top bar, the diagonal back to the bottom left, and the bottom bar.
    QPainterPath z(QPointF(x, y));
    z.lineTo(x + size, y);
    z.lineTo(x, y + size);
    z.lineTo(x + size, y + size);
    p.setBrush(Qt::NoBrush);
    p.setPen(inkPen(width + 1.4, Qt::white)); // a halo keeps it readable over the face
    p.drawPath(z);
    p.setPen(inkPen(width, QColor(40, 70, 200)));
    p.drawPath(z);
}

// Each case paints one picture number, and numbers outside 1 to 20 draw nothing. The helpers leave
// the pen and brush as they set them, so a case sets both again before drawing directly.
void draw(QPainter& p, int number) {
    switch (number) {
    case 1: // smile
        face(p);
        dotEyes(p);
        smile(p);
        break;
    case 2: // sad
        face(p);
        dotEyes(p, 9.0);
        frown(p);
        break;
    case 3: // crying
        face(p);
        line(p, {5.5, 6.0}, {9.5, 5.0}, 1.1);
        line(p, {12.5, 5.0}, {16.5, 6.0}, 1.1);
        closedEye(p, 8.0, 9.5);
        closedEye(p, 14.0, 9.5);
        curve(p, 8.0, 14.0, 16.5, -1.8);
        tear(p, 6.5, 10.5);
        tear(p, 15.5, 11.0);
        break;
    case 4: // wink
        face(p);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(QPointF(8.0, 8.5), 1.3, 1.9);
        // The right eye is an upward arc from x 12 to 16, while the left is the usual filled dot.
        curve(p, 12.0, 16.0, 9.0, -0.9, 1.4);
        curve(p, 6.5, 15.5, 12.5, 2.6);
        break;
    case 5: { // tongue out
        face(p);
        dotEyes(p);
        // A U shape hanging from y 14 between x 9.5 and 14, with a crease down its middle. The
        // smile is drawn last, so it lies over the tongue's top.
        QPainterPath tongue(QPointF(9.5, 14.0));
        tongue.lineTo(9.5, 17.0);
        tongue.quadTo(QPointF(11.75, 20.5), QPointF(14.0, 17.0));
        tongue.lineTo(14.0, 14.0);
        p.setPen(QPen(QColor(150, 20, 40), 0.9));
        p.setBrush(QColor(240, 80, 100));
        p.drawPath(tongue);
        line(p, {11.75, 14.5}, {11.75, 17.0}, 0.7, QColor(170, 30, 50));
        curve(p, 6.5, 15.5, 13.5, 0.8);
        break;
    }
    case 6: // big grin
        face(p);
        dotEyes(p, 7.5);
        openMouth(p, 5.5, 16.5, 11.5, 3.6, true);
        break;
    case 7: // angry
        face(p, QColor(255, 140, 90), QColor(215, 40, 20), QColor(140, 20, 0));
        line(p, {5.0, 5.5}, {9.8, 7.8}, 1.6);
        line(p, {17.0, 5.5}, {12.2, 7.8}, 1.6);
        dotEyes(p, 9.8, 1.3, 1.5);
        curve(p, 7.0, 15.0, 16.5, -1.6, 1.6);
        break;
    case 8: { // confused
        face(p);
        dotEyes(p);
        line(p, {12.2, 4.6}, {16.0, 5.6}, 1.1);
        QPainterPath wave(QPointF(6.5, 15.0));
        wave.cubicTo(QPointF(8.5, 12.5), QPointF(10.0, 12.5), QPointF(11.0, 14.5));
        wave.cubicTo(QPointF(12.0, 16.5), QPointF(13.5, 16.5), QPointF(15.5, 13.5));
        p.setPen(inkPen(1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
        break;
    }
    case 9: // straight face
        face(p);
        dotEyes(p);
        line(p, {7.0, 14.5}, {15.0, 14.5}, 1.5);
        break;
    case 10: { // sick
        face(p, QColor(170, 220, 90), QColor(90, 150, 40), QColor(50, 100, 20));
        line(p, {6.0, 8.0}, {9.8, 9.2}, 1.3);
        line(p, {16.0, 8.0}, {12.2, 9.2}, 1.3);
        QPainterPath wave(QPointF(6.5, 15.5));
        // The wave goes from x 6.5 to 15.5 in four steps of 2.25 units. Its control points
        // alternate above (13.5) and below (17) the line at 15.5.
        for (int k = 0; k < 4; ++k)
            wave.quadTo(QPointF(7.5 + 2.25 * k, k % 2 ? 17.0 : 13.5),
                        QPointF(8.75 + 2.25 * k, 15.5));
        p.setPen(inkPen(1.3, QColor(30, 60, 10)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
        break;
    }
    case 11: { // nose in the air: the features tilted up, eyes shut in contentment
        face(p);
        // The transform rotates the features 14 degrees counter-clockwise about the centre and
        // moves them up 2.5 units: a point drawn at (11, 13.5) lands at (11, 11). restore() ends
        // the tilt.
        p.save();
        p.translate(11.0, 11.0);
        p.rotate(-14.0);
        p.translate(-11.0, -13.5);
        curve(p, 5.8, 9.8, 9.0, 0.9, 1.3);
        curve(p, 12.2, 16.2, 9.0, 0.9, 1.3);
        QPainterPath nose(QPointF(10.0, 13.0));
        nose.quadTo(QPointF(11.5, 10.0), QPointF(12.6, 12.4));
        p.setPen(inkPen(1.1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(nose);
        QPainterPath smirk(QPointF(8.5, 16.0));
        smirk.quadTo(QPointF(12.0, 17.0), QPointF(15.0, 14.8));
        p.setPen(inkPen(1.3));
        p.drawPath(smirk);
        p.restore();
        break;
    }
    case 12: // pouting
        face(p);
        line(p, {5.5, 5.8}, {9.5, 6.8}, 1.3);
        line(p, {16.5, 5.8}, {12.5, 6.8}, 1.3);
        dotEyes(p, 9.0, 1.3, 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 120, 110, 140));
        p.drawEllipse(QPointF(5.0, 13.0), 2.0, 1.3);
        p.drawEllipse(QPointF(17.0, 13.0), 2.0, 1.3);
        p.setPen(inkPen(1.0));
        p.setBrush(QColor(200, 60, 60));
        p.drawEllipse(QPointF(11.0, 15.0), 2.2, 1.5);
        break;
    case 13: // laughing, eyes squeezed shut
        face(p);
        p.setBrush(Qt::NoBrush);
        p.setPen(inkPen(1.4));
        // Each eye is a chevron pointing towards the nose.
        p.drawPolyline(QPolygonF({{5.5, 5.5}, {9.0, 7.5}, {5.5, 9.5}}));
        p.drawPolyline(QPolygonF({{16.5, 5.5}, {13.0, 7.5}, {16.5, 9.5}}));
        openMouth(p, 5.0, 17.0, 11.5, 4.0, false);
        break;
    case 14: // surprised
        face(p);
        // Each eye is a white ellipse with a thin ink rim and a pupil set 0.3 units lower.
        for (double x : {8.0, 14.0}) {
            p.setPen(QPen(Ink, 0.8));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, 8.5), 2.0, 2.4);
            p.setPen(Qt::NoPen);
            p.setBrush(Ink);
            p.drawEllipse(QPointF(x, 8.8), 1.0, 1.2);
        }
        curve(p, 6.2, 9.8, 5.0, -0.7, 1.0);
        curve(p, 12.2, 15.8, 5.0, -0.7, 1.0);
        p.setPen(inkPen(1.2));
        p.setBrush(QColor(110, 20, 20));
        p.drawEllipse(QPointF(11.0, 15.5), 2.0, 2.6);
        break;
    case 15: { // sunglasses
        face(p);
        QPainterPath glasses;
        // Both lenses go into one path so they are filled in one call. The bridge and the two arms
        // are lines in the same dark colour.
        glasses.addRoundedRect(QRectF(3.5, 6.5, 6.5, 4.5), 1.5, 1.5);
        glasses.addRoundedRect(QRectF(12.0, 6.5, 6.5, 4.5), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 30));
        p.drawPath(glasses);
        line(p, {9.5, 7.3}, {12.5, 7.3}, 1.2, QColor(20, 20, 30));
        line(p, {3.5, 7.3}, {2.0, 6.5}, 1.0, QColor(20, 20, 30));
        line(p, {18.5, 7.3}, {20.0, 6.5}, 1.0, QColor(20, 20, 30));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(QPointF(5.5, 7.9), 1.0, 0.6);
        p.drawEllipse(QPointF(14.0, 7.9), 1.0, 0.6);
        curve(p, 7.0, 15.5, 14.0, 1.8);
        break;
    }
    case 16: // sleeping
        face(p);
        curve(p, 5.5, 9.5, 10.0, 0.9, 1.3);
        curve(p, 11.5, 15.5, 10.0, 0.9, 1.3);
        p.setPen(inkPen(1.0));
        p.setBrush(QColor(110, 20, 20));
        p.drawEllipse(QPointF(10.5, 15.5), 1.3, 1.0);
        sleepZ(p, 13.0, 5.0, 2.6, 1.0);
        // The second z is larger, higher and further right. Its top at y 0.8 lies above the face,
        // which begins at 1.5.
        sleepZ(p, 16.5, 0.8, 4.2, 1.2);
        break;
    case 17: // disappointed
        face(p);
        for (double x : {8.0, 14.0}) {
            p.setPen(Qt::NoPen);
            p.setBrush(Ink);
            p.drawEllipse(QPointF(x, 9.8), 1.3, 1.3);
            line(p, {x - 2.0, 8.6}, {x + 2.0, 8.6}, 1.2);
        }
        curve(p, 8.0, 15.0, 15.5, -0.8, 1.4);
        // A short downward tick at the right end of the mouth.
        line(p, {15.0, 15.5}, {15.8, 16.5}, 1.4);
        break;
    case 18: { // sly grin
        face(p);
        line(p, {5.8, 8.8}, {10.0, 8.8}, 1.3);
        line(p, {12.0, 8.8}, {16.2, 8.8}, 1.3);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(QPointF(9.0, 9.6), 1.0, 0.8);
        p.drawEllipse(QPointF(15.2, 9.6), 1.0, 0.8);
        line(p, {12.0, 5.5}, {16.0, 5.0}, 1.1);
        QPainterPath grin(QPointF(6.5, 14.5));
        grin.quadTo(QPointF(11.0, 17.5), QPointF(16.0, 12.0));
        p.setPen(inkPen(1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(grin);
        break;
    }
    case 19: { // devil
        const QColor horn(120, 0, 0);
        // The horns are drawn before the face, so the face covers their roots. Their tips reach y
        // -0.5, above the image's top edge, where they are cut off.
        for (int side : {-1, 1}) {
            QPainterPath hornPath(QPointF(11.0 + side * 3.0, 3.5));
            hornPath.quadTo(QPointF(11.0 + side * 7.5, 2.5), QPointF(11.0 + side * 8.5, -0.5));
            hornPath.quadTo(QPointF(11.0 + side * 8.5, 4.5), QPointF(11.0 + side * 7.0, 6.5));
            hornPath.closeSubpath();
            p.setPen(QPen(horn, 0.8));
            p.setBrush(QColor(200, 20, 20));
            p.drawPath(hornPath);
        }
        face(p, QColor(255, 90, 70), QColor(190, 0, 0), horn);
        line(p, {5.5, 6.5}, {9.8, 8.5}, 1.5);
        line(p, {16.5, 6.5}, {12.2, 8.5}, 1.5);
        dotEyes(p, 10.0, 1.2, 1.4);
        openMouth(p, 6.0, 16.0, 13.0, 2.6, true);
        break;
    }
    // Picture 20 is the heart alone, with no face behind it.
    case 20:
        heart(p);
        break;
    }
}

QImage render(int number) {
    const int side = sideOf(number);
    // The image is filled with transparency first, so everything outside the drawn shapes stays
    // clear.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / Grid, side / Grid);
    draw(painter, number);
    return image;
}

} // namespace

// Numbers outside 1 to 20 give an empty QImage without rendering anything.
QImage emoticonPicture(int number) {
    if (number < 1 || number > 20)
        return {};
    // Drawn once, on first use.
    static const std::array<QImage, 20> pictures = [] {
        std::array<QImage, 20> all;
        for (int n = 1; n <= 20; ++n)
            all[static_cast<std::size_t>(n - 1)] = render(n);
        return all;
    }();
    // Picture n is stored at index n - 1, so picture 1 is element 0.
    return pictures[static_cast<std::size_t>(number - 1)];
}

} // namespace parlox::conversation
